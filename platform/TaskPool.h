// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace corvane::platform {

// A fixed set of worker threads taking tasks first in, first out: the detached background tasks
// of the program. `Priority` lowers the workers' scheduling priority for work the user is not
// waiting on.
class TaskPool {
public:
    using Task = std::function<void()>;
    enum class Priority { userInitiated, utility, background };

    TaskPool(std::string name, std::size_t threads, Priority priority = Priority::userInitiated);
    ~TaskPool();  // runs what is queued, then joins
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    // After `stop` the task is dropped (destroyed on the caller's thread).
    void submit(Task task);
    // Ends the pool before its destruction: takes no more tasks, drops the queued ones that have not
    // started (releasing what they hold), and waits for the running ones. The application stops the
    // shared background pool before its dispatcher goes, so no background task runs during the
    // program's exit. Idempotent; not from a task of this pool.
    void stop();
    std::size_t threadCount() const { return workers_.size(); }

    // The shared pool for detached background tasks (one worker per processor).
    static TaskPool& background();

private:
    void work();

    std::string name_;
    Priority priority_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Task> tasks_;
    bool stopping_ = false;
    bool stopped_ = false;  // by `stop`: submits are dropped
    std::vector<std::thread> workers_;
};

}  // namespace corvane::platform
