// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/cull/PhotoContextMenu.h"

#include "CorvaneTessora/cull/ClosureMenuItem.h"
#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/cull/tests/CullFakes.h"
#include "CullCore/CullStore.h"
#include "platform/Settings.h"
#include "testsupport/QtApplication.h"

#include <gtest/gtest.h>

#include <QAction>

using namespace corvane;
using corvane::testing::ClockDispatcher;
using corvane::testing::FakeGrid;
using corvane::testing::FakeViewer;

namespace {

// Seven photos, /shoot/A.ARW to G.ARW, with the first selected, and a controller that always sees
// the grid level. The controller is held by pointer so that a test can destroy it while a menu it
// built stays open.
class PhotoContextMenuTest : public ::testing::Test {
protected:
    PhotoContextMenuTest() {
        corvane::testing::application();
        for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) files.push_back(std::string("/shoot/") + name + ".ARW");
        grid.show(files, {0});
        controller = std::make_unique<CullController>(
            store, [] { return ViewerLevel::grid; }, grid, viewer, platform::Settings::inMemory(), main);
    }

    // The titles, "-" for a separator.
    static std::vector<std::string> titles(const QMenu& menu) {
        std::vector<std::string> out;
        for (const QAction* action : menu.actions())
            out.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        return out;
    }
    // Returns the first action whose text equals the UTF-8 title, or nullptr; callers use the
    // result without a check, so the title must be in the menu.
    static QAction* item(const QMenu& menu, const char* title) {
        for (QAction* action : menu.actions())
            if (action->text() == QString::fromUtf8(title)) return action;
        return nullptr;
    }

    std::vector<std::string> files;
    CullStore store;
    FakeGrid grid;
    FakeViewer viewer;
    ClockDispatcher main;
    std::unique_ptr<CullController> controller;
};

// The block every menu starts with: six star rows from none to five, the five label colours, then
// the three flags, with separators between the groups.
const std::vector<std::string> markRows = {"No Stars", "★", "★★", "★★★", "★★★★", "★★★★★", "-",
                                           "Red", "Yellow", "Green", "Blue", "Purple", "-",
                                           "Pick", "Reject", "Unflag"};

}  // namespace

// With one target the menu holds the mark rows only, even though alignTime is set. No item carries
// a shortcut, every non-separator is a ClosureMenuItem, and the colour rows carry an icon.
TEST_F(PhotoContextMenuTest, OnePhotoGetsTheMarkRowsOnly) {
    controller->alignTime = [] {};
    const std::unique_ptr<QMenu> menu = grid.contextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(titles(*menu), markRows);
    for (QAction* action : menu->actions()) {
        EXPECT_TRUE(action->shortcut().isEmpty());
        if (!action->isSeparator()) {
            EXPECT_NE(dynamic_cast<ClosureMenuItem*>(action), nullptr);
        }
    }
    EXPECT_FALSE(item(*menu, "Blue")->icon().isNull());
}

TEST_F(PhotoContextMenuTest, TwoTargetsBeforeExpansionOfferAlignTimeWhileMarksReachTheWholeStack) {
    int aligned = 0;
    controller->alignTime = [&] { ++aligned; };
    // A closed stack shown by its cover A stands for A to E; F is a photo of its own.
    controller->expandTargets = [this](const std::vector<std::string>& targets) {
        std::vector<std::string> out;
        for (const std::string& t : targets) {
            if (t == files[0]) out.insert(out.end(), files.begin(), files.begin() + 5);
            else out.push_back(t);
        }
        return out;
    };
    int stackItemRuns = 0;
    controller->stackMenuItems = [&] {
        std::vector<std::unique_ptr<QAction>> items;
        items.push_back(std::make_unique<ClosureMenuItem>(QStringLiteral("Open Stack"), [&] { ++stackItemRuns; }));
        return items;
    };
    grid.show(files, {0, 5});
    // The viewer's menu gives the same rows as the grid's for the same targets.
    const std::unique_ptr<QMenu> menu = viewer.contextMenu();
    std::vector<std::string> expected = markRows;
    // Two or more targets add a separator and Align Time, then a separator and the stack items.
    expected.insert(expected.end(), {"-", "Align Time…", "-", "Open Stack"});
    EXPECT_EQ(titles(*menu), expected);

    item(*menu, "★★★")->trigger();
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(store.marks(files[i]).stars, 3) << i;
    EXPECT_EQ(store.marks(files[6]).stars, 0);
    item(*menu, "Align Time…")->trigger();
    EXPECT_EQ(aligned, 1);
    item(*menu, "Open Stack")->trigger();
    EXPECT_EQ(stackItemRuns, 1);
    EXPECT_EQ(grid.selected(), 0);  // the menu never advances

    // Without stack items: no trailing separator.
    controller->stackMenuItems = [] { return std::vector<std::unique_ptr<QAction>>{}; };
    // With no stack items the trailing separator goes too, so dropping the last two titles leaves
    // Align Time last.
    expected.resize(expected.size() - 2);
    EXPECT_EQ(titles(*grid.contextMenu()), expected);
}

// B starts green and A does not; the first Green makes both green rather than flipping each one,
// and the second clears both.
TEST_F(PhotoContextMenuTest, AColourRowTogglesOverAllTargets) {
    store.apply(CullAction::toggleColor(LabelColor::green), {files[1]});
    grid.show(files, {0, 1});
    const std::unique_ptr<QMenu> menu = grid.contextMenu();
    item(*menu, "Green")->trigger();
    EXPECT_EQ(store.marks(files[0]).color, LabelColor::green);
    EXPECT_EQ(store.marks(files[1]).color, LabelColor::green);
    item(*menu, "Green")->trigger();
    EXPECT_EQ(store.marks(files[0]).color, std::nullopt);
    EXPECT_EQ(store.marks(files[1]).color, std::nullopt);
    item(*menu, "Reject")->trigger();
    EXPECT_EQ(store.marks(files[1]).flag, Flag::reject);
}

// Destroying the controller while its menu is open makes the menu's items inert, so A keeps its
// empty Marks.
TEST_F(PhotoContextMenuTest, ItemsOfAnOpenMenuDoNothingOnceTheControllerIsGone) {
    const std::unique_ptr<QMenu> menu = grid.contextMenu();
    controller.reset();
    item(*menu, "★★★★★")->trigger();
    EXPECT_EQ(store.marks(files[0]), Marks());
}
