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
class QVBoxLayout;

namespace corvane {

class AdvancedSearchView;
class AppDelegate;
class InspectorView;
class LevelCoordinator;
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
    // Raises the window and gives it the keyboard (a second launch asked for it).
    void bringForward();
    // The Quit command: the delegate's quit path, which ends the event loop once nothing is owed.
    void quit();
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
    // The menu bar's commands.
    TessoraCommands& commands() const { return *commands_; }
    // The inspector column, once the grid and the viewer exist.
    InspectorView* inspector() const { return inspector_; }
    // The advanced search sheet while it is open.
    AdvancedSearchView* advancedSearch() const;

protected:
    void showEvent(QShowEvent* event) override;
    // Closing the main window quits, through the same quit path.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildScreens();
    void rebuildWelcome();
    void updateScreen();
    // Builds the grid and viewer screens once the models exist.
    void ensureScreens();
    // The quick search and the filter bar, and the reactions to the browse state.
    void addBrowseBar(LevelCoordinator& coordinator);
    // The inspector column beside the grid and the viewer, following the active photo.
    void addInspector(LevelCoordinator& coordinator);
    void followActivePhoto();
    // Loads the current tab's folder when the pair (open counter, current tab) changed.
    void loadKeyChanged();

    AppDelegate& app_;
    TessoraCommands* commands_ = nullptr;
    QPointer<ReportProblemView> report_;
    QPointer<QWidget> settings_;
    QPointer<AdvancedSearchView> advancedSearch_;
    bool appeared_ = false;
    QStackedWidget* screens_ = nullptr;
    QSplitter* body_ = nullptr;
    InspectorView* inspector_ = nullptr;
    QWidget* welcome_ = nullptr;
    QVBoxLayout* welcomeLayout_ = nullptr;
    QWidget* recent_ = nullptr;
    QWidget* missing_ = nullptr;
    QLabel* missingText_ = nullptr;
    QWidget* folderScreen_ = nullptr;
    QLabel* folderText_ = nullptr;
    QWidget* gridScreen_ = nullptr;
    QWidget* viewerScreen_ = nullptr;
    std::optional<std::string> notFound_;
    std::pair<std::int64_t, std::optional<std::string>> loadKey_{-1, std::nullopt};
    std::uint64_t loadGeneration_ = 0;
    std::int64_t loadsFinished_ = 0;
};

}  // namespace corvane
