// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/SerialExecutor.h"

#include "platform/SignalStack.h"

#include <pthread.h>

#include <algorithm>
#include <cassert>
#include <future>

namespace corvane::platform {
namespace {

// Heap comparator: the std heap functions keep the greatest element at the front, so comparing
// with `>` puts the earliest `due` there, with ties going to the lower `order` (queued first). For
// example, two entries both due now with orders 3 and 5 leave 3 at the front.
struct Later {
    template <typename E>
    bool operator()(const E& a, const E& b) const {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
};

// Set only by `run` on the worker thread, so `isCurrent` is true only inside this executor's
// tasks.
thread_local const SerialExecutor* currentExecutor = nullptr;

}  // namespace

SerialExecutor::SerialExecutor(std::string label) : label_(std::move(label)) {
    thread_ = std::thread([this] { run(); });
    // Linux thread names hold at most 15 characters plus the terminator, and a longer name makes
    // the call fail, hence the cut.
    pthread_setname_np(thread_.native_handle(), label_.substr(0, 15).c_str());
}

SerialExecutor::~SerialExecutor() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so `run` cannot miss it between its check and its wait.
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SerialExecutor::async(Task task) { asyncAfter(std::chrono::milliseconds(0), std::move(task)); }

void SerialExecutor::asyncAfter(std::chrono::milliseconds delay, Task task) {
    {
        std::lock_guard lock(mutex_);
        // The zero-delay `async` uses `now` too, so it runs after any delayed entry that has
        // already come due; `nextOrder_` keeps equal deadlines first-in, first-out.
        entries_.push_back({std::chrono::steady_clock::now() + delay, nextOrder_++, std::move(task)});
        std::push_heap(entries_.begin(), entries_.end(), Later{});
    }
    changed_.notify_all();
}

void SerialExecutor::sync(const Task& task) {
    assert(!isCurrent() && "sync on its own executor would wait for itself");
    std::promise<void> done;
    // Capturing by reference holds because `sync` blocks until `set_value` has run.
    async([&] {
        if (task) task();
        done.set_value();
    });
    done.get_future().wait();
}

// An empty task still gets queued; the null check in `sync` is what lets it run and only fulfil
// the promise.
void SerialExecutor::drain() { sync(Task()); }

bool SerialExecutor::isCurrent() const { return currentExecutor == this; }

void SerialExecutor::run() {
    SignalStack::installOnThisThread();
    currentExecutor = this;
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (!entries_.empty() && entries_.front().due <= now) {
            std::pop_heap(entries_.begin(), entries_.end(), Later{});
            Task task = std::move(entries_.back().task);
            entries_.pop_back();
            // Unlocked while the task runs so other threads, and the task itself, can queue more
            // work.
            lock.unlock();
            task();
            task = nullptr;  // release what the task captured before taking the lock again
            lock.lock();
            continue;
        }
        // Checked only once no due entry remains, so destruction first runs everything already
        // due.
        if (stopping_) break;
        if (entries_.empty())
            changed_.wait(lock);
        else {
            // A copy: the wait reads its deadline again after waking, when another thread's
            // `asyncAfter` may have moved the entries elsewhere.
            const auto due = entries_.front().due;
            // A wake-up from notify or a spurious wake-up loops back and rereads `now` and the
            // front.
            changed_.wait_until(lock, due);
        }
    }
}

}  // namespace corvane::platform
