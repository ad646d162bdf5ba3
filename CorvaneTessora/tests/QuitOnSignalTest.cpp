// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/QuitOnSignal.h"
#include "CorvaneAppKit/AppIdentity.h"
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/CloseGate.h"
#include "CorvaneTessora/MainWindow.h"
#include "CorvaneTessora/QtDispatcher.h"
#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/cull/DiscardModel.h"
#include "CorvaneTessora/cull/DiscardQuestion.h"
#include "CullCore/CullStore.h"
#include "diagnostics/CrashWatch.h"
#include "platform/Settings.h"
#include "TestApplication.h"
#include "testsupport/TempDir.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <signal.h>
#include <unistd.h>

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

// Every signal reaches the quit; from the second on the system is left to end a run whose main
// thread is stuck: a further signal ends the process, and an alarm is set.
TEST(QuitOnSignal, ASecondSignalLeavesTheLastResortToTheSystem) {
    auto& app = corvane::testing::application();
    QuitOnSignal quit;
    int calls = 0;
    unsigned armed = 0;
    bool byDefault = false;
    quit.onQuit = [&] {
        if (++calls < 2) return;
        armed = ::alarm(0);  // what was left of it, and no alarm any more
        struct sigaction now = {};
        ::sigaction(SIGTERM, nullptr, &now);
        byDefault = now.sa_handler == SIG_DFL;
        QCoreApplication::exit(0);
    };
    QTimer::singleShot(0, [] {
        ::raise(SIGTERM);
        ::raise(SIGINT);
    });
    QTimer safety;  // never reached when it works
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    safety.start(2000);
    EXPECT_EQ(app.exec(), 0);
    EXPECT_EQ(calls, 2);
    EXPECT_GT(armed, 0u);
    EXPECT_LE(armed, QuitOnSignal::lastResortSeconds);
    EXPECT_TRUE(byDefault);
}

namespace {

// The program as its entry wires it, the main thread on the Qt event loop: the delegate with the
// crash watch, its window, and the signals quitting through the window.
struct Program {
    QtDispatcher main;
    std::shared_ptr<platform::Settings> settings = platform::Settings::inMemory();
    AppDelegate app{main, settings};
    QuitOnSignal onSignal;
    std::unique_ptr<MainWindow> window;

    Program() {
        settings->setBoolean("showsGuideAtLaunch", false);
        app.willFinishLaunching();
    }
    void launch() {
        window = std::make_unique<MainWindow>(app);
        onSignal.onQuit = [this] { window->quitWithoutAsking(); };
        window->show();
        app.didFinishLaunching();
    }
    // Runs the event loop until the run ends; its status, or -1 when it is still running after 10 s.
    int exec() {
        auto ending = QObject::connect(qApp, &QCoreApplication::aboutToQuit, [this] { app.willTerminate(); });
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        safety.start(10000);
        const int status = qApp->exec();
        QObject::disconnect(ending);
        return status;
    }
    // Whether the crash watch saw the run end normally.
    static bool endedNormally() {
        return !CrashWatch{AppIdentity::tessora().betaDirectory(), ::getpid()}.runningProcessID().has_value();
    }
};

QDialog* shownDialog() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

}  // namespace

// A signal while the Quit command's rejects question, the open panel or the problem report is
// open: it is closed without effect and the run ends normally, the rejected photo in its place and
// no answer stored.
TEST(QuitOnSignal, ASignalClosesTheOpenDialogWithoutEffectAndEndsTheRun) {
    corvane::testing::application();
    const std::pair<const char*, std::function<void(MainWindow&)>> cases[] = {
        {"the Quit command's question", [](MainWindow& window) { window.quit(); }},
        {"the open panel", [](MainWindow& window) { window.openFolder(); }},
        {"Report a Problem", [](MainWindow& window) { window.showReportWindow(); }},
    };
    for (const auto& [name, open] : cases) {
        SCOPED_TRACE(name);
        corvane::testing::TempDir dir;
        const std::string photo = dir.write("shoot/DSC_0001.NEF", "raw");
        Program run;
        run.launch();
        run.app.session().open(dir.path() + "/shoot");
        ASSERT_TRUE(run.app.cullStore().apply(CullAction::setFlag(Flag::reject), {photo}).has_value());
        QPointer<QDialog> shown;  // the question is gone once closed
        bool seen = false, question = false;
        QTimer::singleShot(0, [&, open = open] { open(*run.window); });
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (seen || !(shown = shownDialog())) return;
            seen = true;
            question = qobject_cast<QMessageBox*>(shown.data()) != nullptr;
            ::raise(SIGTERM);
        });
        watch.start(10);
        EXPECT_EQ(run.exec(), 0);
        ASSERT_TRUE(seen) << "no dialog showed";
        EXPECT_TRUE(!shown || !shown->isVisible());
        EXPECT_EQ(question, std::string(name) == "the Quit command's question");
        EXPECT_TRUE(std::filesystem::exists(photo));
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/shoot/_Scartate"));
        EXPECT_TRUE(run.app.discards().last().empty());
        EXPECT_EQ(run.app.session().tabs().size(), 1u);
        EXPECT_TRUE(Program::endedNormally());
    }
}

// A signal that comes while the program is still starting (before its window shows, a folder
// about to load) ends the run as soon as the event loop runs, as a normal end; also when events
// are handled before the loop runs and before the quit is wired, as showing the launch splash does.
TEST(QuitOnSignal, ASignalDuringTheLaunchEndsTheRunOnceItStarts) {
    corvane::testing::application();
    corvane::testing::TempDir dir;
    for (int i = 1; i <= 40; ++i) dir.write("shoot/DSC_" + std::to_string(1000 + i) + ".NEF", "raw");
    Program run;
    ::raise(SIGTERM);
    QCoreApplication::processEvents();
    run.launch();
    run.app.session().open(dir.path() + "/shoot");
    EXPECT_EQ(run.exec(), 0);
    EXPECT_TRUE(Program::endedNormally());
}

// A dialog that opens while the run waits to end (a move under way that ends in a failure report)
// is closed as well: nothing holds up the end.
TEST(QuitOnSignal, ADialogOpeningOnTheWayOutIsClosedToo) {
    corvane::testing::application();
    Program run;
    run.launch();
    bool reported = false;
    run.app.closeGate().rejects.waitUntilIdle = [&](std::function<void()> done) {
        DiscardQuestionDialog::showReport(QStringLiteral("Some photos could not be moved"), QString(), run.window.get());
        reported = true;
        done();
    };
    ::raise(SIGTERM);
    EXPECT_EQ(run.exec(), 0);
    EXPECT_TRUE(reported);
    EXPECT_TRUE(Program::endedNormally());
}
