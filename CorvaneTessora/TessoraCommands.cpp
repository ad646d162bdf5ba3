// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/TessoraCommands.h"

#include "CorvaneAppKit/AppUpdater.h"
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/ShortcutMap.h"
#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/browsing/BrowseModel.h"
#include "CorvaneTessora/browsing/PhotoOrder.h"
#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/cull/DiscardModel.h"
#include "CorvaneTessora/cull/LabelColors.h"
#include "CorvaneTessora/grid/GridController.h"
#include "CorvaneTessora/grid/InspectorModel.h"
#include "CorvaneTessora/grid/ViewerController.h"
#include "CorvaneTessora/stacks/StackModel.h"
#include "CullCore/CullKeys.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace corvane {

namespace {

// A window counts as the main window when its object name starts with "main"; null never does. The
// event filter, closeTab and commandsTargetMain all decide by this test.
bool isMainWindow(const QWidget* window) { return window && window->objectName().startsWith(QLatin1String("main")); }

// A widget that keeps its own undo history of typed text.
bool editsText(const QWidget* widget) {
    // Line edits, text edits, plain text edits and spin boxes. When one of them holds the focus in
    // a window of the main window, Undo and Redo go to that widget rather than to the marks
    // history (see commandsTargetMain).
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

// Parallel to colorIDs: entry i of each names the same label, and the Photo menu pairs them by
// index, so both must keep the same five entries in the same order.
const LabelColor colors[] = {LabelColor::red, LabelColor::yellow, LabelColor::green, LabelColor::blue,
                             LabelColor::purple};
// Identifiers of the colour items. showMarkingKeys looks four of them up by these names; purple
// gets no key there.
const char* const colorIDs[] = {"colorRed", "colorYellow", "colorGreen", "colorBlue", "colorPurple"};

}  // namespace

// The window owns the commands through the QObject parent. Menus are built in the order File,
// Edit, Photo, View, Help. Every item except the Sort By submenu goes through add, which records
// it in actions_ so that update and the key handling can find it by id.
TessoraCommands::TessoraCommands(AppDelegate& app, QMainWindow& window, Hooks hooks)
    : QObject(&window), app_(app), window_(window), hooks_(std::move(hooks)) {
    // Filtering every application event lets this object catch Ctrl with a digit-row key by its
    // physical place, and the Show of a modal sheet (see eventFilter).
    qApp->installEventFilter(this);
    QMenuBar* bar = window_.menuBar();
    TessoraSession& session = app_.session();
    // The coordinator may not exist yet when the menus are built. The lambdas therefore ask for it
    // each time they run and do nothing while it is null.
    auto coordinator = [this] { return app_.existingCoordinator(); };

    QMenu* file = bar->addMenu(tr("File"));
    add(file, "openFolder", tr("Open Folder…"), [this] { hooks_.openFolder(); });
    // Application-wide, so Close Tab also reaches a secondary window that holds the focus;
    // closeTab then closes that window instead of stepping back.
    add(file, "closeTab", tr("Close Tab"), [this] { closeTab(); })->setShortcutContext(Qt::ApplicationShortcut);
    file->addSeparator();
    add(file, "quit", tr("Quit"), [this] { hooks_.quit(); })->setShortcutContext(Qt::ApplicationShortcut);

    QMenu* edit = bar->addMenu(tr("Edit"));
    // Application-wide, so that a dialog's own text fields keep their undo while a dialog without
    // text being edited steps the marks history.
    add(edit, "undo", tr("Undo"), [this] { sendUndo(false); })->setShortcutContext(Qt::ApplicationShortcut);
    add(edit, "redo", tr("Redo"), [this] { sendUndo(true); })->setShortcutContext(Qt::ApplicationShortcut);
    edit->addSeparator();
    add(edit, "advancedSearch", tr("Advanced Search…"), [coordinator] {
        if (LevelCoordinator* c = coordinator()) c->browse().requestFind();
    });
    add(edit, "quickSearch", tr("Quick Search"), [coordinator] {
        if (LevelCoordinator* c = coordinator()) c->browse().requestQuickSearch();
    });
    edit->addSeparator();
    add(edit, "preferences", tr("Preferences…"), [this] { hooks_.openWindow(QStringLiteral("settings")); });

    QMenu* photo = bar->addMenu(tr("Photo"));
    // Builds one handler per mark. The action is captured by value, so each item keeps its own
    // CullAction, and nothing is applied before the cull controller exists.
    auto mark = [this](const CullAction& action) {
        return [this, action] {
            if (CullController* cull = this->cull()) cull->apply(action);
        };
    };
    add(photo, "noStars", tr("No Stars"), mark(CullAction::setStars(0)));
    // The titles are one to five black stars (U+2605). The ids "stars1"…"stars5" must match the
    // ones showMarkingKeys looks up.
    for (int n = 1; n <= 5; ++n)
        add(photo, "stars" + std::to_string(n), QString(n, QChar(0x2605)), mark(CullAction::setStars(n)));
    photo->addSeparator();
    for (std::size_t i = 0; i < std::size(colors); ++i)
        add(photo, colorIDs[i], labelColorName(colors[i]), mark(CullAction::toggleColor(colors[i])));
    photo->addSeparator();
    add(photo, "pick", tr("Pick"), mark(CullAction::setFlag(Flag::pick)));
    add(photo, "reject", tr("Reject"), mark(CullAction::setFlag(Flag::reject)));
    add(photo, "unflag", tr("Unflag"), mark(CullAction::setFlag(Flag::none)));
    // Must run after the marking items are added, because it fetches them through action() and
    // uses the result without a null check.
    showMarkingKeys();
    photo->addSeparator();
    // Turns a LevelCoordinator member function into a menu handler that runs only while a
    // coordinator exists.
    auto stackCommand = [coordinator](void (LevelCoordinator::*command)()) {
        return [coordinator, command] {
            if (LevelCoordinator* c = coordinator()) (c->*command)();
        };
    };
    add(photo, "openStack", tr("Open Stack"), stackCommand(&LevelCoordinator::openStackCommand));
    add(photo, "closeStack", tr("Close Stack"), stackCommand(&LevelCoordinator::closeStackCommand));
    add(photo, "splitStack", tr("Split Stack"), stackCommand(&LevelCoordinator::splitStackCommand));
    add(photo, "removeFromStack", tr("Remove from Stack"), stackCommand(&LevelCoordinator::removeFromStackCommand));
    add(photo, "groupIntoStack", tr("Group into Stack"), stackCommand(&LevelCoordinator::groupIntoStackCommand));
    photo->addSeparator();
    add(photo, "alignTime", tr("Align Time…"), [this] { hooks_.openWindow(QStringLiteral("alignTime")); });
    add(photo, "cameraClocks", tr("Camera Clocks…"), [this] { hooks_.openWindow(QStringLiteral("clocks")); });
    photo->addSeparator();
    add(photo, "moveRejected", tr("Move Rejected Photos…"), [this] { app_.moveRejected(); });
    add(photo, "restoreRejects", tr("Restore Moved Rejects"), [this] { app_.restoreRejects(); });

    QMenu* view = bar->addMenu(tr("View"));
    add(view, "nextTab", tr("Next Tab"), [this] { app_.session().selectAdjacentTab(1); });
    add(view, "previousTab", tr("Previous Tab"), [this] { app_.session().selectAdjacentTab(-1); });
    // Tabs 1 to 8 select by position. "Last Tab" passes 9, which selectTabNumber takes as the last
    // tab whatever the count.
    for (int n = 1; n <= 8; ++n)
        add(view, "tab" + std::to_string(n), tr("Tab %1").arg(n), [this, n] { app_.session().selectTabNumber(n); });
    add(view, "lastTab", tr("Last Tab"), [this] { app_.session().selectTabNumber(9); });
    view->addSeparator();
    add(view, "toggleFilter", tr("Turn Filter Off"), [coordinator] {
        if (LevelCoordinator* c = coordinator()) c->browse().setFilterOn(!c->browse().filterOn());
    });
    add(view, "clearFilter", tr("Clear Filter"), [coordinator] {
        if (LevelCoordinator* c = coordinator()) c->browse().clearFilter();
    });
    // The submenu's own action is named and registered as "sortBy" by hand, since add does not
    // create it; update can then enable it like any other item.
    sortMenu_ = view->addMenu(tr("Sort By"));
    sortMenu_->menuAction()->setObjectName("sortBy");
    actions_["sortBy"] = sortMenu_->menuAction();
    buildSortMenu(sortMenu_);
    // These checkable items get no handler from add (an empty function). Instead they connect to
    // triggered(bool), so the new check state is passed on.
    QAction* subfolders = add(view, "includeSubfolders", tr("Include Subfolders"), {});
    subfolders->setCheckable(true);
    connect(subfolders, &QAction::triggered, this, [this](bool on) { app_.session().setIncludeSubfolders(on); });
    QAction* showStacks = add(view, "showStacks", tr("Show Stacks"), {});
    showStacks->setCheckable(true);
    connect(showStacks, &QAction::triggered, this, [this](bool on) { app_.stacks().setEnabled(on); });
    QAction* showPanoramas = add(view, "showPanoramas", tr("Show Panoramas"), {});
    showPanoramas->setCheckable(true);
    connect(showPanoramas, &QAction::triggered, this, [this](bool on) { app_.stacks().setPanoramas(on); });
    connect(&app_.stacks(), &StackModel::changed, this, &TessoraCommands::update);
    view->addSeparator();
    add(view, "toggleInspector", tr("Hide Inspector"), [this] { app_.inspector().setShown(!app_.inspector().isShown()); });
    connect(&app_.inspector(), &InspectorModel::isShownChanged, this, &TessoraCommands::update);
    view->addSeparator();
    add(view, "largerThumbnails", tr("Larger Thumbnails"), [this] {
        // Steps by thumbnailStep (20) in either direction. The new side goes to setThumbnailSide
        // without any bound applied here.
        if (GridController* grid = this->grid()) grid->setThumbnailSide(grid->thumbnailSide() + thumbnailStep);
    });
    add(view, "smallerThumbnails", tr("Smaller Thumbnails"), [this] {
        if (GridController* grid = this->grid()) grid->setThumbnailSide(grid->thumbnailSide() - thumbnailStep);
    });

    QMenu* help = bar->addMenu(tr("Help"));
    add(help, "guide", tr("Corvane Tessora Guide"), [this] { hooks_.openWindow(QStringLiteral("guide")); });
    add(help, "keyboardShortcuts", tr("Keyboard Shortcuts"), [this] { hooks_.openWindow(QStringLiteral("keys")); });
    help->addSeparator();
    add(help, "reportProblem", tr("Report a Problem…"), [this] { hooks_.openWindow(QStringLiteral("report")); });
    help->addSeparator();
    add(help, "checkForUpdates", tr("Check for Updates…"), [this] {
        if (AppUpdater* updater = app_.updater()) updater->checkForUpdates();
    });
    add(help, "about", tr("About Corvane Tessora"), [this] { hooks_.openWindow(QStringLiteral("about")); });

    // Each menu, Sort By included, re-evaluates its rules just before it opens. The states are
    // therefore current even when no signal announced a change.
    for (QMenu* menu : {file, edit, photo, view, help, sortMenu_})
        connect(menu, &QMenu::aboutToShow, this, &TessoraCommands::update);
    connect(&session, &TessoraSession::tabsChanged, this, &TessoraCommands::update);
    if (AppUpdater* updater = app_.updater()) connect(updater, &AppUpdater::canCheckChanged, this, &TessoraCommands::update);
    connect(&session, &TessoraSession::currentIDChanged, this, &TessoraCommands::update);
    // "Restore Moved Rejects" follows the folders with moves to bring back, also after their tab closed.
    connect(&app_.discards(), &DiscardModel::pendingFoldersChanged, this, &TessoraCommands::update);
    // Follows the coordinator if it exists already. update calls followCoordinator again, so a
    // coordinator built later is picked up at the first update after it appears.
    followCoordinator();
    update();
}

void TessoraCommands::showMarkingKeys() {
    // The marking keys are read by the grid and the viewer from the physical key, so that Shift,
    // Caps Lock and other layouts keep working: a menu shortcut would take them from there. The
    // key is set only so that the menu shows it; bound to the menu itself, which never holds the
    // focus, it never fires.
    const std::pair<const char*, const char*> keys[] = {
        {"noStars", "0"}, {"stars1", "1"},    {"stars2", "2"},      {"stars3", "3"},     {"stars4", "4"}, {"stars5", "5"},
        {"colorRed", "6"}, {"colorYellow", "7"}, {"colorGreen", "8"}, {"colorBlue", "9"}, {"pick", "P"},   {"reject", "X"},
        {"unflag", "U"}};
    // Every id listed here must already be in actions_, since the item is used without a null
    // check. WidgetShortcut binds the key to the menu widget, as the comment above explains.
    for (const auto& [id, key] : keys) {
        QAction* item = action(id);
        item->setShortcutContext(Qt::WidgetShortcut);
        item->setShortcut(QKeySequence(QString::fromLatin1(key)));
    }
}

// Yields a number only for Ctrl without Alt or Meta, with a nonzero native scan code. Shift is
// allowed and the keypad flag is ignored. The scan code is read as an XKB keycode.
std::optional<int> TessoraCommands::tabNumberOfPhysicalKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (!modifiers.testFlag(Qt::ControlModifier) || modifiers.testFlag(Qt::AltModifier) ||
        modifiers.testFlag(Qt::MetaModifier) || event.nativeScanCode() == 0)
        return std::nullopt;
    const PhysicalKey key = CullKeys::physicalKeyFromXkbKeycode(event.nativeScanCode());
    if (key < PhysicalKey::digit1 || key > PhysicalKey::digit9) return std::nullopt;
    // The digit keys are consecutive in PhysicalKey, so digit1 gives 1 and digit9 gives 9.
    const int number = static_cast<int>(key) - static_cast<int>(PhysicalKey::digit1) + 1;
    // Ctrl and the digit itself is the menu shortcut's: it reaches here only when that is disabled.
    if (modifiers == Qt::ControlModifier && event.key() == Qt::Key_0 + number) return std::nullopt;
    return number;
}

bool TessoraCommands::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses while the main window is active are handled; other windows keep their own
    // keys.
    if (event->type() == QEvent::KeyPress && isMainWindow(QApplication::activeWindow())) {
        // Layouts whose digit row types other characters without Shift (AZERTY: Ctrl+& for the key
        // of 1) never match the Ctrl+1…9 shortcuts: the physical key picks the tab, as it rates.
        if (const auto number = tabNumberOfPhysicalKey(static_cast<const QKeyEvent&>(*event))) {
            // 1 to 8 map to "tab1"…"tab8", and 9 maps to "lastTab". For instance, AZERTY Ctrl+& is
            // the physical digit1 and triggers "tab1".
            QAction* item = action(*number <= 8 ? "tab" + std::to_string(*number) : std::string("lastTab"));
            if (item && item->isEnabled()) item->trigger();
            // The key press is consumed even when the item is disabled, so the typed character
            // never reaches the focused widget.
            return true;
        }
    }
    if (event->type() == QEvent::Show) {
        // A modal window of the main window (a sheet such as the camera clocks) blocks the main
        // window's shortcuts, Undo and Redo among them, although such a sheet says that Ctrl+Z
        // undoes: it gets the two keys of its own, on the same history. A message box asks first.
        auto* shown = qobject_cast<QWidget*>(watched);
        // The owner is the window of the shown widget's parent. A top-level window without a
        // parent has no owner and gets no keys.
        const QWidget* owner = shown && shown->parentWidget() ? shown->parentWidget()->window() : nullptr;
        if (shown && shown->isWindow() && shown->isModal() && !qobject_cast<QMessageBox*>(shown) && isMainWindow(owner) &&
            !shown->property("corvaneUndoKeys").toBool()) {
            // The property marks the sheet, so showing the same sheet again adds no second pair of
            // actions.
            shown->setProperty("corvaneUndoKeys", true);
            for (const bool redo : {false, true}) {
                // The actions are children of the sheet and go away with it. Their keys come from
                // the same shortcut map as Edit › Undo and Edit › Redo.
                auto* key = new QAction(shown);
                key->setShortcut(shortcuts::forCommand(redo ? "redo" : "undo"));
                key->setShortcutContext(Qt::WindowShortcut);
                connect(key, &QAction::triggered, this, [this, redo] { sendUndo(redo); });
                shown->addAction(key);
            }
        }
    }
    // Every event is passed on except the tab keys consumed above.
    return QObject::eventFilter(watched, event);
}

// Sets the object name to the id and the key from the shortcut map for that id. It connects the
// handler only when one is given and registers the item in actions_. A repeated id would replace
// the earlier entry in the map.
QAction* TessoraCommands::add(QMenu* menu, const std::string& id, const QString& title, std::function<void()> action) {
    QAction* item = menu->addAction(title);
    item->setObjectName(QString::fromStdString(id));
    item->setShortcut(shortcuts::forCommand(id));
    if (action) connect(item, &QAction::triggered, this, [action = std::move(action)] { action(); });
    actions_[id] = item;
    return item;
}

void TessoraCommands::buildSortMenu(QMenu* menu) {
    // An exclusive group parented to the menu, so only one sort key shows checked; the second
    // group below does the same for the direction.
    auto* keys = new QActionGroup(menu);
    for (PhotoSortKey key : allPhotoSortKeys) {
        // Ids are "sort." followed by the key's raw name; update builds the same string to place
        // the check marks.
        const std::string id = "sort." + std::string(toRaw(key));
        QAction* item = add(menu, id, title(key), [this, key] {
            LevelCoordinator* c = app_.existingCoordinator();
            const auto tab = app_.session().current();
            // Keeps the current direction when only the key changes. With no tab a default
            // PhotoOrder is read, but nothing is set without a coordinator.
            const PhotoOrder order = tab ? tab->order : PhotoOrder{};
            if (c) c->setOrder({key, order.ascending});
            // Calls update at once so the check marks follow the new order.
            update();
        });
        item->setCheckable(true);
        keys->addAction(item);
    }
    menu->addSeparator();
    auto* directions = new QActionGroup(menu);
    for (bool ascending : {true, false}) {
        QAction* item = add(menu, ascending ? "sort.ascending" : "sort.descending",
                            ascending ? tr("Ascending") : tr("Descending"), [this, ascending] {
                                LevelCoordinator* c = app_.existingCoordinator();
                                const auto tab = app_.session().current();
                                const PhotoOrder order = tab ? tab->order : PhotoOrder{};
                                // Mirror of the key items: keeps the current key and changes only
                                // the direction.
                                if (c) c->setOrder({order.key, ascending});
                                update();
                            });
        item->setCheckable(true);
        directions->addAction(item);
    }
}

CullController* TessoraCommands::cull() const {
    // Both return null until the delegate has built its coordinator, so running a command never
    // causes these models to be built.
    return app_.existingCoordinator() ? &app_.cull() : nullptr;
}

GridController* TessoraCommands::grid() const {
    return app_.existingCoordinator() ? &app_.grid() : nullptr;
}

void TessoraCommands::followCoordinator() {
    LevelCoordinator* c = app_.existingCoordinator();
    // Connects once per coordinator. followed_ is a QPointer, so once that coordinator is
    // destroyed it reads null, and a new one is followed at the next update.
    if (!c || followed_ == c) return;
    followed_ = c;
    BrowseModel& browse = c->browse();
    // Filter, query, criteria and name changes re-title Toggle Filter and re-enable Clear Filter
    // through update.
    for (auto signal : {&BrowseModel::filterChanged, &BrowseModel::queryChanged, &BrowseModel::criteriaChanged,
                        &BrowseModel::namesChanged})
        connect(&browse, signal, this, &TessoraCommands::update);
    connect(c, &LevelCoordinator::visibleChanged, this, &TessoraCommands::update);
    connect(&app_.cull(), &CullController::revisionChanged, this, &TessoraCommands::update);
    // The stack items follow the selection and the stacks laid out, so their keys work only where
    // the items are enabled.
    connect(c, &LevelCoordinator::layoutChanged, this, &TessoraCommands::updateStackItems);
    // Selection and viewer changes refresh only the five stack items, through updateStackItems.
    for (auto signal : {&GridController::selectedChanged, &GridController::selectionChanged})
        connect(&app_.grid(), signal, this, &TessoraCommands::updateStackItems);
    connect(&app_.viewer(), &ViewerController::stateChanged, this, &TessoraCommands::updateStackItems);
}

QAction* TessoraCommands::action(const std::string& id) const {
    const auto found = actions_.find(id);
    // Null for an unknown id. Several lines in update use the result directly, so those ids must
    // have been added.
    return found == actions_.end() ? nullptr : found->second;
}

void TessoraCommands::update() {
    // Also picks up a coordinator built since the last call.
    followCoordinator();
    const TessoraSession& session = app_.session();
    const auto tab = session.current();
    const bool open = tab.has_value();
    const std::size_t tabs = session.tabs().size();
    LevelCoordinator* c = app_.existingCoordinator();
    auto enable = [this](const std::string& id, bool on) {
        if (QAction* item = action(id)) item->setEnabled(on);
    };

    enable("advancedSearch", open);
    enable("quickSearch", open);
    enable("cameraClocks", open);
    const StackModel& stacks = app_.stacks();
    // The stack items are refreshed here too, so update alone brings every item in line.
    updateStackItems();
    action("showStacks")->setChecked(stacks.enabled());
    enable("showPanoramas", stacks.enabled());
    action("showPanoramas")->setChecked(stacks.panoramas());
    enable("checkForUpdates", app_.updater() && app_.updater()->canCheck());
    action("toggleInspector")->setText(app_.inspector().isShown() ? tr("Hide Inspector") : tr("Show Inspector"));
    enable("moveRejected", app_.canMoveRejected());
    enable("restoreRejects", app_.canRestoreRejects());
    // Align Time needs an open tab at the grid level and exactly two target photos.
    enable("alignTime", open && tab->level == ViewerLevel::grid && c && c->targetCount() == 2);
    enable("nextTab", tabs >= 2);
    enable("previousTab", tabs >= 2);
    // The tab items are enabled once any tab exists, even past the count. selectTabNumber then
    // selects the current tab again.
    for (int n = 1; n <= 8; ++n) enable("tab" + std::to_string(n), tabs >= 1);
    enable("lastTab", tabs >= 1);

    // With no coordinator the filter counts as on, so the title reads "Turn Filter Off".
    const bool filterOn = c ? c->browse().filterOn() : true;
    action("toggleFilter")->setText(filterOn ? tr("Turn Filter Off") : tr("Turn Filter On"));
    enable("clearFilter", c && c->browse().isNarrowing());
    enable("sortBy", open);
    QAction* subfolders = action("includeSubfolders");
    subfolders->setEnabled(open);
    // Unchecked when no tab is open; otherwise mirrors the tab's own flag.
    subfolders->setChecked(open && tab->includeSubfolders);

    const PhotoOrder order = tab ? tab->order : PhotoOrder{};
    // Without a tab, the default PhotoOrder decides which key and direction show checked.
    for (PhotoSortKey key : allPhotoSortKeys) action("sort." + std::string(toRaw(key)))->setChecked(key == order.key);
    action("sort.ascending")->setChecked(order.ascending);
    action("sort.descending")->setChecked(!order.ascending);
}

void TessoraCommands::updateStackItems() {
    // Each stack command only where it would act on the selection.
    LevelCoordinator* c = app_.existingCoordinator();
    // With no open tab, stacks off or no coordinator, the default-constructed StackCommands
    // decides all five states.
    const bool on = app_.session().current().has_value() && app_.stacks().enabled() && c;
    const auto applies = on ? c->applicableStackCommands() : LevelCoordinator::StackCommands{};
    const std::pair<const char*, bool> items[] = {{"openStack", applies.open},
                                                  {"closeStack", applies.close},
                                                  {"splitStack", applies.split},
                                                  {"removeFromStack", applies.remove},
                                                  {"groupIntoStack", applies.group}};
    for (const auto& [id, enabled] : items)
        if (QAction* item = action(id)) item->setEnabled(enabled);
}

// Example: the main window gives true. Preferences, whose parent's window is the main window,
// gives false with a line edit focused and true with a button focused. A window without a parent
// gives false.
bool TessoraCommands::commandsTargetMain(const QWidget* keyWindow, const QWidget* focus) {
    if (!keyWindow) return false;
    if (isMainWindow(keyWindow)) return true;
    // The main window's sheets and its own windows (Preferences) tell that Ctrl+Z undoes a clock
    // change or a reset made there: the one history, unless text is being edited.
    const QWidget* parent = keyWindow->parentWidget() ? keyWindow->parentWidget()->window() : nullptr;
    if (isMainWindow(parent)) return !editsText(focus);
    return false;
}

void TessoraCommands::sendUndo(bool redo) {
    // On the marks history path nothing happens without a coordinator, but the function still
    // returns, so no widget gets the undo.
    if (commandsTargetMain(QApplication::activeWindow(), QApplication::focusWidget())) {
        if (CullController* cull = this->cull()) redo ? cull->redo() : cull->undo();
        return;
    }
    // Anywhere else the widget with the focus undoes its own edits.
    QWidget* focus = QApplication::focusWidget();
    const char* method = redo ? "redo" : "undo";
    // Any focused widget whose meta-object has an undo() or redo() method, such as QLineEdit or
    // QTextEdit, gets the call directly.
    if (focus && focus->metaObject()->indexOfMethod(redo ? "redo()" : "undo()") >= 0)
        QMetaObject::invokeMethod(focus, method, Qt::DirectConnection);
}

void TessoraCommands::closeTab() {
    QWidget* key = QApplication::activeWindow();
    // In the main window, Close Tab steps back through the closeMain hook; any other active window
    // is simply closed.
    if (!key) return;
    if (isMainWindow(key)) {
        hooks_.closeMain();
        return;
    }
    key->close();
}

}  // namespace corvane
