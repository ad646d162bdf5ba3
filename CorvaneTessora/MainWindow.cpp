// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/MainWindow.h"

#include "CorvaneAppKit/SheetPlacement.h"
#include "CorvaneAppKit/GuidePdf.h"
#include "CorvaneTessora/AppPalette.h"
#include "CorvaneAppKit/GuideView.h"
#include "CorvaneTessora/guide/KeyGuide.h"
#include "CorvaneTessora/guide/TessoraGuideBook.h"
#include "CorvaneTessora/cull/TessoraSettings.h"

#include "CorvaneAppKit/AppIdentity.h"
#include "CorvaneAppKit/BrandMark.h"
#include "CorvaneAppKit/AppLanguage.h"
#include "CorvaneAppKit/FeedUpdaterController.h"
#include "CorvaneTessora/settings/SettingsWindow.h"
#include "CorvaneTessora/stacks/StackKeywordSync.h"
#include "CorvaneAppKit/ReportProblemView.h"
#include "CorvaneTessora/AdvancedSearchView.h"
#include "CorvaneTessora/AlignTimeDialogs.h"
#include "CorvaneTessora/FolderLoadingView.h"
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/DialogDismisser.h"
#include "CorvaneAppKit/Theme.h"
#include "CorvaneTessora/clocks/BodyClock.h"
#include "CorvaneTessora/clocks/ClockProposalModel.h"
#include "CorvaneTessora/stacks/StackModel.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/OpenPanel.h"
#include "CorvaneTessora/Screens.h"
#include "CorvaneTessora/browsing/BrowseModel.h"
#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/cull/DiscardModel.h"
#include "CorvaneTessora/grid/GridController.h"
#include "CorvaneTessora/grid/GridView.h"
#include "CorvaneTessora/grid/InspectorModel.h"
#include "CorvaneTessora/grid/KeyboardFocus.h"
#include "CorvaneTessora/grid/InspectorView.h"
#include "CorvaneTessora/grid/PhotoLayerView.h"
#include "CorvaneTessora/grid/ViewerController.h"
#include "CorvaneTessora/navigation/FileManager.h"
#include "CorvaneTessora/navigation/FolderMessageView.h"
#include "CorvaneTessora/navigation/PathBar.h"
#include "CorvaneTessora/navigation/SidebarView.h"
#include "CorvaneTessora/navigation/TabBar.h"
#include "CorvaneTessora/navigation/UDisks.h"
#include "CorvaneTessora/navigation/WelcomeView.h"
#include "platform/ProcessLauncher.h"
#include "platform/TaskPool.h"
#include "CorvaneTessora/BrowseBar.h"
#include "CorvaneTessora/BrowseReactions.h"
#include "CorvaneTessora/FilterControl.h"
#include "CorvaneTessora/QuickSearchField.h"
#include "CorvaneTessora/ShortcutMap.h"
#include "CorvaneTessora/SortMenu.h"
#include "CorvaneTessora/TessoraCommands.h"
#include "CorvaneTessora/TessoraSession.h"
#include "MediaPreview/PhotoFolder.h"
#include "diagnostics/BetaReporter.h"
#include "diagnostics/EventLog.h"
#include "platform/Time.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <QCloseEvent>
#include <QCoreApplication>

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QFrame>
#include <QGridLayout>
#include <QPainter>
#include <QToolButton>

#include "platform/Paths.h"

namespace corvane {

MainWindow::MainWindow(AppDelegate& app, QWidget* parent) : QMainWindow(parent), app_(app) {
    setObjectName("main");
    setWindowTitle(QStringLiteral("Corvane Tessora"));
    setPalette(AppPalette::dark());
    setMinimumSize(smallestWidth, smallestHeight);
    resize(1320, 840);
    buildScreens();
    buildMenus();
    TessoraSession& session = app_.session();
    connect(&session, &TessoraSession::openCountChanged, this, &MainWindow::loadKeyChanged);
    connect(&session, &TessoraSession::currentIDChanged, this, &MainWindow::loadKeyChanged);
    connect(&session, &TessoraSession::recentFoldersChanged, this, &MainWindow::rebuildWelcome);
    connect(&session, &TessoraSession::tabsChanged, this, &MainWindow::updateScreen);
    for (auto signal : {&TessoraSession::tabsChanged, &TessoraSession::currentIDChanged, &TessoraSession::openCountChanged})
        connect(&session, signal, this, &MainWindow::updateTabBar);
}

void MainWindow::rebuildWelcome() { welcome_->setRecentFolders(app_.session().recentFolders()); }

void MainWindow::updateTabBar() {
    const TessoraSession& session = app_.session();
    std::vector<TabBar::Tab> tabs;
    for (const FolderTab& tab : session.tabs()) tabs.push_back({tab.id, tab.folder, tab.includeSubfolders});
    tabBar_->set(tabs, session.currentID(), session.openCount());
    tabBar_->setVisible(!tabs.empty());
}

void MainWindow::updatePathBar() {
    const auto tab = app_.session().current();
    LevelCoordinator* coordinator = app_.existingCoordinator();
    const bool photoLevel = tab && coordinator && screens_->currentWidget() == viewerScreen_;
    pathBar_->setVisible(photoLevel);
    if (!photoLevel) return;
    pathBar_->set(tab->folder, app_.viewer().currentFileName(), coordinator->currentStackBadge());
}

QString MainWindow::screen() const { return screens_->currentWidget()->objectName(); }

void MainWindow::connectInspector(LevelCoordinator& coordinator) {
    // The active photo: the grid's selected one, or the one on screen in the viewer.
    GridController& grid = app_.grid();
    for (auto signal : {&GridController::selectedChanged, &GridController::selectionChanged, &GridController::filesChanged})
        connect(&grid, signal, this, &MainWindow::followActivePhoto);
    connect(&app_.viewer(), &ViewerController::stateChanged, this, &MainWindow::followActivePhoto);
    connect(&coordinator, &LevelCoordinator::visibleChanged, this, &MainWindow::followActivePhoto);
    TessoraSession& session = app_.session();
    connect(&session, &TessoraSession::tabsChanged, this, &MainWindow::followActivePhoto);
    connect(&session, &TessoraSession::currentIDChanged, this, &MainWindow::followActivePhoto);
    followActivePhoto();
}

void MainWindow::followActivePhoto() {
    LevelCoordinator* coordinator = app_.existingCoordinator();
    if (!inspector_ || !coordinator) return;
    const auto tab = app_.session().current();
    inspector_->setContext(tab && tab->level == ViewerLevel::photo, coordinator->targetCount());
    AppDelegate* app = &app_;
    // A tab whose folder is missing shows no photo: the coordinator still holds the last list shown.
    const bool missing = tab && notFound_ && TessoraSession::resolvedPath(*notFound_) == TessoraSession::resolvedPath(tab->folder);
    app_.inspector().show(missing ? std::nullopt : coordinator->currentFile(), [app] { return app->currentImage(); },
                          [app] { return app->currentCondition(); });
}

void MainWindow::placeAsSheet(QWidget& sheet) {
    // Like a sheet, it hangs from the top of the window's content, centred: the grid's no-match
    // view, centred in the space below, stays in sight while the sheet is open. A window manager
    // would centre a dialog over the window, right over that view.
    const QWidget* top = findChild<QWidget*>(QStringLiteral("brandBar"));
    const int y = top ? top->mapTo(this, QPoint(0, top->height())).y() : 0;
    SheetPlacement::place(sheet, *this, SheetPlacement::Hang::fromTop, y);
}

void MainWindow::updateBrowseBars() {
    // The browse bars belong to an open folder: with no tab the welcome screen stands alone.
    const bool browsing = app_.session().current().has_value() && quickSearch_;
    browseBar_->setVisible(browsing);
    browseBarLine_->setVisible(browsing);
    if (quickSearch_) quickSearch_->setVisible(browsing);
}

void MainWindow::updateScreen() {
    const auto tab = app_.session().current();
    if (inspector_) inspector_->setVisible(app_.inspector().isShown());
    updateBrowseBars();
    if (!tab) {
        folderScreen_->forget();
        screens_->setCurrentWidget(welcome_);
        updatePathBar();
        return;
    }
    if (notFound_ && TessoraSession::resolvedPath(*notFound_) == TessoraSession::resolvedPath(tab->folder)) {
        folderScreen_->forget();
        missing_->setMessage(FolderMessage::missing(*notFound_));
        screens_->setCurrentWidget(missing_);
        updatePathBar();
        return;
    }
    ensureScreens();
    LevelCoordinator* coordinator = app_.existingCoordinator();
    if (!gridScreen_ || !coordinator || !coordinator->visible()) {
        // The first folder's photos are on their way: the keyboard waits for them on this screen,
        // not on an empty grid nor on whatever the window gives it to when it is activated (the
        // sidebar).
        if (screens_->currentWidget() != folderScreen_) {
            screens_->setCurrentWidget(folderScreen_);
            KeyboardFocus::offer(folderScreen_);
        }
        updatePathBar();
        return;
    }
    QWidget* wanted = coordinator->showsViewer(*tab) ? viewerScreen_ : gridScreen_;
    if (screens_->currentWidget() != wanted) {
        const bool fromLoading = screens_->currentWidget() == folderScreen_;
        screens_->setCurrentWidget(wanted);
        if (wanted == viewerScreen_) app_.photoView().takeFocus();
        else app_.grid().focus();
        // Keys typed while the folder loaded go to the photos now shown, in the order typed.
        if (fromLoading) {
            QWidget* photos = wanted == viewerScreen_ ? static_cast<QWidget*>(&app_.photoView())
                                                      : static_cast<QWidget*>(app_.grid().gridView());
            if (wanted == gridScreen_) KeyboardFocus::offer(photos);
            folderScreen_->handOver(photos);
        }
    }
    updatePathBar();
}

MainWindow::~MainWindow() {
    // The guide and the key list are windows of their own, without a parent, and the guide reads
    // the delegate's settings: they go with the window that opened them rather than outlive it.
    delete guide_.data();
    delete keys_.data();
    // The photo view belongs to the delegate, which outlives this window.
    if (viewerScreen_) app_.photoView().setParent(nullptr);
}

void MainWindow::loadKeyChanged() {
    TessoraSession& session = app_.session();
    const std::pair<std::int64_t, std::optional<std::string>> key{session.openCount(), session.currentID()};
    if (key == loadKey_) return;
    loadKey_ = key;
    const std::uint64_t generation = ++loadGeneration_;
    updateScreen();
    const auto tab = session.current();
    if (!tab) {
        // Nothing is shown: the analyses of the last folder have nobody to show their result to.
        if (StackModel* stacks = app_.existingStacks()) stacks->cancel();
        if (LevelCoordinator* coordinator = app_.existingCoordinator(); coordinator && coordinator->clocks())
            coordinator->clocks()->cancel();
        ++loadsFinished_;
        return;
    }
    QPointer<MainWindow> self(this);
    const FolderTab copy = *tab;
    PhotoFolder::load(copy.folder, copy.includeSubfolders, app_.main(),
                      [self, generation, copy](std::optional<PhotoFolder> listed) {
                          // A load overtaken by another key is dropped untouched.
                          if (!self || generation != self->loadGeneration_) return;
                          AppDelegate& app = self->app_;
                          if (!listed) {
                              app.eventLog().log(EventLog::Kind::error, "cartella non trovata",
                                                 {{"percorso", copy.folder}});
                              self->notFound_ = copy.folder;
                              ++self->loadsFinished_;
                              self->updateScreen();
                              self->followActivePhoto();
                              return;
                          }
                          self->notFound_.reset();
                          const auto shown = [self, generation, folder = *listed] {
                              if (!self || generation != self->loadGeneration_) return;
                              AppDelegate& app = self->app_;
                              if (app.sidecars()) app.coordinator().show(folder);
                              // Grouped as the tab and the welcome cards group the same count ("3,000 photos").
                              self->folderText_->setText(tr("%Ln photos", nullptr, int(folder.files.size())));
                              app.reporter().diary().record("Folder opened", platform::Clock::now());
                              ++self->loadsFinished_;
                              self->updateScreen();
                              self->followActivePhoto();
                          };
                          // The details the order needs are read first (briefly), so that the
                          // first screen already stands in its final order.
                          if (app.sidecars()) app.coordinator().prepare(*listed, shown);
                          else shown();
                      });
}

void MainWindow::openFolder() {
    if (const auto chosen = openFolderPanel(this)) app_.session().open(*chosen);
}

void MainWindow::closeTab() {
    if (LevelCoordinator* coordinator = app_.existingCoordinator()) {
        if (coordinator->close()) close();
        return;
    }
    if (app_.session().stepBack() == StepBackOutcome::noTab) close();
}

void MainWindow::buildMenus() {
    TessoraCommands::Hooks hooks;
    hooks.openFolder = [this] { openFolder(); };
    hooks.closeMain = [this] { closeTab(); };
    hooks.quit = [this] { quit(); };
    hooks.openWindow = [this](const QString& id) { openWindow(id); };
    commands_ = new TessoraCommands(app_, *this, std::move(hooks));
}

void MainWindow::quit() {
    // exit, not quit: Qt's quit first asks every window to close, and this window's close is itself
    // a request to quit.
    app_.shouldTerminate([] { QCoreApplication::exit(0); });
}

void MainWindow::quitWithoutAsking() {
    if (!dismisser_) dismisser_ = new DialogDismisser(this);
    app_.quitWithoutAsking([] { QCoreApplication::exit(0); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (app_.isTerminating()) {
        event->accept();
        return;
    }
    event->ignore();
    quit();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Each appearance takes the documents handed over since launch; of a batch only the first opens.
    app_.open = [this](const std::vector<std::string>& paths) {
        if (!paths.empty()) app_.session().open(paths.front());
    };
    app_.markReady();
    loadKeyChanged();
    if (appeared_) return;
    appeared_ = true;
    app_.session().closeMissingFolders();
    // Once per run, after the window is on screen: a crash of the last run is offered for reporting;
    // otherwise the guide opens, unless the user turned "Show at launch" off.
    QTimer::singleShot(0, this, [this] {
        if (app_.reporter().crash())
            showReportWindow();
        else if (TessoraSettings{app_.sharedSettings()}.showsGuideAtLaunch())
            showGuideWindow();
    });
}

}  // namespace corvane
