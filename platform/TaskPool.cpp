// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/TaskPool.h"

#include "platform/SignalStack.h"
#include "platform/SystemInfo.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace corvane::platform {

// A zero thread count is raised to one, because a pool with no worker would queue tasks that never
// run.
TaskPool::TaskPool(std::string name, std::size_t threads, Priority priority)
    : name_(std::move(name)), priority_(priority) {
    if (threads == 0) threads = 1;
    workers_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) {
        workers_.emplace_back([this] { work(); });
        // Linux limits a thread name to 15 characters plus the terminator, so longer pool names
        // are cut to fit; otherwise the call would fail and the thread would keep its old name.
        pthread_setname_np(workers_.back().native_handle(), name_.substr(0, 15).c_str());
    }
}

TaskPool::~TaskPool() {
    {
        std::lock_guard lock(mutex_);
        // Only stopping_ is set, so workers keep taking tasks until the queue is empty; this is
        // how the destructor runs what is queued before joining.
        stopping_ = true;
    }
    changed_.notify_all();
    for (auto& worker : workers_)
        if (worker.joinable()) worker.join();
}

void TaskPool::submit(Task task) {
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return;  // `task` goes at the end of this call, outside the lock
        tasks_.push_back(std::move(task));
    }
    changed_.notify_one();
}

void TaskPool::stop() {
    std::deque<Task> dropped;
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        stopping_ = true;
        // The queued tasks are moved out under the lock but destroyed after it is released, so
        // what they hold is freed without holding mutex_.
        dropped.swap(tasks_);
    }
    changed_.notify_all();
    dropped.clear();
    for (auto& worker : workers_)
        if (worker.joinable()) worker.join();
}

TaskPool& TaskPool::background() {
    static TaskPool pool("corvane.bg", SystemInfo::processorCount(), Priority::userInitiated);
    return pool;
}

void TaskPool::work() {
    SignalStack::installOnThisThread();
    // Linux schedules threads individually: a higher nice value for this thread only.
    const int nice = priority_ == Priority::userInitiated ? 0 : (priority_ == Priority::utility ? 5 : 10);
    if (nice != 0) ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), nice);
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        // The queue is empty only when stopping_ woke the worker, so the worker returns; with
        // tasks still queued it runs them even while stopping.
        if (tasks_.empty()) return;
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
        // The finished task is destroyed before the lock is taken again, so its captured state is
        // released outside mutex_.
        task = nullptr;
        lock.lock();
    }
}

}  // namespace corvane::platform
