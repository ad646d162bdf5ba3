// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/ManualDispatcher.h"
#include "platform/SerialExecutor.h"
#include "platform/TaskPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using namespace corvane::platform;
using namespace std::chrono_literals;

TEST(SerialExecutor, RunsTasksOneAtATimeInOrder) {
    SerialExecutor executor("test.serial");
    std::vector<int> order;
    std::atomic<int> running{0};
    bool overlapped = false;
    for (int i = 0; i < 200; ++i)
        executor.async([&, i] {
            if (running.fetch_add(1) != 0) overlapped = true;
            order.push_back(i);
            running.fetch_sub(1);
        });
    executor.drain();
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(order[i], i);
    EXPECT_FALSE(overlapped);
}

TEST(SerialExecutor, DelayedTasksRunAfterTheirDelayBehindDueOnes) {
    // What may be asserted depends on when each step really happened, which a loaded machine
    // stretches at will: each check is made against the times measured, never against a sleep.
    SerialExecutor executor("test.delay");
    std::vector<std::string> order;
    std::mutex mutex;
    auto record = [&](const char* what) {
        std::lock_guard lock(mutex);
        order.push_back(what);
    };
    auto recorded = [&] {
        std::lock_guard lock(mutex);
        return order;
    };
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point ranAt;
    executor.asyncAfter(50ms, [&] {
        ranAt = std::chrono::steady_clock::now();
        record("late");
    });
    executor.async([&] { record("now"); });
    const auto postedNow = std::chrono::steady_clock::now();
    executor.drain();  // does not wait for the delayed task
    const auto drained = std::chrono::steady_clock::now();
    if (drained - start < 50ms) EXPECT_EQ(recorded(), std::vector<std::string>{"now"});
    while (recorded().size() < 2) {
        std::this_thread::sleep_for(5ms);
        executor.drain();
    }
    ASSERT_EQ(recorded().size(), 2u);
    if (postedNow - start < 50ms) EXPECT_EQ(recorded(), (std::vector<std::string>{"now", "late"}));
    EXPECT_GE(ranAt - start, 50ms);
}

TEST(SerialExecutor, SyncRunsOnTheExecutorAfterEarlierWork) {
    SerialExecutor executor("test.sync");
    int value = 0;
    executor.async([&] { value = 1; });
    bool onExecutor = false;
    executor.sync([&] {
        onExecutor = executor.isCurrent();
        value *= 10;
    });
    EXPECT_TRUE(onExecutor);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(executor.isCurrent());
}

TEST(ManualDispatcher, RunsPostedWorkOnlyWhenDriven) {
    ManualDispatcher main;
    TaskPool pool("test.pool", 4);
    std::atomic<int> posted{0};
    int ran = 0;
    for (int i = 0; i < 20; ++i)
        pool.submit([&] {
            EXPECT_FALSE(main.isMainThread());
            // Counted before posting: the main thread may run the task before this worker goes on.
            ++posted;
            main.post([&] {
                EXPECT_TRUE(main.isMainThread());
                ++ran;
            });
        });
    EXPECT_TRUE(main.runUntil([&] { return ran == 20; }));
    EXPECT_EQ(posted.load(), 20);

    // A delay far longer than any scheduling hiccup, so that only the driving decides when it runs.
    bool late = false;
    const auto timer = main.postAfter(2s, [&] { late = true; });
    main.runPending();
    EXPECT_FALSE(late);
    main.advance(2s);
    EXPECT_TRUE(late);
}

TEST(ManualDispatcher, RunUntilRunsTasksUntilDoneHoweverOftenItFindsNothingYet) {
    ManualDispatcher main;
    // With a bound: the tasks due are run, and the answer is false once the time has passed.
    int ran = 0;
    main.post([&] { ++ran; });
    EXPECT_FALSE(main.runUntil([] { return false; }, 20ms));
    EXPECT_EQ(ran, 1);

    // Without one: another thread posts a task only after each look that found the wait not done,
    // the last task ending it; the wait goes on through every one of those looks.
    constexpr int tasks = 20;
    std::mutex mutex;
    std::condition_variable looked;
    int looks = 0;
    bool done = false;
    std::thread worker([&] {
        for (int i = 1; i <= tasks; ++i) {
            {
                std::unique_lock lock(mutex);
                looked.wait(lock, [&] { return looks >= i; });
            }
            main.post([&, i] {
                ++ran;
                done = i == tasks;
            });
        }
    });
    EXPECT_TRUE(main.runUntil([&] {
        {
            std::lock_guard lock(mutex);
            ++looks;
        }
        looked.notify_all();
        return done;
    }));
    worker.join();
    EXPECT_EQ(ran, 1 + tasks);
}

TEST(SerialExecutor, DelayedWaitsSurviveTheQueueGrowingFromOtherThreads) {
    // The executor waits for a delayed task while other threads keep adding delayed work, so the
    // queue is moved in memory under the wait again and again (the sanitizer builds watch this).
    std::atomic<int> ran{0};
    constexpr int perThread = 1500;
    {
        SerialExecutor executor("stress");
        std::vector<std::thread> writers;
        for (int t = 0; t < 3; ++t)
            writers.emplace_back([&, t] {
                for (int i = 0; i < perThread; ++i) executor.asyncAfter(std::chrono::milliseconds((i + t) % 4), [&] { ++ran; });
            });
        for (auto& writer : writers) writer.join();
        while (ran < 3 * perThread) executor.drain();
    }
    EXPECT_EQ(ran.load(), 3 * perThread);
}

TEST(Dispatcher, AHandlePostsUntilItsDispatcherIsGoneThenDropsTheTask) {
    Dispatcher::Handle handle;
    EXPECT_FALSE(handle.post([] {}));  // an empty handle posts nothing
    auto held = std::make_shared<int>(1);
    {
        ManualDispatcher main;
        handle = main.handle();
        int ran = 0;
        EXPECT_TRUE(handle.post([&ran] { ++ran; }));
        EXPECT_TRUE(handle.isOpen());
        main.runPending();
        EXPECT_EQ(ran, 1);
    }
    EXPECT_FALSE(handle.isOpen());
    EXPECT_FALSE(handle.post([held] {}));
    EXPECT_EQ(held.use_count(), 1);  // the dropped task released what it held
}

TEST(Dispatcher, HandlesPostingFromManyThreadsWhileTheDispatcherGoes) {
    // Threads keep posting through handles while the dispatcher is destroyed under them; every post
    // either reached the queue before the end or was refused (the sanitizer builds watch this).
    for (int round = 0; round < 20; ++round) {
        auto main = std::make_unique<ManualDispatcher>();
        const Dispatcher::Handle handle = main->handle();
        std::atomic<bool> go{true};
        std::atomic<int> refused{0};
        std::vector<std::thread> posters;
        for (int t = 0; t < 3; ++t)
            posters.emplace_back([&] {
                while (go) {
                    if (!handle.post([] {})) ++refused;
                    std::this_thread::yield();
                }
            });
        std::this_thread::sleep_for(std::chrono::microseconds(100 * round));
        main.reset();
        while (refused == 0) std::this_thread::yield();
        go = false;
        for (auto& poster : posters) poster.join();
    }
}

TEST(TaskPool, StoppingDropsQueuedTasksWaitsForRunningOnesAndRefusesLaterOnes) {
    TaskPool pool("stop", 1);
    std::atomic<bool> release{false}, started{false};
    std::atomic<int> ran{0};
    pool.submit([&] {
        started = true;
        while (!release) std::this_thread::yield();
        ++ran;
    });
    while (!started) std::this_thread::yield();
    auto held = std::make_shared<int>(1);
    pool.submit([&ran, held] { ++ran; });  // queued behind the running one
    std::thread stopper([&] { pool.stop(); });
    // Once a probe is refused the stop has begun (and has taken the queue).
    for (;;) {
        auto probe = std::make_shared<int>(0);
        pool.submit([probe] {});
        if (probe.use_count() == 1) break;
        std::this_thread::yield();
    }
    release = true;
    stopper.join();
    EXPECT_EQ(ran.load(), 1);  // the running task ended; the queued one never ran
    EXPECT_EQ(held.use_count(), 1);
    pool.submit([&ran, held] { ++ran; });
    EXPECT_EQ(held.use_count(), 1);
    pool.stop();  // again: nothing happens
    EXPECT_EQ(ran.load(), 1);
}
