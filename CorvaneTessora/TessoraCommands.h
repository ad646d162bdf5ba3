// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>

class QAction;
class QKeyEvent;
class QMainWindow;
class QMenu;
class QWidget;

namespace corvane {

class AppDelegate;
class CullController;
class GridController;

// The menu bar of the main window: File, Edit, Photo, View and Help with every command, their keys
// (from the one shortcut map), enabling rules and changing titles. The commands keep no state of
// their own: every rule is read again from the models when a menu opens and when the tabs or the
// browse state change. Main thread only.
class TessoraCommands final : public QObject {
    Q_OBJECT
public:
    // What the window does for commands that show its own screens and windows.
    struct Hooks {
        std::function<void()> openFolder = [] {};
        // Close Tab in the main window: one step back; the window closes when no tab was open.
        std::function<void()> closeMain = [] {};
        std::function<void()> quit = [] {};
        // Opens a window by identifier ("report", "guide", "keys", "settings", "about").
        std::function<void(const QString& id)> openWindow = [](const QString&) {};
    };

    TessoraCommands(AppDelegate& app, QMainWindow& window, Hooks hooks);

    // Follows the browse state of the coordinator once the delegate has built it.
    void followCoordinator();

    // The sort items (View › Sort By), shared with the toolbar's sort control.
    QMenu* sortMenu() const { return sortMenu_; }
    // The action of a command by identifier (its object name); nullptr when unknown.
    QAction* action(const std::string& id) const;
    // Evaluates every enabling rule, changing title and check mark again.
    void update();
    // The five stack items alone, which follow every change of the selection.
    void updateStackItems();

    // Whether Undo and Redo act on the marks history: in the main window always, in a dialog or
    // window of the main window unless text is being edited there, nowhere else.
    static bool commandsTargetMain(const QWidget* keyWindow, const QWidget* focus);
    void sendUndo(bool redo);
    void closeTab();

    static constexpr double thumbnailStep = 20;

    // The tab (1–8, 9 the last) that Ctrl with a key of the digit row asks for, by the key's place
    // rather than the character it types; none for other keys, and for the plain Ctrl+digit that
    // the menu shortcut takes.
    static std::optional<int> tabNumberOfPhysicalKey(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* add(QMenu* menu, const std::string& id, const QString& title, std::function<void()> action);
    void buildSortMenu(QMenu* menu);
    // Shows the single marking keys beside their items of the Photo menu.
    void showMarkingKeys();
    // The window's models once the delegate has built them (they are never built for a command).
    CullController* cull() const;
    GridController* grid() const;

    AppDelegate& app_;
    QMainWindow& window_;
    Hooks hooks_;
    QPointer<QObject> followed_;
    std::map<std::string, QAction*> actions_;
    QMenu* sortMenu_ = nullptr;
};

}  // namespace corvane
