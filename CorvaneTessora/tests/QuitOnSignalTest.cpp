// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/QuitOnSignal.h"
#include "TestApplication.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <signal.h>

using namespace corvane;

TEST(QuitOnSignal, ATerminationSignalEndsTheEventLoopInOrder) {
    auto& app = corvane::testing::application();
    QuitOnSignal quit;
    bool aboutToQuit = false;
    auto connection = QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] { aboutToQuit = true; });
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });  // a safety net, never reached when it works
    EXPECT_EQ(app.exec(), 0);
    EXPECT_TRUE(aboutToQuit);
    QObject::disconnect(connection);
}
