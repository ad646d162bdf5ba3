// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/ManualDispatcher.h"

#include <algorithm>

namespace corvane::platform {

ManualDispatcher::ManualDispatcher() : main_(std::this_thread::get_id()) {}

void ManualDispatcher::post(Task task) { postAfter(std::chrono::milliseconds(0), std::move(task)); }

void ManualDispatcher::postAfter(std::chrono::milliseconds delay, Task task) {
    {
        std::lock_guard lock(mutex_);
        entries_.push_back({std::chrono::steady_clock::now() + delay, nextOrder_++, std::move(task)});
    }
    arrived_.notify_all();
}

bool ManualDispatcher::isMainThread() const { return std::this_thread::get_id() == main_; }

bool ManualDispatcher::takeDue(Task& task) {
    std::lock_guard lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    auto best = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->due > now) continue;
        if (best == entries_.end() || it->due < best->due || (it->due == best->due && it->order < best->order))
            best = it;
    }
    if (best == entries_.end()) return false;
    task = std::move(best->task);
    entries_.erase(best);
    return true;
}

int ManualDispatcher::runPending() {
    int count = 0;
    Task task;
    while (takeDue(task)) {
        task();
        ++count;
    }
    return count;
}

bool ManualDispatcher::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        runPending();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, std::chrono::milliseconds(5));
    }
}

void ManualDispatcher::runFor(std::chrono::milliseconds duration) {
    runUntil([] { return false; }, duration);
}

std::size_t ManualDispatcher::pendingCount() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace corvane::platform
