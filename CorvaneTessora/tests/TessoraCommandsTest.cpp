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
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <set>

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

// The five stack items need a tab and stacks on; Show Panoramas needs stacks on. The two check items
// show and set the stack model's switches.
TEST(TessoraCommands, StackItemsFollowTheStackSwitches) {
    Fixture f;
    f.app.session().open(f.folder("shoot"));
    const char* const commands[] = {"openStack", "closeStack", "splitStack", "removeFromStack", "groupIntoStack"};
    for (const char* id : commands) EXPECT_TRUE(f.item(id)->isEnabled()) << id;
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
}

}  // namespace
}  // namespace corvane
