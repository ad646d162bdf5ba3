// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace corvane::platform {

// Runs tasks one at a time, in order, on a thread of its own: the home of every background writer
// and decoder whose operations must never overlap (the diary, the sidecar writer, the prefetcher,
// the thumbnail loader). A delayed task runs once its delay has passed, after every task that was
// due before it. Destroying the executor runs the tasks already due, drops delayed ones that are
// not yet due, and joins the thread.
class SerialExecutor {
public:
    using Task = std::function<void()>;

    explicit SerialExecutor(std::string label);
    ~SerialExecutor();
    SerialExecutor(const SerialExecutor&) = delete;
    SerialExecutor& operator=(const SerialExecutor&) = delete;

    const std::string& label() const { return label_; }

    void async(Task task);
    void asyncAfter(std::chrono::milliseconds delay, Task task);
    // Waits until every task queued before the call (and due by then) has run, then runs `task`
    // on the executor and returns. Must not be called from the executor itself.
    void sync(const Task& task);
    // Waits until every task queued before the call and already due has run.
    void drain();
    // True when called from a task of this executor.
    bool isCurrent() const;

private:
    struct Entry {
        std::chrono::steady_clock::time_point due;
        std::uint64_t order;
        Task task;
    };
    void run();

    std::string label_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Entry> entries_;  // a heap ordered by (due, order)
    std::uint64_t nextOrder_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace corvane::platform
