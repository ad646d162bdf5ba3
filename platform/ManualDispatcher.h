// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Dispatcher.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace corvane::platform {

// A main-thread dispatcher driven by the test: tasks posted from any thread wait until the test
// thread (the "main thread", the one that created it) runs them.
class ManualDispatcher final : public Dispatcher {
public:
    ManualDispatcher();

    void post(Task task) override;
    void postAfter(std::chrono::milliseconds delay, Task task) override;
    bool isMainThread() const override;

    // Runs every task that is due now, including tasks those tasks post; returns how many ran.
    int runPending();
    // Runs due tasks as they arrive until `done` holds or `timeout` passes; returns `done()`.
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Runs due tasks for `duration`.
    void runFor(std::chrono::milliseconds duration);
    // Number of tasks waiting (due or not).
    std::size_t pendingCount() const;

private:
    struct Entry {
        std::chrono::steady_clock::time_point due;
        std::uint64_t order;
        Task task;
    };
    bool takeDue(Task& task);

    std::thread::id main_;
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace corvane::platform
