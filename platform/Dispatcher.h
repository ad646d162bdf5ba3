// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Subscription.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

namespace corvane::platform {

// The main thread's task queue. Models and views live on the main thread; background work hands
// its results back through `post`. The application implements it on the Qt event loop; tests use
// `ManualDispatcher`, which runs tasks only when the test says so and can move its clock forward.
class Dispatcher {
public:
    using Task = std::function<void()>;
    virtual ~Dispatcher() = default;

    // Runs `task` on the main thread after the work already queued; callable from any thread.
    virtual void post(Task task) = 0;
    // Runs `task` on the main thread once `delay` has passed, unless the returned handle is
    // cancelled or destroyed first (from any thread); cancelling releases what the task holds.
    // Timers of the interface (the viewed time, settle times, auto-advance) are such handles.
    virtual Subscription postAfter(std::chrono::milliseconds delay, Task task) = 0;
    // True on the thread that runs the posted tasks.
    virtual bool isMainThread() const = 0;

protected:
    // A task that its handle can take back: what implementations of `postAfter` queue.
    class Cancellable {
    public:
        explicit Cancellable(Task task) : task_(std::move(task)) {}
        // Runs the task unless it was cancelled; at most once.
        void run() {
            Task task;
            {
                std::lock_guard lock(mutex_);
                task = std::move(task_);
                task_ = nullptr;
            }
            if (task) task();
        }
        void cancel() {
            Task dropped;
            std::lock_guard lock(mutex_);
            dropped = std::move(task_);
            task_ = nullptr;
        }
        bool isPending() const {
            std::lock_guard lock(mutex_);
            return static_cast<bool>(task_);
        }

    private:
        mutable std::mutex mutex_;
        Task task_;
    };
    static Subscription handleOf(const std::shared_ptr<Cancellable>& cancellable) {
        return Subscription([cancellable] { cancellable->cancel(); });
    }
};

}  // namespace corvane::platform
