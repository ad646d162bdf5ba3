// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/MainWindow.h"
#include "CullCore/CullDiary.h"
#include "CullCore/CullStore.h"
#include "diagnostics/EventLog.h"
#include "platform/JsonLines.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "TestApplication.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace corvane;

TEST(AppDelegate, LaunchLogsTheStartAndReplaysTheMarksOfTheLastRun) {
    // A previous run marked a photo.
    {
        CullStore previous(CullDiary::standard());
        previous.apply(CullAction::setFlag(Flag::pick), {"/shoot/DSC_0001.NEF"});
    }
    platform::ManualDispatcher main;
    AppDelegate app(main, platform::Settings::inMemory());
    app.willFinishLaunching();
    app.didFinishLaunching();
    EXPECT_TRUE(main.runUntil([&] { return app.marksLoaded(); }));
    EXPECT_EQ(app.cullStore().marks("/shoot/DSC_0001.NEF").flag, Flag::pick);

    const auto events = platform::JsonLines::read(app.eventLog().file());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["kind"], "launch");
    EXPECT_EQ(events.back()["message"], "avvio");
    EXPECT_EQ(events.back()["app"], "Corvane Tessora");
    EXPECT_TRUE(events.back()["details"].contains("macOS"));
    app.willTerminate();
}

TEST(MainWindow, OpensEmptyAsTheMainWindow) {
    corvane::testing::application();
    platform::ManualDispatcher main;
    AppDelegate app(main, platform::Settings::inMemory());
    MainWindow window(app);
    window.show();
    EXPECT_EQ(window.objectName(), "main");
    EXPECT_EQ(window.windowTitle(), "Corvane Tessora");
}
