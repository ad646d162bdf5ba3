// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/MainWindow.h"
#include "CorvaneTessora/ShortcutMap.h"
#include "CorvaneTessora/TessoraCommands.h"
#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/stacks/StackModel.h"
#include "platform/Files.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "testsupport/QtApplication.h"
#include "testsupport/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <tuple>

namespace corvane {
namespace {

struct Fixture {
    Fixture() : app((testing::application(), main), platform::Settings::inMemory()), window(app) {}
    QAction* item(const std::string& id) {
        QAction* found = window.commands().action(id);
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    std::string folder(const std::string& name) {
        const std::string path = dir.path() + "/" + name;
        platform::Files::createDirectories(path);
        return path;
    }
    testing::TempDir dir;
    platform::ManualDispatcher main;
    AppDelegate app;
    MainWindow window;
};

TEST(ShortcutMap, EveryKeyIsUniqueBelongsToAMenuCommandAndLeavesTheDesktopKeysAlone) {
    Fixture f;
    std::set<QString> seen;
    for (const auto& entry : shortcuts::all()) {
        const QString keys = entry.keys.toString();
        EXPECT_TRUE(seen.insert(keys).second) << keys.toStdString();
        QAction* action = f.item(std::string(entry.command));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->shortcut(), entry.keys) << entry.command;
        const auto combined = entry.keys[0];
        EXPECT_FALSE(combined.keyboardModifiers() & Qt::MetaModifier) << entry.command;
        if ((combined.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier)) ==
            (Qt::ControlModifier | Qt::AltModifier)) {
            EXPECT_NE(combined.key(), Qt::Key_T) << entry.command;
            for (Qt::Key arrow : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
                EXPECT_NE(combined.key(), arrow) << entry.command;
        }
    }
    EXPECT_EQ(shortcuts::forCommand("quit"), QKeySequence(QStringLiteral("Ctrl+Q")));
    EXPECT_EQ(shortcuts::forCommand("preferences"), QKeySequence(QStringLiteral("Ctrl+,")));
    EXPECT_EQ(shortcuts::forCommand("cameraClocks"), QKeySequence(QStringLiteral("Ctrl+Shift+T")));
    EXPECT_TRUE(shortcuts::forCommand("noStars").isEmpty());
}

TEST(TessoraCommands, MenusHoldTheirItemsInOrderWithTheOtherPlatformsApplicationItemsMoved) {
    Fixture f;
    QStringList titles;
    for (QAction* menu : f.window.menuBar()->actions()) titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"File", "Edit", "Photo", "View", "Help"}));
    auto menuOf = [&](const std::string& id) { return f.item(id)->associatedObjects().value(0); };
    EXPECT_EQ(menuOf("quit"), menuOf("openFolder"));
    EXPECT_EQ(menuOf("preferences"), menuOf("undo"));
    EXPECT_EQ(menuOf("about"), menuOf("reportProblem"));
    EXPECT_EQ(menuOf("checkForUpdates"), menuOf("reportProblem"));
    EXPECT_EQ(f.item("stars3")->text(), QString::fromUtf8("★★★"));
    EXPECT_EQ(f.item("colorPurple")->text(), QStringLiteral("Purple"));
    // The Photo menu shows the single marking keys; bound to the menu, they never fire from there.
    for (const auto& [id, key] : {std::pair{"noStars", "0"}, {"stars3", "3"}, {"colorBlue", "9"}, {"pick", "P"},
                                  {"reject", "X"}, {"unflag", "U"}}) {
        EXPECT_EQ(f.item(id)->shortcut(), QKeySequence(QString::fromLatin1(key))) << id;
        EXPECT_EQ(f.item(id)->shortcutContext(), Qt::WidgetShortcut) << id;
    }
    EXPECT_TRUE(f.item("colorPurple")->shortcut().isEmpty());
    EXPECT_EQ(f.item("tab4")->text(), QStringLiteral("Tab 4"));
    EXPECT_EQ(f.item("sort.name")->text(), QStringLiteral("File Name"));
}

TEST(TessoraCommands, WithoutATabOnlyTheAlwaysItemsAreEnabled) {
    Fixture f;
    for (const char* id : {"openFolder", "closeTab", "undo", "redo", "noStars", "stars5", "colorRed", "pick",
                           "toggleFilter", "largerThumbnails", "smallerThumbnails", "reportProblem", "about", "quit",
                           "showStacks", "showPanoramas"})
        EXPECT_TRUE(f.item(id)->isEnabled()) << id;
    for (const char* id : {"advancedSearch", "quickSearch", "nextTab", "previousTab", "tab1", "lastTab", "sortBy",
                           "includeSubfolders", "alignTime", "openStack", "closeStack", "splitStack", "removeFromStack",
                           "groupIntoStack",
                           "clearFilter", "moveRejected", "restoreRejects", "checkForUpdates"})
        EXPECT_FALSE(f.item(id)->isEnabled()) << id;
    EXPECT_FALSE(f.item("includeSubfolders")->isChecked());
    EXPECT_EQ(f.item("toggleFilter")->text(), QStringLiteral("Turn Filter Off"));
    // With no tab the sort items show capture time, ascending.
    EXPECT_TRUE(f.item("sort.captureTime")->isChecked());
    EXPECT_TRUE(f.item("sort.ascending")->isChecked());
}

// The five stack items need a tab, stacks on and a selection they act on (the window's tests
// cover the selection); Show Panoramas needs stacks on. The two check items show and set the stack
// model's switches.
TEST(TessoraCommands, StackItemsFollowTheStackSwitches) {
    Fixture f;
    f.app.session().open(f.folder("shoot"));
    const char* const commands[] = {"openStack", "closeStack", "splitStack", "removeFromStack", "groupIntoStack"};
    for (const char* id : commands) EXPECT_FALSE(f.item(id)->isEnabled()) << id;  // an empty folder
    EXPECT_TRUE(f.item("showStacks")->isChecked());
    EXPECT_TRUE(f.item("showPanoramas")->isChecked());

    f.item("showPanoramas")->trigger();
    EXPECT_FALSE(f.app.stacks().panoramas());
    f.item("showStacks")->trigger();
    EXPECT_FALSE(f.app.stacks().enabled());
    EXPECT_FALSE(f.app.settings().boolean("stacksShown").value_or(true));
    for (const char* id : commands) EXPECT_FALSE(f.item(id)->isEnabled()) << id;
    EXPECT_FALSE(f.item("showPanoramas")->isEnabled());
    EXPECT_FALSE(f.item("showPanoramas")->isChecked());
    f.app.stacks().setEnabled(true);  // from elsewhere (the Settings window): the menu follows
    EXPECT_TRUE(f.item("showStacks")->isChecked());
    EXPECT_TRUE(f.item("showPanoramas")->isEnabled());
    EXPECT_EQ(shortcuts::forCommand("groupIntoStack"), QKeySequence(QStringLiteral("Ctrl+G")));
    EXPECT_EQ(shortcuts::forCommand("splitStack"), QKeySequence(QStringLiteral("Ctrl+Shift+G")));
}

TEST(TessoraCommands, TabItemsSelectByNumberLastAndWrapAround) {
    Fixture f;
    const std::string one = f.folder("one"), two = f.folder("two"), three = f.folder("three");
    f.app.session().open(one);
    EXPECT_FALSE(f.item("nextTab")->isEnabled());
    EXPECT_TRUE(f.item("tab1")->isEnabled());
    EXPECT_TRUE(f.item("includeSubfolders")->isEnabled());
    f.app.session().open(two);
    f.app.session().open(three);
    auto currentFolder = [&] { return f.app.session().current()->folder; };
    ASSERT_EQ(currentFolder(), three);
    EXPECT_TRUE(f.item("nextTab")->isEnabled());
    f.item("nextTab")->trigger();
    EXPECT_EQ(currentFolder(), one);
    f.item("previousTab")->trigger();
    EXPECT_EQ(currentFolder(), three);
    f.item("tab2")->trigger();
    EXPECT_EQ(currentFolder(), two);
    EXPECT_TRUE(f.item("tab5")->isEnabled());
    f.item("tab5")->trigger();
    EXPECT_EQ(currentFolder(), two);
    f.item("lastTab")->trigger();
    EXPECT_EQ(currentFolder(), three);

    f.item("includeSubfolders")->trigger();
    EXPECT_TRUE(f.app.session().current()->includeSubfolders);
    EXPECT_TRUE(f.item("includeSubfolders")->isChecked());
}

TEST(TessoraCommands, UndoGoesToTheMarksFromTheMainWindowAndToTextBeingEditedInItsDialogs) {
    Fixture f;
    QLineEdit quickSearch(&f.window);
    EXPECT_FALSE(TessoraCommands::commandsTargetMain(nullptr, nullptr));
    // In the main window the focus is not looked at, even while typing in the quick search.
    EXPECT_TRUE(TessoraCommands::commandsTargetMain(&f.window, &quickSearch));
    QDialog sheet(&f.window);
    auto* field = new QLineEdit(&sheet);
    auto* button = new QPushButton(&sheet);
    EXPECT_TRUE(TessoraCommands::commandsTargetMain(&sheet, nullptr));
    EXPECT_TRUE(TessoraCommands::commandsTargetMain(&sheet, button));
    EXPECT_FALSE(TessoraCommands::commandsTargetMain(&sheet, field));
    QWidget settings;
    settings.setObjectName("settings");
    EXPECT_FALSE(TessoraCommands::commandsTargetMain(&settings, nullptr));
    QDialog stray;  // a dialog of no window is not a sheet of the main window
    EXPECT_FALSE(TessoraCommands::commandsTargetMain(&stray, nullptr));
    // The main window's own windows (Preferences, where a camera-body reset says Ctrl+Z undoes).
    QWidget preferences(&f.window, Qt::Window);
    auto* delay = new QLineEdit(&preferences);
    EXPECT_TRUE(TessoraCommands::commandsTargetMain(&preferences, nullptr));
    EXPECT_FALSE(TessoraCommands::commandsTargetMain(&preferences, delay));
}

// A modal sheet blocks the main window's shortcuts, Undo and Redo among them: such a sheet (the
// camera clocks say "Ctrl+Z undoes") gets the two keys of its own; a question does not.
TEST(TessoraCommands, ModalSheetsOfTheMainWindowKeepUndoAndRedo) {
    Fixture f;
    f.window.show();
    auto keysOf = [](const QWidget& window) {
        std::set<QString> keys;
        for (const QAction* action : window.actions()) keys.insert(action->shortcut().toString());
        return keys;
    };
    QDialog sheet(&f.window);
    sheet.open();
    EXPECT_EQ(keysOf(sheet), (std::set<QString>{QStringLiteral("Ctrl+Z"), QStringLiteral("Ctrl+Shift+Z")}));
    sheet.close();
    sheet.open();  // shown again: still one pair
    EXPECT_EQ(sheet.actions().size(), 2);
    QMessageBox question(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"), QMessageBox::Ok, &f.window);
    question.open();
    EXPECT_TRUE(keysOf(question).empty());
    QDialog modeless(&f.window);
    modeless.show();  // not blocking: the menu's own keys already serve it
    EXPECT_TRUE(keysOf(modeless).empty());
}

// The key of the digit row picks the tab by its place, so that a layout whose digit row types
// other characters (AZERTY: & é " ' ( - è _ ç) still switches tabs with Ctrl.
TEST(TessoraCommands, CtrlWithADigitRowKeyPicksTheTabByPlace) {
    auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers, quint32 xkbKeycode) {
        return QKeyEvent(QEvent::KeyPress, key, modifiers, xkbKeycode, 0, 0);
    };
    struct Row {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        quint32 xkb;  // evdev code + 8: the digit row's 1 is 10, its 9 is 18
        std::optional<int> tab;
    };
    const Row rows[] = {
        {Qt::Key_Ampersand, Qt::ControlModifier, 10, 1},                  // AZERTY 1
        {Qt::Key_Eacute, Qt::ControlModifier, 11, 2},                     // AZERTY 2
        {Qt::Key_Ccedilla, Qt::ControlModifier, 18, 9},                   // AZERTY 9: the last tab
        {Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier, 10, 1},      // AZERTY Ctrl+Shift+1
        {Qt::Key_1, Qt::ControlModifier, 10, std::nullopt},               // the menu shortcut's own
        {Qt::Key_Ampersand, Qt::NoModifier, 10, std::nullopt},            // no Ctrl: a rating key
        {Qt::Key_Ampersand, Qt::ControlModifier | Qt::AltModifier, 10, std::nullopt},
        {Qt::Key_0, Qt::ControlModifier, 19, std::nullopt},               // 0 picks no tab
        {Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier, 87, std::nullopt},  // the keypad's 1
        {Qt::Key_Ampersand, Qt::ControlModifier, 0, std::nullopt},        // no physical key known
    };
    for (const Row& row : rows) {
        const QKeyEvent event = press(row.key, row.modifiers, row.xkb);
        EXPECT_EQ(TessoraCommands::tabNumberOfPhysicalKey(event), row.tab) << row.xkb << " " << int(row.modifiers);
    }

    Fixture f;
    const std::string one = f.folder("one"), two = f.folder("two"), three = f.folder("three");
    for (const auto& folder : {one, two, three}) f.app.session().open(folder);
    f.window.show();
    QApplication::setActiveWindow(&f.window);
    if (QApplication::activeWindow() != &f.window) GTEST_SKIP() << "the window could not be made active here";
    for (const auto& [xkb, key, folder] : {std::tuple{10u, Qt::Key_Ampersand, one}, std::tuple{11u, Qt::Key_Eacute, two},
                                           std::tuple{18u, Qt::Key_Ccedilla, three}}) {
        QKeyEvent event = press(key, Qt::ControlModifier, xkb);
        QApplication::sendEvent(&f.window, &event);
        EXPECT_EQ(f.app.session().current()->folder, folder) << xkb;
    }
}

}  // namespace
}  // namespace corvane
