// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/AppIdentity.h"
#include "CorvaneAppKit/ReportProblemView.h"
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/MainWindow.h"
#include "diagnostics/BetaReporter.h"
#include "platform/Files.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "testsupport/QtApplication.h"
#include "testsupport/TempDir.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Lets queued work (the first-appearance task, deferred deletes) run.
void settle() {
    // Five rounds of events run the queued work, but deferred deletes are not delivered outside a
    // running event loop, so they are sent explicitly afterwards.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::string betaFile(std::string_view name) { return AppIdentity::tessora().betaDirectory() + "/" + std::string(name); }

TEST(ReportWiring, TheFirstWindowAfterACrashOffersTheReportThenTheHelpMenuOpensTheNormalOne) {
    testing::application();
    // A leftover Running file and a Crash.txt recording SIGBUS make the beta directory look like a
    // run that crashed.
    EXPECT_TRUE(platform::Files::createDirectories(AppIdentity::tessora().betaDirectory()).ok());
    testing::TempDir scratch;
    EXPECT_TRUE(platform::Files::rename(scratch.write("Running", "0"), betaFile("Running")).ok());
    EXPECT_TRUE(platform::Files::rename(scratch.write("Crash.txt", "Corvane Tessora 0.1.0 (7), started x\n\nSignal: SIGBUS\n"),
                            betaFile("Crash.txt")).ok());

    platform::ManualDispatcher main;
    AppDelegate app(main, platform::Settings::inMemory());
    app.willFinishLaunching();
    // The crash is already known once willFinishLaunching has run, before any window exists.
    ASSERT_TRUE(app.reporter().crash());
    {
        // The window lives in its own scope so that it is destroyed before willTerminate runs.
        MainWindow window(app);
        window.show();
        settle();
        ReportProblemView* report = window.reportWindow();
        ASSERT_NE(report, nullptr);
        EXPECT_TRUE(report->isVisible());
        EXPECT_TRUE(report->showsCrash());
        EXPECT_NE(report->currentReport().body().find("Signal: SIGBUS"), std::string::npos);
        report->close();
        settle();
        // Closing the crash report clears the reporter's crash, which is why the Help command
        // below opens the normal report.
        EXPECT_FALSE(app.reporter().crash());

        QAction* command = window.findChild<QAction*>("reportProblem");
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->text(), QString::fromUtf8("Report a Problem…"));
        EXPECT_EQ(command->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+B")));
        command->trigger();
        ASSERT_NE(window.reportWindow(), nullptr);
        EXPECT_TRUE(window.reportWindow()->isVisible());
        EXPECT_FALSE(window.reportWindow()->showsCrash());
    }
    app.willTerminate();
    // A normal termination removes the Running file, and that is what tells the next launch it was
    // not a crash.
    EXPECT_FALSE(platform::Files::exists(betaFile("Running")));
}

TEST(ReportWiring, ANormalQuitLeavesNothingToReport) {
    testing::application();
    platform::ManualDispatcher main;
    {
        // The first delegate launches and terminates normally, so the second one finds no Running
        // file and reports no crash.
        AppDelegate first(main, platform::Settings::inMemory());
        first.willFinishLaunching();
        first.willTerminate();
    }
    AppDelegate next(main, platform::Settings::inMemory());
    next.willFinishLaunching();
    EXPECT_FALSE(next.reporter().crash());
    MainWindow window(next);
    window.show();
    settle();
    EXPECT_EQ(window.reportWindow(), nullptr);
    const auto diary = next.reporter().diary().lines();
    ASSERT_GE(diary.size(), 3u);
    // The second-to-last diary line is the first run's quit, and the last line is the next launch,
    // which must not be marked as sudden.
    EXPECT_TRUE(diary[diary.size() - 2].ends_with(" Quit"));
    EXPECT_NE(diary.back().find(" Launched " + AppDelegate::versionText() + " on "), std::string::npos);
    EXPECT_EQ(diary.back().find("sudden"), std::string::npos);
    next.willTerminate();
}

}  // namespace
}  // namespace corvane
