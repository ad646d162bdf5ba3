// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <optional>
#include <string>

class QLabel;
class QSplitter;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace corvane {

class FolderLoadingView;

class AdvancedSearchView;
class DialogDismisser;
class AppDelegate;
class InspectorView;
class FolderMessageView;
class LevelCoordinator;
class PathBar;
class QuickSearchField;
class SidebarView;
class TabBar;
class WelcomeView;
class ReportProblemView;
class TessoraCommands;

// The one main window. It shows the models the delegate owns and forwards the user's intent.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(AppDelegate& app, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Opens the problem-report window, or brings the open one forward.
    void showReportWindow();
    // The open problem-report window, if any.
    ReportProblemView* reportWindow() const;
    // Opens the Preferences window, or brings the open one forward.
    void showSettingsWindow();
    QWidget* settingsWindow() const { return settings_.data(); }
    // Opens the guide window ("guide") or the keyboard-shortcut window ("keys"), or brings the open
    // one forward; returns it.
    QWidget* showGuideWindow();
    QWidget* showKeysWindow();
    // Raises the window and gives it the keyboard (a second launch asked for it).
    void bringForward();
    // The Quit command: the delegate's quit path, which ends the event loop once nothing is owed.
    void quit();
    // A termination signal: every dialog open or opening is closed as Escape would close it, and the
    // delegate's quit without asking ends the event loop (at once when asked a second time).
    void quitWithoutAsking();
    // File › Open Folder…: the open panel, then the chosen folder or photo as a tab.
    void openFolder();
    // File › Close Tab: one step back (viewer to grid, grid to closing the tab), else the window.
    void closeTab();

    // The folder the last load could not list, while it is the current tab's.
    const std::optional<std::string>& notFound() const { return notFound_; }
    // Which screen shows: "welcome", "missing", "gridScreen", "viewerScreen" or "folder" (the
    // folder screen before the grid and the viewer exist).
    QString screen() const;
    // The number of folder loads finished (tests wait on it).
    std::int64_t loadsFinished() const { return loadsFinished_; }
    // The side column, the tab bar, the path bar and the welcome screen.
    SidebarView& sidebar() const { return *sidebar_; }
    TabBar& tabBar() const { return *tabBar_; }
    PathBar& pathBar() const { return *pathBar_; }
    WelcomeView& welcome() const { return *welcome_; }
    FolderMessageView& missingMessage() const { return *missing_; }
    // Opens a window by identifier ("report", "about", "guide", ...).
    void openWindow(const QString& id);
    // The menu bar's commands.
    TessoraCommands& commands() const { return *commands_; }
    // The inspector column.
    InspectorView* inspector() const { return inspector_; }
    // The advanced search sheet while it is open.
    AdvancedSearchView* advancedSearch() const;
    // The sort-and-filter bar over the folder, and the quick search at the top of the sidebar column
    // (none before the first folder is shown).
    QWidget& browseBar() const { return *browseBar_; }
    QuickSearchField* quickSearch() const { return quickSearch_; }
    // The window's two buttons at the top right: the guide and the inspector.
    QToolButton& guideButton() const { return *guideButton_; }
    QToolButton& inspectorButton() const { return *inspectorButton_; }

protected:
    void showEvent(QShowEvent* event) override;
    // Closing the main window quits, through the same quit path.
    void closeEvent(QCloseEvent* event) override;

private:
    // The smallest window.
    static constexpr int smallestWidth = 900;
    static constexpr int smallestHeight = 560;

    void buildMenus();
    QWidget* buildWindowButtons(QWidget* parent);
    void buildScreens();
    void rebuildWelcome();
    void updateScreen();
    // The sort-and-filter bar and the quick search show while a tab is open.
    void updateBrowseBars();
    // Puts a dialog where a sheet of the window would hang.
    void placeAsSheet(QWidget& sheet);
    // The tab bar follows the session's tabs, current tab and open counter.
    void updateTabBar();
    // The path bar shows while the current tab is at photo level.
    void updatePathBar();
    // Builds the grid and viewer screens once the models exist.
    void ensureScreens();
    // The quick search and the filter bar, and the reactions to the browse state.
    void addBrowseBar(LevelCoordinator& coordinator);
    // The inspector column beside the welcome screen, the grid and the viewer.
    void addInspector();
    // The inspector describes the active photo once the grid and the viewer exist.
    void connectInspector(LevelCoordinator& coordinator);
    void followActivePhoto();
    // Loads the current tab's folder when the pair (open counter, current tab) changed.
    void loadKeyChanged();

    AppDelegate& app_;
    TessoraCommands* commands_ = nullptr;
    DialogDismisser* dismisser_ = nullptr;  // made by the quit without asking
    QPointer<ReportProblemView> report_;
    QPointer<QWidget> settings_;
    QPointer<AdvancedSearchView> advancedSearch_;
    QPointer<QWidget> guide_;
    QPointer<QWidget> keys_;
    bool appeared_ = false;
    QStackedWidget* screens_ = nullptr;
    QSplitter* body_ = nullptr;
    InspectorView* inspector_ = nullptr;
    QWidget* sideColumn_ = nullptr;
    SidebarView* sidebar_ = nullptr;
    QWidget* browseBar_ = nullptr;
    QWidget* browseBarLine_ = nullptr;
    QuickSearchField* quickSearch_ = nullptr;
    QToolButton* guideButton_ = nullptr;
    QToolButton* inspectorButton_ = nullptr;
    TabBar* tabBar_ = nullptr;
    PathBar* pathBar_ = nullptr;
    WelcomeView* welcome_ = nullptr;
    FolderMessageView* missing_ = nullptr;
    FolderLoadingView* folderScreen_ = nullptr;
    QLabel* folderText_ = nullptr;
    QWidget* gridScreen_ = nullptr;
    QWidget* viewerScreen_ = nullptr;
    std::optional<std::string> notFound_;
    std::pair<std::int64_t, std::optional<std::string>> loadKey_{-1, std::nullopt};
    std::uint64_t loadGeneration_ = 0;
    std::int64_t loadsFinished_ = 0;
};

}  // namespace corvane
