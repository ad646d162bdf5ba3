// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/ParallelWork.h"

#include "clock-sync/TaskCancellation.h"
#include "platform/TaskPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace corvane::ParallelWork {

namespace {

// One pool for the whole process, made on first use, with one thread per reported processor and at
// least one, since hardware_concurrency may report 0.
platform::TaskPool& helpers() {
    static platform::TaskPool pool("clock-sync", std::max(1u, std::thread::hardware_concurrency()), platform::TaskPool::Priority::utility);
    return pool;
}

// Held by shared_ptr so that a helper task that starts after forEach has returned still finds the
// batch alive; by then every index is taken, so it touches nothing else.
struct Batch {
    std::size_t count = 0;
    const std::function<void(std::size_t)>* body = nullptr;  // valid until every index has finished
    std::optional<CancellationToken> token;
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable finished;
    std::size_t done = 0;

    void work() {
        TaskCancellation::Scope scope(token ? &*token : nullptr);
        std::size_t mine = 0;
        // The atomic counter hands each index to exactly one thread.
        for (std::size_t i = next++; i < count; i = next++) {
            (*body)(i);
            ++mine;
        }
        // A thread that got no index returns without locking, so `done` only grows by calls that
        // really ran.
        if (mine == 0) return;
        std::lock_guard lock(mutex);
        done += mine;
        if (done == count) finished.notify_all();
    }
};

}  // namespace

void forEach(std::size_t count, const std::function<void(std::size_t)>& body) {
    if (count == 0) return;
    // A single index runs on the caller, with no batch and no pool.
    if (count == 1) {
        body(0);
        return;
    }
    auto batch = std::make_shared<Batch>();
    batch->count = count;
    batch->body = &body;
    // The copy shares the caller's flag, so cancel() is seen by helpers, and it lives as long as
    // the batch that their Scope points into.
    if (const CancellationToken* token = TaskCancellation::current()) batch->token = *token;
    // The caller takes one share itself, so at most count − 1 helpers are asked for: count 3 on an
    // 8-thread pool submits 2.
    const std::size_t extra = std::min(count - 1, helpers().threadCount());
    for (std::size_t i = 0; i < extra; ++i) helpers().submit([batch] { batch->work(); });
    batch->work();
    std::unique_lock lock(batch->mutex);
    // The predicate also covers the case where every index finished before this wait began.
    batch->finished.wait(lock, [&] { return batch->done == count; });
}

}  // namespace corvane::ParallelWork
