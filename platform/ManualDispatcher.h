// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Dispatcher.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace corvane::platform {

// A main-thread dispatcher driven by the test: tasks posted from any thread wait until the test
// thread (the "main thread", the one that created it) runs them.
//
// Delayed tasks fall due on the dispatcher's own clock. With `Time::running` it follows the steady
// clock, and `advance` moves it further ahead; with `Time::manual` it stands still until `advance`,
// so a test of timers runs without sleeping and sees exactly which delays have passed.
class ManualDispatcher final : public Dispatcher {
public:
    enum class Time { running, manual };
    explicit ManualDispatcher(Time time = Time::running);
    ~ManualDispatcher() override;

    void post(Task task) override;
    Subscription postAfter(std::chrono::milliseconds delay, Task task) override;
    bool isMainThread() const override;

    // The dispatcher's clock.
    std::chrono::steady_clock::time_point now() const;
    // Moves the clock forward by `duration`, running the tasks that fall due on the way in the
    // order of their due times (each sees the clock at its due time); returns how many ran.
    int advance(std::chrono::milliseconds duration);

    // Runs every task that is due now, including tasks those tasks post; returns how many ran.
    int runPending();
    // Runs due tasks as they arrive until `done` holds, however long that takes; returns true (so a
    // test may still write ASSERT_TRUE(main.runUntil(...))). A wait for what must happen has no bound
    // of its own, since a busy or slow machine stretches any bound that fits a quiet one: a hang is
    // ended by the bound on the whole test (ctest's timeout, the sanitizer run's).
    bool runUntil(const std::function<bool()>& done);
    // Runs due tasks as they arrive until `done` holds or `timeout` (real time) passes; returns
    // `done()`. Only for a wait meant to end by time: a check that something does not happen within
    // a while.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    // Runs due tasks for `duration` of real time.
    void runFor(std::chrono::milliseconds duration);
    // Number of tasks waiting (due or not), cancelled ones left out.
    std::size_t pendingCount() const;

private:
    struct Entry {
        std::chrono::steady_clock::time_point due;
        std::uint64_t order;
        std::shared_ptr<Cancellable> task;
    };
    std::shared_ptr<Cancellable> queue(std::chrono::milliseconds delay, Task task);
    std::chrono::steady_clock::time_point nowLocked() const;
    bool takeDue(std::shared_ptr<Cancellable>& task, std::chrono::steady_clock::time_point until);
    bool runUntilDeadline(const std::function<bool()>& done, std::chrono::steady_clock::time_point deadline);

    const Time time_;
    std::thread::id main_;
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::duration advanced_{0};
};

}  // namespace corvane::platform
