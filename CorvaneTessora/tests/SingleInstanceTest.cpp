// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/SingleInstance.h"
#include "TestApplication.h"
#include "testsupport/TempDir.h"

#include <QCoreApplication>
#include <QLocalServer>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <future>

using namespace corvane;

TEST(SingleInstance, ALaterLaunchHandsItsPathsToTheFirstAndAStaleLockBlocksNothing) {
    corvane::testing::application();
    corvane::testing::TempDir dir;
    // What a crashed run leaves: the lock file and the socket file, with nobody holding either.
    std::ofstream(dir.path() + "/instance.lock") << "";
    {
        QLocalServer stale;
        stale.listen(QString::fromStdString(dir.path() + "/instance.socket"));
    }
    std::ofstream(dir.path() + "/instance.socket") << "";

    SingleInstance first(dir.path());
    ASSERT_EQ(first.start({}), SingleInstance::Role::primary);
    std::vector<std::vector<std::string>> received;
    first.onPaths = [&](const std::vector<std::string>& paths) { received.push_back(paths); };

    // The second launch runs on its own thread, as it would in its own process, while this one
    // serves it from its event loop; it waits for the answer as long as the machine takes to give it.
    auto second = std::async(std::launch::async, [&] {
        SingleInstance other(dir.path());
        return other.start({"/shoots/b/../a", "/shoots/IMG_1.CR3"}, 3'600'000);
    });
    while (second.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(second.get(), SingleInstance::Role::handedOver);
    while (received.empty()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (std::vector<std::string>{"/shoots/a", "/shoots/IMG_1.CR3"}));
}

TEST(SingleInstance, TheNextLaunchAfterTheFirstEndedBecomesTheFirst) {
    corvane::testing::application();
    corvane::testing::TempDir dir;
    { SingleInstance gone(dir.path()); ASSERT_EQ(gone.start({}), SingleInstance::Role::primary); }
    SingleInstance next(dir.path());
    EXPECT_EQ(next.start({"/x"}, 200), SingleInstance::Role::primary);
    EXPECT_EQ(SingleInstance("").start({}), SingleInstance::Role::failed);
}
