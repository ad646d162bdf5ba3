// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/ManualDispatcher.h"
#include "platform/Observers.h"
#include "platform/Subscription.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace corvane::platform;
using namespace std::chrono_literals;

TEST(Observers, TellSubscribersUntilTheirSubscriptionEnds) {
    Observers<int> observers;
    std::vector<std::string> heard;
    auto a = observers.add([&](int value) { heard.push_back("a" + std::to_string(value)); });
    std::optional<Subscription> b = observers.add([&](int value) { heard.push_back("b" + std::to_string(value)); });
    observers.notify(1);
    b.reset();  // destroying cancels
    observers.notify(2);
    Subscription moved = std::move(a);  // a moved subscription keeps going
    EXPECT_FALSE(a.isActive());
    observers.notify(3);
    moved.cancel();
    EXPECT_FALSE(moved.isActive());
    observers.notify(4);
    // Trace: 1 reaches a and b; 2 reaches only a, because b was destroyed; 3 reaches a through
    // moved; after moved.cancel, 4 reaches no one.
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2", "a3"}));
    // With b destroyed and moved cancelled, no observer remains registered.
    EXPECT_TRUE(observers.empty());
}

TEST(Observers, AnObserverMayCancelAnotherWhileBeingTold) {
    Observers<> observers;
    int first = 0, second = 0;
    // It is declared empty first so that the earlier observer can capture it by reference. The
    // live subscription is move-assigned into it below.
    Subscription later;
    auto early = observers.add([&] {
        ++first;
        later.cancel();  // the second, not yet called in this round, must not be called
    });
    later = observers.add([&] { ++second; });
    observers.notify();
    EXPECT_EQ(first, 1);
    // Cancelling takes effect within the notify round already under way, not only from the next
    // round on.
    EXPECT_EQ(second, 0);
}

TEST(Observers, ASubscriptionOutlivingItsNotifierCancelsSafely) {
    auto observers = std::make_unique<Observers<>>();
    auto subscription = observers->add([] {});
    // The notifier is destroyed first. Cancelling afterwards must not touch it, and it still marks
    // the subscription inactive.
    observers.reset();
    subscription.cancel();
    EXPECT_FALSE(subscription.isActive());
}

TEST(Observers, CallsPostedToTheMainThreadAreDroppedAfterCancelling) {
    ManualDispatcher main;
    Observers<std::string> observers;
    std::vector<std::string> heard;
    auto subscription = observers.add([&](const std::string& text) { heard.push_back(text); });
    // notifyOn called from another thread only posts the call. The call runs on the test thread
    // when runPending drains the dispatcher.
    std::thread([&] { observers.notifyOn(main, "first"); }).join();
    main.runPending();
    observers.notifyOn(main, "second");
    // The call was posted but had not yet run when the subscription was cancelled, so it is
    // dropped and second is never heard.
    subscription.cancel();
    main.runPending();
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
}

TEST(ManualDispatcher, AManualClockRunsTimersOnlyWhenAdvancedInTheOrderOfTheirDueTimes) {
    // With Time::manual the clock stands still, and timers fire only when advance moves it.
    ManualDispatcher main(ManualDispatcher::Time::manual);
    std::vector<std::pair<std::string, long long>> ran;
    const auto start = main.now();
    auto at = [&](std::string name) {
        // name is copied into each task, while main and start are captured by reference. Each task
        // records the elapsed milliseconds on the clock when it runs.
        return [&, name] { ran.emplace_back(name, std::chrono::duration_cast<std::chrono::milliseconds>(main.now() - start).count()); };
    };
    auto late = main.postAfter(300ms, at("late"));
    auto early = main.postAfter(100ms, at("early"));
    auto dropped = main.postAfter(200ms, at("dropped"));
    main.post(at("now"));
    // At time 0 only the plain post is due, so exactly one task runs.
    EXPECT_EQ(main.runPending(), 1);
    EXPECT_EQ(main.advance(99ms), 0);
    dropped.cancel();
    // Once dropped is cancelled, only early and late remain.
    EXPECT_EQ(main.pendingCount(), 2u);
    EXPECT_EQ(main.advance(1ms), 1);
    // Jumping 1000ms from 100 runs late with the clock at its own due time, 300, as ran records.
    // The clock is then left at 1100.
    EXPECT_EQ(main.advance(1000ms), 1);
    EXPECT_EQ(ran, (std::vector<std::pair<std::string, long long>>{{"now", 0}, {"early", 100}, {"late", 300}}));
    EXPECT_EQ(main.now() - start, 1100ms);
}

TEST(ManualDispatcher, DestroyingATimerHandleReleasesWhatItsTaskHolds) {
    ManualDispatcher main(ManualDispatcher::Time::manual);
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    bool ran = false;
    {
        // held is moved into the task, so the task's capture becomes the int's only owner.
        auto timer = main.postAfter(50ms, [held = std::move(held), &ran] { ran = true; });
        EXPECT_TRUE(timer.isActive());
    }
    // Destroying the handle frees the task immediately, not at its due time.
    EXPECT_TRUE(watch.expired());
    main.advance(100ms);
    EXPECT_FALSE(ran);
    // The cancelled timer neither runs nor stays queued.
    EXPECT_EQ(main.pendingCount(), 0u);
}

TEST(ManualDispatcher, ARunningClockStillRunsTimersWithoutAdvancing) {
    ManualDispatcher main;
    bool ran = false;
    auto timer = main.postAfter(20ms, [&] { ran = true; });
    // With the default clock, runUntil keeps processing until the predicate holds. It returns true
    // once the 20ms timer has fired on its own.
    EXPECT_TRUE(main.runUntil([&] { return ran; }));
}
