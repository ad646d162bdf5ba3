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
    struct Anchor;

public:
    using Task = std::function<void()>;
    Dispatcher() : anchor_(std::make_shared<Anchor>(this)) {}
    virtual ~Dispatcher() { close(); }
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // What work on other threads keeps instead of a `Dispatcher&`: a task detached from its owner
    // (a diary read, a folder listing, a decode on the shared pool) may end after the dispatcher is
    // gone, as when the program quits during a load. Posting through a handle then drops the task
    // (on the posting thread) instead of touching freed memory. Copyable, callable from any thread.
    class Handle {
    public:
        Handle() = default;
        // Queues `task` as `Dispatcher::post` does; false (the task dropped) once the dispatcher is closed.
        bool post(Task task) const {
            if (!anchor_) return false;
            std::lock_guard lock(anchor_->mutex);
            if (!anchor_->target) return false;
            anchor_->target->post(std::move(task));
            return true;
        }
        bool isOpen() const {
            if (!anchor_) return false;
            std::lock_guard lock(anchor_->mutex);
            return anchor_->target != nullptr;
        }

    private:
        friend class Dispatcher;
        explicit Handle(std::shared_ptr<Anchor> anchor) : anchor_(std::move(anchor)) {}
        std::shared_ptr<Anchor> anchor_;
    };
    Handle handle() const { return Handle(anchor_); }

    // Runs `task` on the main thread after the work already queued; callable from any thread.
    virtual void post(Task task) = 0;
    // Runs `task` on the main thread once `delay` has passed, unless the returned handle is
    // cancelled or destroyed first (from any thread); cancelling releases what the task holds.
    // Timers of the interface (the viewed time, settle times, auto-advance) are such handles.
    virtual Subscription postAfter(std::chrono::milliseconds delay, Task task) = 0;
    // True on the thread that runs the posted tasks.
    virtual bool isMainThread() const = 0;

protected:
    // Ends posting through handles: waits for a post in flight, then drops every later one.
    // Implementations call it first thing in their destructor, while their queue still exists.
    void close() {
        std::lock_guard lock(anchor_->mutex);
        anchor_->target = nullptr;
    }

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

private:
    struct Anchor {
        explicit Anchor(Dispatcher* target) : target(target) {}
        std::mutex mutex;  // held while posting, so closing waits for a post in flight
        Dispatcher* target;
    };
    std::shared_ptr<Anchor> anchor_;
};

}  // namespace corvane::platform
