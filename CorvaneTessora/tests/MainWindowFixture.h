// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/MainWindow.h"
#include "CorvaneTessora/TessoraSession.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "TestApplication.h"
#include "testsupport/TempDir.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace corvane::testing {

// The application and its main window as the tests of the window as a whole use them: folders in a
// temporary directory, the main thread run by hand, settings in memory with the guide off at launch
// (it would stand over the window). A fixture derives from it beside its gtest base, writes its
// folders, then launches.
struct MainWindowFixture {
    enum class Size { natural, smallest };

    TempDir dir;
    platform::ManualDispatcher main;
    std::shared_ptr<platform::Settings> settings = platform::Settings::inMemory();
    std::unique_ptr<AppDelegate> app;
    std::unique_ptr<MainWindow> window;

    // Builds the application (with `readers` in place of the files' own when given) and its window,
    // shows the window, at its smallest size when asked, and ends the launch.
    void launch(Size size = Size::natural, AppDelegate::Readers readers = {}) {
        application();
        settings->setBoolean("showsGuideAtLaunch", false);
        app = std::make_unique<AppDelegate>(main, settings, std::move(readers));
        window = std::make_unique<MainWindow>(*app);
        if (size == Size::smallest) window->resize(window->minimumSize());
        window->show();
        app->didFinishLaunching();
    }

    // Opens `folder` of the test's directory as a tab and runs the main thread until its grid shows
    // (a fatal failure when it never does: ASSERT_NO_FATAL_FAILURE ends a set-up there).
    void openShoot(const std::string& folder = "shoot") {
        const auto before = window->loadsFinished();
        app->session().open(dir.path() + "/" + folder);
        ASSERT_TRUE(main.runUntil([&] { return window->loadsFinished() > before && window->screen() == "gridScreen"; }))
            << folder << " never showed its grid";
    }

    // A few rounds of the main thread's tasks, the pending layouts and the window's events.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            main.runPending();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
    }

    // The window goes first, then the application ends as at a quit; safe after a launch that never
    // happened (a set-up that failed before it).
    void quit() {
        window.reset();
        if (app) app->willTerminate();
    }
};

}  // namespace corvane::testing
