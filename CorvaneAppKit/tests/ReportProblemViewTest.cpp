// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/ReportProblemView.h"

#include "testsupport/FakeLauncher.h"
#include "testsupport/QtApplication.h"
#include "diagnostics/BetaReporter.h"
#include "platform/Files.h"
#include "testsupport/TempDir.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace corvane {
namespace {

using Outcome = platform::ProcessLauncher::Outcome;

// A crash log in the form the reporter keeps. Its "Decoding:" line is what the details switch
// removes from the preview, while its "Signal:" line stays.
const char* const crashText =
    "Corvane Tessora 1.0 (41), started 2024-05-01T10:20:30Z, load address 0x55d0\n"
    "\nSignal: SIGSEGV\nDecoding: /shoot/IMG_0001.CR3\n./corvane-tessora(+0x1234)[0x55d1]\n";

// Each test gets a fresh temporary folder, fake launcher and reporter. Every view opened here
// shares that reporter, so what one view does to the crash or context is seen by the next.
class ReportWindow : public ::testing::Test {
protected:
    // The Qt application must exist before any widget the tests create.
    ReportWindow() { testing::application(); }

    testing::TempDir dir;
    // Records each program run as its argument list and answers by program name from answers,
    // which the send tests fill before clicking.
    testing::FakeLauncher launcher;
    BetaReporter reporter{{"Corvane Tessora", dir.path() + "/Beta", "1.0 (42)", nullptr, &launcher}};
    // What the host reports as details. The view calls the lambda in open() again when it rebuilds
    // the preview, so a reset after opening takes effect on the next comment change.
    std::optional<std::string> details;

    std::unique_ptr<ReportProblemView> open() {
        // Every call builds a new view on the same reporter, as reopening the window would; the
        // fixture's reporter outlives each view.
        auto view = std::make_unique<ReportProblemView>(reporter, AppIdentity::tessora(), [this] { return details; });
        view->show();
        return view;
    }
    // Looks a widget up by object name, label first and then any button. A missing widget yields
    // text such as "<no title>", so the comparison fails with a readable value instead of a null
    // dereference.
    static QString text(QWidget& view, const char* name) {
        if (auto* label = view.findChild<QLabel*>(name)) return label->text();
        if (auto* button = view.findChild<QAbstractButton*>(name)) return button->text();
        return "<no " + QString(name) + ">";
    }
    static QPlainTextEdit& comment(QWidget& view) { return *view.findChild<QPlainTextEdit*>("comment"); }
    // The preview starts collapsed. Checking the disclosure expands it and leaves it checked, so
    // later reads in the same test need not repeat this.
    static QString preview(QWidget& view) {
        view.findChild<QToolButton*>("disclosure")->setChecked(true);
        return view.findChild<QPlainTextEdit*>("preview")->toPlainText();
    }
    static void press(QWidget* target, int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &down);
    }
    // The hand-off runs off the main thread: lets the window hear how it ended, however long that
    // takes (a hang is ended by the test's own time limit).
    static void waitForSend(const ReportProblemView& view) {
        while (view.isSending()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_FALSE(view.isSending());
    }
};

// A mail hand-off that takes as long as the test wants.
struct SlowLauncher final : platform::ProcessLauncher {
    std::mutex mutex;
    // Woken both when a run starts, for the test waiting on runs, and when the test sets released.
    std::condition_variable changed;
    bool released = false;
    int runs = 0;
    // Runs on the hand-off thread: it counts itself, tells the test it has begun, then blocks
    // until released. The predicate form also returns at once if released was set first.
    Outcome run(const std::string&, const std::vector<std::string>&) override {
        std::unique_lock lock(mutex);
        ++runs;
        changed.notify_all();
        changed.wait(lock, [this] { return released; });
        return Outcome::succeeded;
    }
};

// Dismissing the crash offer clears the crash from the reporter and launches nothing, so the next
// window falls back to the general report texts.
TEST_F(ReportWindow, AfterACrashItOffersTheCrashReportOnce) {
    reporter.setCrash(crashText);
    auto view = open();
    EXPECT_TRUE(view->showsCrash());
    EXPECT_EQ(text(*view, "title"), "Corvane Tessora closed unexpectedly");
    EXPECT_EQ(text(*view, "subtitle"), "Last time the app quit suddenly. Sending the report helps find the cause.");
    EXPECT_EQ(text(*view, "heading"), "What were you doing when it closed?");
    EXPECT_EQ(text(*view, "cancel"), "Not Now");
    EXPECT_FALSE(view->findChild<QLabel*>("icon")->pixmap().isNull());

    view->findChild<QPushButton*>("cancel")->click();
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(reporter.crash());
    EXPECT_TRUE(launcher.runs.empty());

    auto again = open();
    EXPECT_FALSE(again->showsCrash());
    EXPECT_EQ(text(*again, "title"), "Report a Problem");
    EXPECT_EQ(text(*again, "subtitle"), "Corvane Tessora is in beta. Every report helps make it better.");
    EXPECT_EQ(text(*again, "heading"), "What happened?");
    EXPECT_EQ(text(*again, "cancel"), "Cancel");
}

// An open view follows the reporter: its title and context row change as the crash and context are
// set after opening.
TEST_F(ReportWindow, FollowsTheReporterLive) {
    auto view = open();
    EXPECT_EQ(text(*view, "title"), "Report a Problem");
    EXPECT_FALSE(view->findChild<QWidget*>("contextRow")->isVisibleTo(view.get()));

    reporter.setCrash(crashText);
    reporter.setContext("Viewer at 100%, IMG_0001.CR3");
    EXPECT_EQ(text(*view, "title"), "Corvane Tessora closed unexpectedly");
    EXPECT_TRUE(view->findChild<QWidget*>("contextRow")->isVisibleTo(view.get()));
    EXPECT_EQ(text(*view, "context"), "Viewer at 100%, IMG_0001.CR3");
    EXPECT_NE(preview(*view).indexOf(QString::fromUtf8("\u2014 On screen\nViewer at 100%, IMG_0001.CR3\n")), -1);

    // The window's close control also counts as closing.
    view->close();
    // Closing clears the context too, not only the crash.
    EXPECT_FALSE(reporter.crash());
    EXPECT_FALSE(reporter.context());
}

// With a crash, a diary entry and host details, the preview holds the comment, the crash log, the
// details and a "What happened" section. The switch then removes some of these.
TEST_F(ReportWindow, ThePreviewFollowsTheCommentAndTheSwitch) {
    reporter.setCrash(crashText);
    reporter.diary().record("Folder opened", platform::Clock::now());
    details = "A folder is open";
    auto view = open();
    EXPECT_FALSE(view->findChild<QPlainTextEdit*>("preview")->isVisibleTo(view.get()));  // collapsed at first

    comment(*view).setPlainText("It closed while zooming.");
    QString shown = preview(*view);
    EXPECT_NE(shown.indexOf(QString::fromUtf8("\u2014 Comment\nIt closed while zooming.\n")), -1) << shown.toStdString();
    EXPECT_NE(shown.indexOf("Decoding: /shoot/IMG_0001.CR3"), -1);
    EXPECT_NE(shown.indexOf(QString::fromUtf8("\u2014 Details\nA folder is open\n")), -1);
    EXPECT_NE(shown.indexOf(QString::fromUtf8("\u2014 What happened\n")), -1);

    // Turning the switch off drops the details section, the "What happened" section and the crash
    // log's "Decoding:" line. The "Signal:" line stays, so the crash log is trimmed rather than
    // removed.
    view->findChild<QCheckBox*>("includesDetails")->setChecked(false);
    shown = view->findChild<QPlainTextEdit*>("preview")->toPlainText();
    EXPECT_EQ(shown.indexOf("Decoding: "), -1);
    EXPECT_EQ(shown.indexOf(QString::fromUtf8("\u2014 Details")), -1);
    EXPECT_EQ(shown.indexOf(QString::fromUtf8("\u2014 What happened")), -1);
    EXPECT_NE(shown.indexOf("Signal: SIGSEGV"), -1);

    // With nothing open the host has no details: no section even with the switch on.
    view->findChild<QCheckBox*>("includesDetails")->setChecked(true);
    details.reset();
    comment(*view).setPlainText("again");
    EXPECT_EQ(view->findChild<QPlainTextEdit*>("preview")->toPlainText().indexOf(QString::fromUtf8("\u2014 Details")), -1);
}

TEST_F(ReportWindow, ASuccessfulSendClosesTheWindow) {
    launcher.answers["xdg-email"] = Outcome::succeeded;
    details = "A folder is open";
    auto view = open();
    comment(*view).setPlainText("Stars vanished.");
    view->findChild<QCheckBox*>("includesDetails")->setChecked(false);
    view->findChild<QPushButton*>("send")->click();
    waitForSend(*view);

    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->result(), QDialog::Accepted);
    ASSERT_EQ(launcher.runs.size(), 1u);
    const auto& call = launcher.runs[0];
    // Of the eight arguments only the program, the title line, the message text, the attachment
    // path and the address are checked here.
    ASSERT_EQ(call.size(), 8u);
    EXPECT_EQ(call[0], "xdg-email");
    // The version is the reporter's own "1.0 (42)", given when the fixture built it.
    EXPECT_EQ(call[2], "Corvane Tessora 1.0 (42): problem report");
    EXPECT_EQ(call[4], "Stars vanished.\n\nThe details are in the attached file.");
    EXPECT_EQ(call[7], "beta@corvane.example");
    // The attachment is the report as previewed: the switch was off, so no details went with it.
    const auto attached = platform::Files::readAll(call[6]);
    ASSERT_TRUE(attached);
    EXPECT_EQ(attached->find("A folder is open"), std::string::npos);
    EXPECT_NE(attached->find("Stars vanished."), std::string::npos);
}

// Both programs fail, so the view tries the mail program and then a second one (two runs). It
// keeps the window, the enabled Send button and the typed comment.
TEST_F(ReportWindow, AFailedSendKeepsTheWindowAndTheComment) {
    launcher.answers["xdg-email"] = Outcome::failed;
    launcher.answers["xdg-open"] = Outcome::failed;
    auto view = open();
    comment(*view).setPlainText("Keep me.");
    view->findChild<QPushButton*>("send")->click();
    waitForSend(*view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->findChild<QPushButton*>("send")->isEnabled());
    EXPECT_EQ(comment(*view).toPlainText(), "Keep me.");
    EXPECT_EQ(launcher.runs.size(), 2u);
    // The user is told, and the report waits in a named file of the beta folder to be sent by hand.
    auto* notice = view->findChild<QMessageBox*>("sendFailed");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), "No mail program could take the report.");
    EXPECT_NE(notice->informativeText().indexOf("beta@corvane.example"), -1);
    // The informative text ends with the kept file's path; section with -1 takes whatever follows
    // its last newline.
    const QString kept = notice->informativeText().section('\n', -1);
    // The file sits in the reporter's Beta folder, and its name starts with the app name and "
    // report ".
    EXPECT_TRUE(kept.startsWith(QString::fromStdString(dir.path() + "/Beta/Corvane Tessora report "))) << kept.toStdString();
    const auto text = platform::Files::readAll(kept.toStdString());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("Keep me."), std::string::npos);
    notice->close();
}

// Return reaches the dialog's send only when the comment editor does not take it; Escape rejects
// without running anything.
TEST_F(ReportWindow, ReturnSendsAndEscapeClosesWithoutSending) {
    launcher.answers["xdg-email"] = Outcome::succeeded;
    auto view = open();
    // In the comment, Return starts a new line.
    comment(*view).setFocus();
    press(&comment(*view), Qt::Key_Return);
    EXPECT_TRUE(launcher.runs.empty());
    EXPECT_EQ(comment(*view).toPlainText(), "\n");

    press(view.get(), Qt::Key_Return);
    waitForSend(*view);
    EXPECT_EQ(launcher.runs.size(), 1u);
    EXPECT_FALSE(view->isVisible());

    auto other = open();
    press(other.get(), Qt::Key_Escape);
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(other->result(), QDialog::Rejected);
    EXPECT_EQ(launcher.runs.size(), 1u);
}

// setSaveLocation replaces the file panel with a callback that is given the parent and a proposed
// name; an empty optional stands for cancelling.
TEST_F(ReportWindow, SaveWritesTheReportAndKeepsTheWindowOpen) {
    auto view = open();
    QString proposed;
    const std::string target = dir.path() + "/saved report.txt";
    view->setSaveLocation([&](QWidget*, const QString& name) -> std::optional<QString> {
        proposed = name;
        return QString::fromStdString(target);
    });
    comment(*view).setPlainText("Saved instead.");
    view->findChild<QPushButton*>("save")->click();
    EXPECT_EQ(proposed, "Corvane Tessora report.txt");
    EXPECT_EQ(platform::Files::readAll(target), view->currentReport().body());
    EXPECT_TRUE(view->isVisible());

    // A save that fails says so, and the window keeps the comment.
    view->setSaveLocation([&](QWidget*, const QString&) -> std::optional<QString> {
        // A file in a folder that does not exist cannot be written, which drives the failure path.
        return QString::fromStdString(dir.path() + "/no such folder/report.txt");
    });
    view->findChild<QPushButton*>("save")->click();
    auto* warning = view->findChild<QMessageBox*>("saveFailed");
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->isVisible());
    EXPECT_FALSE(warning->informativeText().isEmpty());
    EXPECT_EQ(comment(*view).toPlainText(), "Saved instead.");
    warning->close();

    // Cancelling the panel writes nothing.
    (void)platform::Files::remove(target);
    view->setSaveLocation([](QWidget*, const QString&) { return std::optional<QString>(); });
    view->findChild<QPushButton*>("save")->click();
    EXPECT_FALSE(platform::Files::exists(target));
}

// Uses its own reporter on SlowLauncher, so the send blocks inside run until the test releases it.
TEST_F(ReportWindow, TheWindowStaysResponsiveWhileTheMailApplicationStarts) {
    SlowLauncher slow;
    BetaReporter waiting{{"Corvane Tessora", dir.path() + "/Beta", "1.0 (42)", nullptr, &slow}};
    auto view = std::make_unique<ReportProblemView>(waiting, AppIdentity::tessora(), [] { return std::nullopt; });
    view->show();
    comment(*view).setPlainText("Slow mail.");
    auto* send = view->findChild<QPushButton*>("send");
    send->click();
    {
        // Waits on the test thread until the hand-off thread has entered run, so the checks below
        // see a send in progress.
        std::unique_lock lock(slow.mutex);
        slow.changed.wait(lock, [&] { return slow.runs == 1; });
    }
    // The click returned while the hand-off waits; the window answers, and a second Send does nothing.
    EXPECT_TRUE(view->isSending());
    EXPECT_FALSE(send->isEnabled());
    // Return while sending must not start a second send; the final runs count of one proves it.
    press(view.get(), Qt::Key_Return);
    comment(*view).setPlainText("Still typing.");
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->isVisible());
    {
        // released is set under the lock so the waiting run cannot miss it, and then all waiters
        // are woken.
        std::lock_guard lock(slow.mutex);
        slow.released = true;
    }
    slow.changed.notify_all();
    waitForSend(*view);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->result(), QDialog::Accepted);
    EXPECT_EQ(slow.runs, 1);
    EXPECT_EQ(waiting.diary().lastEvent(), "Report sent to Mail");
}

}  // namespace
}  // namespace corvane
