// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/ProcessLauncher.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace corvane::testing {

// A helper program that takes as long as the test wants: every run records its call, then waits
// until `release`, and answers `answer`. Used to show that the window answers meanwhile.
struct HeldLauncher final : platform::ProcessLauncher {
    Outcome answer = Outcome::succeeded;

    Outcome run(const std::string& program, const std::vector<std::string>& arguments) override {
        std::unique_lock lock(mutex_);
        std::vector<std::string> call{program};
        call.insert(call.end(), arguments.begin(), arguments.end());
        runs_.push_back(std::move(call));
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
        return answer;
    }
    // Waits until `count` runs have started, however long that takes (a hang is ended by the test's
    // own time limit); returns true.
    bool waitForRuns(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return runs_.size() >= count; });
        return true;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }
    // Releases on the way out of a test, so a failed expectation never leaves a worker waiting.
    struct Release {
        HeldLauncher& launcher;
        ~Release() { launcher.release(); }
    };
    std::vector<std::vector<std::string>> runs() {
        std::lock_guard lock(mutex_);
        return runs_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
    std::vector<std::vector<std::string>> runs_;
};

}  // namespace corvane::testing
