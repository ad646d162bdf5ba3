// SPDX-License-Identifier: LicenseRef-Proprietary
// The coordinator with a stack model: closed stacks laid out as one cell, opened and closed in
// place from the grid and the viewer, badges, marking targets, and the five stack commands.
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/browsing/BrowseModel.h"
#include "CorvaneTessora/browsing/SearchIndex.h"
#include "CorvaneTessora/stacks/StackModel.h"
#include "CorvaneTessora/tests/LevelFakes.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "platform/TaskPool.h"
#include "sequences/SiblingGroups.h"
#include "testsupport/QtApplication.h"

#include <gtest/gtest.h>

#include <QAction>

using namespace corvane;
using namespace corvane::testing;

namespace {

using Files = std::vector<std::string>;

PhotoStack stackOf(SequenceKind kind, PhotoStack::Origin origin, const Files& frames, const Files& folder,
                   const std::string& cover) {
    PhotoStack s;
    s.kind = kind;
    s.origin = origin;
    s.frames = frames;
    const auto groups = siblingGroups(folder);
    for (const auto& frame : frames) {
        const auto group = groups.find(frame);
        if (group == groups.end()) s.members.push_back(frame);
        else s.members.insert(s.members.end(), group->second.begin(), group->second.end());
    }
    s.cover = cover;
    return s;
}

// A folder of eight RAW files and one JPEG twin: a certain bracket P2–P4, a probable panorama P6–P7
// whose P6 has a JPEG twin, and singles. The "analysis" finds exactly these two stacks.
struct CoordinatorStacks : ::testing::Test, CoordinatorParts {
    platform::TaskPool pool{"coordinator stacks", 1};
    Files files = {"/shoot/P1.NEF", "/shoot/P2.NEF", "/shoot/P3.NEF", "/shoot/P4.NEF", "/shoot/P5.NEF",
                   "/shoot/P6.JPG", "/shoot/P6.NEF", "/shoot/P7.NEF", "/shoot/P8.NEF"};
    int analyses = 0;
    StackModel stacks{settings,
                      std::nullopt,
                      nullptr,
                      [](const Files&) { return std::shared_ptr<SceneComparing>(); },
                      main,
                      &pool,
                      [this](const std::vector<StackEntry>&, const CameraBodies&, const StackAnalysis::TagReader&,
                             const Files& all, const StackAnalysis::SceneSource&, const std::shared_ptr<StackMemo>&) {
                          ++analyses;
                          return std::vector<PhotoStack>{
                              stackOf(SequenceKind::hdr, PhotoStack::Origin::certain,
                                      {"/shoot/P2.NEF", "/shoot/P3.NEF", "/shoot/P4.NEF"}, all, "/shoot/P3.NEF"),
                              stackOf(SequenceKind::panorama, PhotoStack::Origin::probable, {"/shoot/P6.NEF", "/shoot/P7.NEF"}, all,
                                      "/shoot/P6.NEF")};
                      }};
    LevelCoordinator coordinator{session, viewer, grid, index, browse};
    std::map<std::string, Marks> marks;

    void SetUp() override {
        application();
        coordinator.marks = [this](const std::string& file) { return marks.count(file) ? marks[file] : Marks{}; };
        coordinator.attachStacks(stacks);
        session.open("/shoot");
        session.updateOrder(PhotoOrder{PhotoSortKey::name, true});
        coordinator.show(PhotoFolder{"/shoot", files, 0, {}});
        // Stacks need the details of the whole folder; the analysis starts once the index has them.
        ASSERT_TRUE(main.runUntil([&] { return stacks.complete() && !stacks.analyzing(); }));
    }
    std::vector<std::string> badges() const {
        std::vector<std::string> out;
        for (const auto& file : coordinator.visible()->files) {
            const auto badge = coordinator.stackBadge(file);
            out.push_back(badge ? badge->first + (badge->second ? " [closed]" : "") : "");
        }
        return out;
    }
    void selectFiles(const Files& chosen) {
        grid.selection_.clear();
        for (const auto& file : chosen) {
            const auto at = std::find(grid.files_.begin(), grid.files_.end(), file);
            ASSERT_NE(at, grid.files_.end()) << file;
            grid.selection_.insert(at - grid.files_.begin());
        }
        grid.selected_ = *grid.selection_.begin();
    }
    std::vector<QString> menuTitles() {
        std::vector<QString> titles;
        for (const auto& item : coordinator.stackMenuItems()) titles.push_back(item->text());
        return titles;
    }
};

TEST_F(CoordinatorStacks, ClosedStacksAreOneCellAndOpenInPlaceFromTheGridAndTheViewer) {
    EXPECT_EQ(analyses, 1);
    EXPECT_EQ(coordinator.visible()->files,
              (Files{"/shoot/P1.NEF", "/shoot/P3.NEF", "/shoot/P5.NEF", "/shoot/P6.NEF", "/shoot/P8.NEF"}));
    EXPECT_EQ(coordinator.fullIndexes(), (std::vector<std::int64_t>{0, 2, 4, 6, 8}));
    EXPECT_EQ(badges(), (std::vector<std::string>{"", "HDR · 3 [closed]", "", "PANO · 2 · probable [closed]", ""}));
    // The grid draws what the coordinator tells.
    EXPECT_EQ(grid.callbacks.stackCell("/shoot/P3.NEF"), std::make_optional(StackBadge{"HDR · 3", true, "HDR · 3"}));
    // A probable stack has a shorter label for narrow cells that still says so.
    EXPECT_EQ(grid.callbacks.stackCell("/shoot/P6.NEF"),
              std::make_optional(StackBadge{"PANO · 2 · probable", true, "PANO · 2?"}));

    // Return on a plain photo is the grid's; on a closed stack it opens the stack where it is,
    // the file that stood for it staying current.
    EXPECT_FALSE(grid.callbacks.onEnter(0));
    grid.select(3);
    ASSERT_TRUE(grid.callbacks.onEnter(3));
    EXPECT_EQ(coordinator.visible()->files, (Files{"/shoot/P1.NEF", "/shoot/P3.NEF", "/shoot/P5.NEF", "/shoot/P6.NEF",
                                                   "/shoot/P6.JPG", "/shoot/P7.NEF", "/shoot/P8.NEF"}));
    EXPECT_EQ(coordinator.currentFile(), "/shoot/P6.NEF");
    // A RAW and its JPEG twin carry the same frame number.
    EXPECT_EQ(badges(), (std::vector<std::string>{"", "HDR · 3 [closed]", "", "PANO 1/2", "PANO 1/2", "PANO 2/2", ""}));

    // Escape on a plain photo or a closed stack does nothing; on a frame of the open one it closes
    // it, and the current photo moves to the stack's cell.
    grid.select(1);
    grid.callbacks.onEscape();
    EXPECT_EQ(coordinator.visible()->files.size(), 7u);
    grid.select(5);  // P7, the second frame
    grid.callbacks.onEscape();
    EXPECT_EQ(coordinator.visible()->files.size(), 5u);
    EXPECT_EQ(coordinator.currentFile(), "/shoot/P6.NEF");

    // In the viewer: Return opens the stack on screen, the path bar's label follows, Escape at fit
    // size closes it and stays in the viewer, a second Escape goes back to the grid.
    grid.callbacks.onOpen(1);
    ASSERT_EQ(session.current()->level, ViewerLevel::photo);
    EXPECT_EQ(coordinator.currentStackBadge(), "HDR · 3");
    viewer.callbacks.onEnter();
    EXPECT_EQ(viewer.files_[std::size_t(viewer.index_)], "/shoot/P3.NEF");
    EXPECT_EQ(coordinator.currentStackBadge(), "HDR 2/3");
    EXPECT_EQ(viewer.callbacks.stackLabel("/shoot/P4.NEF"), "HDR 3/3");
    viewer.escape();
    EXPECT_EQ(session.current()->level, ViewerLevel::photo);
    EXPECT_EQ(viewer.files_.size(), 5u);
    viewer.escape();
    EXPECT_EQ(session.current()->level, ViewerLevel::grid);
}

TEST_F(CoordinatorStacks, MarksOnAClosedStackReachEveryMemberAndTheListFollowsFilters) {
    // A closed stack stands for all its members, twins included, once each.
    EXPECT_EQ(coordinator.expandTargets({"/shoot/P1.NEF", "/shoot/P6.NEF", "/shoot/P1.NEF"}),
              (Files{"/shoot/P1.NEF", "/shoot/P6.NEF", "/shoot/P6.JPG", "/shoot/P7.NEF"}));
    // The cover filtered out: the first visible member stands for the stack, closed.
    marks["/shoot/P2.NEF"].stars = 2;
    marks["/shoot/P4.NEF"].stars = 2;
    CullFilter twoStars;
    twoStars.stars = {2};
    browse.setFilter(twoStars);
    coordinator.refresh();
    EXPECT_EQ(coordinator.visible()->files, (Files{"/shoot/P2.NEF"}));
    EXPECT_EQ(badges(), (std::vector<std::string>{"HDR · 3 [closed]"}));
    browse.setFilterOn(false);
    coordinator.refresh();

    // A current photo inside a closed stack (a stored position) lands on the stack's cell.
    session.updateSelected(3);  // P4
    coordinator.rebuild(3, false);
    EXPECT_EQ(coordinator.currentFile(), "/shoot/P3.NEF");

    // Stacks off: no badge, no widening, nothing for the keywords, no menu items.
    EXPECT_TRUE(coordinator.keywordStacks());
    stacks.setEnabled(false);
    EXPECT_EQ(coordinator.visible()->files.size(), files.size());
    EXPECT_EQ(coordinator.stackBadge("/shoot/P3.NEF"), std::nullopt);
    EXPECT_EQ(coordinator.expandTargets({"/shoot/P3.NEF", "/shoot/P3.NEF"}), (Files{"/shoot/P3.NEF"}));
    EXPECT_FALSE(coordinator.keywordStacks());
    selectFiles({"/shoot/P3.NEF", "/shoot/P4.NEF"});
    EXPECT_TRUE(menuTitles().empty());
}

TEST_F(CoordinatorStacks, ABadgeChangeOverTheSameListRedrawsTheCellsInPlace) {
    const int reloads = grid.reloads;
    const auto before = coordinator.visible()->files;
    const auto selected = session.current()->selected;
    StackEdits edits;
    stacks.commit(edits, "/shoot");
    EXPECT_EQ(grid.reloads, reloads);  // nothing changed, nothing redrawn
    // The bracket's frames regrouped by hand as a panorama: the same cells, other badges.
    stacks.group({"/shoot/P2.NEF", "/shoot/P3.NEF", "/shoot/P4.NEF"}, "/shoot/P3.NEF", SequenceKind::panorama);
    EXPECT_EQ(coordinator.visible()->files, before);
    EXPECT_EQ(session.current()->selected, selected);
    EXPECT_EQ(grid.reloads, reloads + 1);
    EXPECT_EQ(coordinator.stackBadge("/shoot/P3.NEF")->first, "PANO · 3");
}

TEST_F(CoordinatorStacks, StackCommandsActOnTheSelection) {
    // Open Stack with two closed stacks selected opens the first only.
    selectFiles({"/shoot/P3.NEF", "/shoot/P6.NEF"});
    EXPECT_EQ(menuTitles(), (std::vector<QString>{"Open Stack", "Split Stack", "Group into Stack"}));
    coordinator.openStackCommand();
    EXPECT_EQ(stacks.open(), (std::set<std::string>{"/shoot/P2.NEF"}));

    // Remove from Stack on a closed stack's cell does nothing; on a frame shown open it removes it.
    selectFiles({"/shoot/P6.NEF"});
    EXPECT_EQ(menuTitles(), (std::vector<QString>{"Open Stack", "Split Stack"}));
    coordinator.removeFromStackCommand();
    EXPECT_FALSE(stacks.canUndo());
    selectFiles({"/shoot/P4.NEF"});
    EXPECT_EQ(menuTitles(), (std::vector<QString>{"Close Stack", "Split Stack", "Remove from Stack"}));
    coordinator.removeFromStackCommand();
    EXPECT_EQ(stacks.edits().singles, (std::set<std::string>{"/shoot/P4.NEF"}));
    EXPECT_EQ(stacks.stacks()[0].frames, (Files{"/shoot/P2.NEF", "/shoot/P3.NEF"}));
    stacks.undo();

    // A JPEG twin shown inside an open stack stands for its RAW frame.
    const auto& shownFiles = coordinator.visible()->files;
    coordinator.openStack(std::find(shownFiles.begin(), shownFiles.end(), "/shoot/P6.NEF") - shownFiles.begin());
    selectFiles({"/shoot/P6.JPG"});
    coordinator.removeFromStackCommand();
    EXPECT_EQ(stacks.edits().singles, (std::set<std::string>{"/shoot/P6.NEF"}));
    stacks.undo();

    // Close Stack with no open stack selected changes nothing but lays the list out again.
    selectFiles({"/shoot/P1.NEF"});
    const auto open = stacks.open();
    coordinator.closeStackCommand();
    EXPECT_EQ(stacks.open(), open);
    selectFiles({"/shoot/P3.NEF", "/shoot/P6.NEF"});
    coordinator.closeStackCommand();
    EXPECT_TRUE(stacks.open().empty());
}

TEST_F(CoordinatorStacks, GroupingFollowsTheFolderOrderAndKeepsAStacksCoverAndKind) {
    // Photos outside stacks: a bracket in listing order, the middle one the cover.
    coordinator.splitStackCommand();  // nothing selected that is a stack: nothing happens
    EXPECT_FALSE(stacks.canUndo());
    selectFiles({"/shoot/P8.NEF", "/shoot/P1.NEF", "/shoot/P5.NEF"});
    coordinator.groupIntoStackCommand();
    ASSERT_EQ(stacks.edits().groups.size(), 1u);
    EXPECT_EQ(stacks.edits().groups[0].frames, (Files{"/shoot/P1.NEF", "/shoot/P5.NEF", "/shoot/P8.NEF"}));
    EXPECT_EQ(stacks.edits().groups[0].cover, "/shoot/P5.NEF");
    EXPECT_EQ(stacks.edits().groups[0].kind, SequenceKind::hdr);
    stacks.undo();

    // A closed panorama and one more photo: the stack's frames and that photo, with its cover and kind.
    selectFiles({"/shoot/P5.NEF", "/shoot/P6.NEF"});
    EXPECT_EQ(coordinator.groupTargets().files, (Files{"/shoot/P5.NEF", "/shoot/P6.NEF", "/shoot/P7.NEF"}));
    coordinator.groupIntoStackCommand();
    ASSERT_EQ(stacks.edits().groups.size(), 1u);
    EXPECT_EQ(stacks.edits().groups[0].frames, (Files{"/shoot/P5.NEF", "/shoot/P6.NEF", "/shoot/P7.NEF"}));
    EXPECT_EQ(stacks.edits().groups[0].cover, "/shoot/P6.NEF");
    EXPECT_EQ(stacks.edits().groups[0].kind, SequenceKind::panorama);
    stacks.undo();

    // Split Stack: each frame on its own again.
    selectFiles({"/shoot/P3.NEF"});
    coordinator.splitStackCommand();
    EXPECT_EQ(coordinator.stackBadge("/shoot/P3.NEF"), std::nullopt);
    EXPECT_EQ(coordinator.visible()->files.size(), 7u);
}

}  // namespace
