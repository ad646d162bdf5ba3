// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/ManualDispatcher.h"

#include <algorithm>

namespace corvane::platform {

// The constructing thread becomes the main thread, and start_ is the fixed origin the manual clock
// counts from.
ManualDispatcher::ManualDispatcher(Time time)
    : time_(time), main_(std::this_thread::get_id()), start_(std::chrono::steady_clock::now()) {}

ManualDispatcher::~ManualDispatcher() { close(); }

std::shared_ptr<Dispatcher::Cancellable> ManualDispatcher::queue(std::chrono::milliseconds delay, Task task) {
    auto cancellable = std::make_shared<Cancellable>(std::move(task));
    {
        std::lock_guard lock(mutex_);
        // The due time is on the dispatcher's own clock; nextOrder_ breaks ties, so two tasks
        // posted with the same delay run in posting order.
        entries_.push_back({nowLocked() + delay, nextOrder_++, cancellable});
    }
    // Wakes a runUntil nap early, so the new task runs without waiting out the 5 ms.
    arrived_.notify_all();
    return cancellable;
}

void ManualDispatcher::post(Task task) { queue(std::chrono::milliseconds(0), std::move(task)); }

Subscription ManualDispatcher::postAfter(std::chrono::milliseconds delay, Task task) {
    return handleOf(queue(delay, std::move(task)));
}

bool ManualDispatcher::isMainThread() const { return std::this_thread::get_id() == main_; }

std::chrono::steady_clock::time_point ManualDispatcher::nowLocked() const {
    // The caller must hold mutex_, since advanced_ changes under it.
    return (time_ == Time::manual ? start_ : std::chrono::steady_clock::now()) + advanced_;
}

std::chrono::steady_clock::time_point ManualDispatcher::now() const {
    std::lock_guard lock(mutex_);
    return nowLocked();
}

bool ManualDispatcher::takeDue(std::shared_ptr<Cancellable>& task, std::chrono::steady_clock::time_point until) {
    std::lock_guard lock(mutex_);
    // Cancelled entries are dropped first, so they are never picked.
    std::erase_if(entries_, [](const Entry& entry) { return !entry.task->isPending(); });
    auto best = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->due > until) continue;
        if (best == entries_.end() || it->due < best->due || (it->due == best->due && it->order < best->order))
            best = it;
    }
    if (best == entries_.end()) return false;
    // A task run on the way of `advance` sees the clock at its due time.
    if (const auto now = nowLocked(); best->due > now) advanced_ += best->due - now;
    // The task leaves the queue under the lock and runs outside it, so it can post again without
    // deadlocking on mutex_.
    task = std::move(best->task);
    entries_.erase(best);
    return true;
}

int ManualDispatcher::advance(std::chrono::milliseconds duration) {
    // The target is fixed up front. With tasks due at 30 and 80 ms, advance(100ms) moves the clock
    // to 30 and runs the first, then to 80 and runs the second, then the last step adds the
    // remaining 20.
    const auto until = now() + duration;
    int count = 0;
    std::shared_ptr<Cancellable> task;
    while (takeDue(task, until)) {
        task->run();
        task = nullptr;
        ++count;
    }
    std::lock_guard lock(mutex_);
    // In running mode real time may already be past until, and then nothing is added.
    if (nowLocked() < until) advanced_ += until - nowLocked();
    return count;
}

int ManualDispatcher::runPending() {
    int count = 0;
    std::shared_ptr<Cancellable> task;
    // now() is read again each round, so zero-delay tasks posted by a running task also run; this
    // never moves the clock, since only tasks due at or before now are taken.
    while (takeDue(task, now())) {
        task->run();
        task = nullptr;
        ++count;
    }
    return count;
}

bool ManualDispatcher::runUntil(const std::function<bool()>& done) {
    return runUntilDeadline(done, std::chrono::steady_clock::time_point::max());
}

bool ManualDispatcher::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    return runUntilDeadline(done, std::chrono::steady_clock::now() + timeout);
}

bool ManualDispatcher::runUntilDeadline(const std::function<bool()>& done, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        runPending();
        if (done()) return true;
        // done is checked before the deadline, so a condition met on the last round still returns
        // true.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Short naps rather than a wait for the next post: `done` may turn true by the work of
        // other threads alone, and a delayed task falls due without any post.
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, std::chrono::milliseconds(5));
    }
}

void ManualDispatcher::runFor(std::chrono::milliseconds duration) {
    runUntil([] { return false; }, duration);
}

std::size_t ManualDispatcher::pendingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.task->isPending(); }));
}

}  // namespace corvane::platform
