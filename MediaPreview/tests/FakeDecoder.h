// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "MediaPreview/PreviewDecoding.h"
#include "MediaPreview/PreviewKey.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace corvane {

inline void PrintTo(const PreviewKey& key, std::ostream* out) { *out << key.url << " @ " << key.level.description(); }

}  // namespace corvane

namespace corvane::testing {

// A decoder that records every call, can hold decodes until the test lets them go, and fails the
// photos (or photo levels) it is told to. Images are small and never touched, so they cost nothing.
class FakeDecoder final : public PreviewDecoding {
public:
    Outcome<DecodedPreview> decode(const std::string& url, PreviewLevel level) const override {
        std::unique_lock lock(mutex_);
        calls_.push_back({url, level});
        ++active_;
        peak_ = std::max(peak_, active_);
        changed_.notify_all();
        changed_.wait(lock, [this] { return !holding_; });
        --active_;
        ++finished_;
        changed_.notify_all();
        if (failing_.count(url) || failingLevels_.count(PreviewKey{url, level})) return PreviewError::unreadable;
        const int side = level.hasSide() ? level.side() : (level == PreviewLevel::small() ? 1616 : 6000);
        return DecodedPreview(platform::Image::allocate(side, side * 2 / 3 + 1), level);
    }

    // Decodes started from now on wait until `release`.
    void hold() {
        std::lock_guard lock(mutex_);
        holding_ = true;
    }
    void release() {
        std::lock_guard lock(mutex_);
        holding_ = false;
        changed_.notify_all();
    }
    void fail(const std::string& url) {
        std::lock_guard lock(mutex_);
        failing_.insert(url);
    }
    // The photo decodes again (its file was mended).
    void heal(const std::string& url) {
        std::lock_guard lock(mutex_);
        failing_.erase(url);
    }
    void fail(const std::string& url, PreviewLevel level) {
        std::lock_guard lock(mutex_);
        failingLevels_.insert(PreviewKey{url, level});
    }

    // Waits until `count` decodes have started, however long that takes (a hang is ended by the
    // test's own time limit); returns true.
    bool waitForCalls(std::size_t count) const {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return calls_.size() >= count; });
        return true;
    }
    // Waits until every started decode has returned, however long that takes; returns true.
    bool waitUntilIdle() const {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return active_ == 0; });
        return true;
    }
    std::vector<PreviewKey> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    int peak() const {
        std::lock_guard lock(mutex_);
        return peak_;
    }
    std::size_t finished() const {
        std::lock_guard lock(mutex_);
        return finished_;
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    mutable std::vector<PreviewKey> calls_;
    mutable int active_ = 0;
    mutable int peak_ = 0;
    mutable std::size_t finished_ = 0;
    bool holding_ = false;
    std::set<std::string> failing_;
    struct KeyLess {
        bool operator()(const PreviewKey& a, const PreviewKey& b) const {
            return a.url != b.url ? a.url < b.url : a.level < b.level;
        }
    };
    std::set<PreviewKey, KeyLess> failingLevels_;
};

// Waits until a prefetcher or thumbnail loader has no job queued or running, however long that
// takes, then runs the main thread's tasks (the announced positions); returns true.
template <typename Owner, typename Main>
bool settle(Owner& owner, Main& main) {
    // A decode that has returned still has to hand its result to the executor.
    for (;;) {
        const auto snapshot = owner.snapshot();
        if (snapshot.running.empty() && snapshot.queued.empty()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    main.runPending();
    return true;
}

// The same after letting the fake decoder's held decodes go.
template <typename Owner, typename Main>
bool settle(Owner& owner, FakeDecoder& decoder, Main& main) {
    decoder.release();
    return settle(owner, main);
}

}  // namespace corvane::testing
