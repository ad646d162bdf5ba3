// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/QtDispatcher.h"
#include "TestApplication.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace corvane;
using namespace std::chrono_literals;

namespace {
// Spins the Qt event loop of this thread until `done` holds, however long that takes (a hang is
// ended by the test's own time limit); returns true.
bool spin(const std::function<bool()>& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return true;
}
}  // namespace

TEST(QtDispatcher, WorkPostedFromAnyThreadRunsOnTheMainThreadInOrder) {
    corvane::testing::application();
    QtDispatcher main;
    std::vector<int> order;
    std::atomic<bool> offMain{false};
    platform::Subscription timer;
    std::thread worker([&] {
        offMain = !main.isMainThread();
        for (int i = 0; i < 5; ++i)
            main.post([&, i] {
                EXPECT_TRUE(main.isMainThread());
                order.push_back(i);
            });
        timer = main.postAfter(30ms, [&] { order.push_back(99); });
    });
    worker.join();
    EXPECT_TRUE(offMain);
    ASSERT_TRUE(spin([&] { return order.size() == 6; }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 99}));
}
