// SPDX-License-Identifier: LicenseRef-Proprietary
// The windows the main window opens beside itself: the problem report, Preferences, the guide and
// the key list, each made once and brought forward when asked again.
#include "CorvaneTessora/MainWindow.h"

#include "CorvaneAppKit/AppIdentity.h"
#include "CorvaneAppKit/AppLanguage.h"
#include "CorvaneAppKit/FeedUpdaterController.h"
#include "CorvaneAppKit/GuidePdf.h"
#include "CorvaneAppKit/GuideView.h"
#include "CorvaneAppKit/ReportProblemView.h"
#include "CorvaneAppKit/SheetPlacement.h"
#include "CorvaneTessora/AdvancedSearchView.h"
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/TessoraCommands.h"
#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/cull/DiscardModel.h"
#include "CorvaneTessora/guide/KeyGuide.h"
#include "CorvaneTessora/guide/TessoraGuideBook.h"
#include "CorvaneTessora/settings/SettingsWindow.h"
#include "CorvaneTessora/stacks/StackKeywordSync.h"
#include "CorvaneTessora/stacks/StackModel.h"
#include "platform/ProcessLauncher.h"

#include <QMessageBox>

namespace corvane {

namespace {

// Shows a side window, made now or before, in front with the keyboard.
void raiseWindow(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

// Each id is tested on its own rather than in an else-if chain, so an id matching none of them
// does nothing.
void MainWindow::openWindow(const QString& id) {
    if (id == QLatin1String("report")) showReportWindow();
    if (id == QLatin1String("settings")) showSettingsWindow();
    // When no coordinator exists yet, "clocks" and "alignTime" are ignored.
    if (LevelCoordinator* coordinator = app_.existingCoordinator()) {
        if (id == QLatin1String("clocks")) coordinator->setShowsClocks(true);
        if (id == QLatin1String("alignTime")) coordinator->alignTime();
    }
    if (id == QLatin1String("guide")) showGuideWindow();
    if (id == QLatin1String("keys")) showKeysWindow();
    if (id == QLatin1String("about"))
        QMessageBox::about(this, TessoraCommands::tr("About Corvane Tessora"),
                           QStringLiteral("Corvane Tessora %1").arg(QString::fromStdString(AppDelegate::versionText())));
}

void MainWindow::showReportWindow() {
    // report_ is tested for null. Because the view deletes itself on close, the pointer is null
    // again after a close (it is read through data(), so it is a guarded pointer), and the next
    // call builds a fresh view.
    if (!report_) {
        // The details are handed over as a function, so they are read from app_ whenever the view
        // calls it rather than fixed now.
        report_ = new ReportProblemView(app_.reporter(), AppIdentity::tessora(), [this] { return app_.reportDetails(); },
                                        this);
        report_->setAttribute(Qt::WA_DeleteOnClose);
        report_->setWindowTitle(tr("Report a Problem"));
        // It opens over the window, within it, as a sheet of it.
        SheetPlacement::place(*report_, *this);
    }
    // This runs on every call, so asking again for an open report only brings it forward.
    // Placement happens only when the view is made.
    raiseWindow(report_);
}

void MainWindow::showSettingsWindow() {
    if (!settings_) {
        // The discard functions below capture the DiscardModel pointer, not this.
        SettingsView::Models models;
        models.viewer = &app_.viewer();
        models.updater = app_.updater();
        models.clock = &app_.bodyClock();
        // The remembered answers are the rejects model's: it keeps them and saves them.
        DiscardModel* discards = &app_.discards();
        // Converts each folder's DiscardChoice to its raw string with toRaw, giving a map from
        // folder to raw text.
        models.discards.remembered = [discards] {
            std::map<std::string, std::string> raw;
            for (const auto& [folder, choice] : discards->remembered()) raw[folder] = std::string(toRaw(choice));
            return raw;
        };
        // A missing choice is passed on as nullopt. A present one is parsed back with fromRaw,
        // whose result must be optional for the two branches to share a type.
        models.discards.setRemembered = [discards](const std::optional<std::string>& choice, const std::string& folder) {
            discards->setRemembered(choice ? fromRaw<DiscardChoice>(*choice) : std::nullopt, folder);
        };
        // The receiver is the connection's context object, so the connection ends when the
        // receiver is destroyed.
        models.discards.subscribe = [discards](QObject* receiver, std::function<void()> changed) {
            connect(discards, &DiscardModel::rememberedChanged, receiver, std::move(changed));
        };
        // The flag is set before quit() so that it is already in place when the quit is handled.
        models.relaunch = [this] {
            app_.relaunchAfterQuit = true;
            quit();
        };
        models.runningLanguage = AppLanguages::runningLanguage();
        models.systemLanguages = AppLanguages::systemLanguages();
        // Only the host of the feed address is given to the view.
        models.updateSite =
            FeedUpdaterController::feedAddress(app_.settings(), QString::fromStdString(AppIdentity::tessora().feedURL)).host();
        models.stacks = &app_.stacks();
        models.keywords = app_.keywords();
        TessoraSession* session = &app_.session();
        // Reads the current tab each time it is called. It gives nullopt when no tab is open.
        models.openFolder = [session]() -> std::optional<std::string> {
            const auto tab = session->current();
            if (!tab) return std::nullopt;
            return tab->folder;
        };
        auto* window = new SettingsWindow(app_.sharedSettings(), std::move(models), this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // A change of current tab and a change in the tab list both tell the view to read
        // openFolder again.
        for (auto signal : {&TessoraSession::currentIDChanged, &TessoraSession::tabsChanged})
            connect(session, signal, &window->view(), &SettingsView::openFolderChanged);
        settings_ = window;
    }
    raiseWindow(settings_);
}

ReportProblemView* MainWindow::reportWindow() const { return report_.data(); }

AdvancedSearchView* MainWindow::advancedSearch() const { return advancedSearch_.data(); }

QWidget* MainWindow::showGuideWindow() {
    if (!guide_) {
        // The callback reads guide_ when the PDF is asked for, not when the view is made.
        guide_ = new GuideView(tessoraGuideBook(), &app_.settings(), [this](const GuideBook& book) {
            GuidePdf::open(guide_, book, platform::ProcessLauncher::system());
        });
        guide_->setObjectName(QStringLiteral("guide"));
        guide_->setAttribute(Qt::WA_DeleteOnClose);
        // With this off, the guide is not counted among the windows whose closing ends the
        // application.
        guide_->setAttribute(Qt::WA_QuitOnClose, false);
        guide_->setWindowTitle(tr("Corvane Tessora Guide"));
        guide_->resize(1100, 760);
    }
    raiseWindow(guide_);
    return guide_;
}

QWidget* MainWindow::showKeysWindow() {
    if (!keys_) {
        // Made without a parent, so it is a separate top-level window. WA_DeleteOnClose frees it
        // on close.
        keys_ = new KeyGuideView;
        keys_->setObjectName(QStringLiteral("keys"));
        keys_->setAttribute(Qt::WA_DeleteOnClose);
        keys_->setAttribute(Qt::WA_QuitOnClose, false);
        keys_->setWindowTitle(tr("Keyboard Shortcuts"));
        keys_->resize(620, 720);
    }
    raiseWindow(keys_);
    return keys_;
}

void MainWindow::bringForward() {
    // show() alone would leave a minimized window minimized, so it is restored first.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

}  // namespace corvane
