// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "MediaPreview/DecodedPreview.h"
#include "MediaPreview/PreviewDecoding.h"
#include "MediaPreview/PreviewKey.h"
#include "platform/SerialExecutor.h"
#include "platform/TaskPool.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace corvane {

namespace platform { class Dispatcher; }

class PreviewJobs;

// A subscription to the list positions a prefetcher or a thumbnail loader announces, one for every
// photo whose job has ended (decoded or failed). Positions arrive on the main thread. Cancelling,
// or destroying the subscription, stops them; a position already on its way is dropped too.
class PositionSubscription {
public:
    PositionSubscription() = default;
    PositionSubscription(PositionSubscription&& other) noexcept = default;
    PositionSubscription& operator=(PositionSubscription&& other) noexcept;
    ~PositionSubscription() { cancel(); }

    void cancel();
    bool isActive() const;

private:
    friend class PreviewJobs;
    struct Listener {
        std::atomic<bool> active{true};
        std::function<void(std::int64_t)> onPosition;
    };
    struct Link;

    std::shared_ptr<Listener> listener_;
    std::shared_ptr<Link> link_;
    std::uint64_t id_ = 0;
};

// What the viewer's prefetcher and the grid's thumbnail loader share: a list of photos readable
// from any thread, an ordered queue of decode jobs (a photo at a level) run on a serial executor,
// at most `maxConcurrent` decodes at a time on a pool of the given priority, and the announcement
// of each ended job's position to the subscribers. The owner decides what goes into the queue and
// what a result means (`TakeIn`, called on the executor before the position is announced).
//
// Decodes hold the engine only through a link that the destructor cuts: a decode that ends after
// its owner is gone drops its result, and destroying the owner never waits for a decode (its
// workers wind down on their own).
class PreviewJobs {
public:
    using Job = PreviewKey;
    using TakeIn = std::function<void(const Job& job, std::optional<DecodedPreview> preview)>;
    using Files = std::shared_ptr<const std::vector<std::string>>;

    struct Snapshot {
        std::vector<Job> queued;   // in the order they will start
        std::vector<Job> running;  // in no particular order
    };

    PreviewJobs(std::string label, std::shared_ptr<const PreviewDecoding> decoder, int maxConcurrent,
                platform::TaskPool::Priority priority, platform::Dispatcher& main, TakeIn takeIn);
    ~PreviewJobs();
    PreviewJobs(const PreviewJobs&) = delete;
    PreviewJobs& operator=(const PreviewJobs&) = delete;

    int maxConcurrent() const { return maxConcurrent_; }

    // Runs a task on the executor, after those queued before it.
    void async(std::function<void()> task) { executor_.async(std::move(task)); }
    // Waits until the executor has run what was queued before the call.
    void drain() { executor_.drain(); }
    // Copies the queue and the running jobs on the executor.
    Snapshot snapshot();

    // The list of photos; any thread.
    void setFiles(std::vector<std::string> files);
    Files files() const;
    std::optional<std::string> fileAt(std::int64_t index) const;
    std::optional<std::int64_t> positionOf(const std::string& url) const;

    // Executor only.
    bool isRunning(const Job& job) const { return running_.count(job) > 0; }
    // Replaces the whole queue and starts what may start; running decodes go on.
    void replaceQueue(std::vector<Job> jobs);
    void clearQueue() { queue_.clear(); }

    // A new subscription that receives the positions of jobs ending from the moment the executor
    // registers it (after the commands queued before this call).
    PositionSubscription subscribe(std::function<void(std::int64_t)> onPosition);

private:
    friend class PositionSubscription;
    void startJobs();
    void finish(const Job& job, std::optional<DecodedPreview> preview);

    std::shared_ptr<const PreviewDecoding> decoder_;
    const int maxConcurrent_;
    std::shared_ptr<platform::TaskPool> pool_;
    platform::Dispatcher& main_;
    TakeIn takeIn_;
    std::shared_ptr<PositionSubscription::Link> link_;
    std::atomic<bool> stopping_{false};

    mutable std::mutex filesLock_;
    Files files_;
    std::shared_ptr<const std::unordered_map<std::string, std::int64_t>> positions_;

    // Executor only.
    std::deque<Job> queue_;
    std::unordered_set<Job> running_;
    std::map<std::uint64_t, std::shared_ptr<PositionSubscription::Listener>> listeners_;
    std::atomic<std::uint64_t> nextListener_{0};

    // Last: destroyed first, running the results already handed in while the fields above live.
    platform::SerialExecutor executor_;
};

}  // namespace corvane
