// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/browsing/BrowseModel.h"
#include "CorvaneTessora/browsing/SearchIndex.h"
#include "CorvaneTessora/clocks/AlignTime.h"
#include "CorvaneTessora/clocks/BodyClock.h"
#include "CorvaneTessora/clocks/CameraClocksView.h"
#include "CorvaneTessora/clocks/ClockProposalModel.h"
#include "CorvaneTessora/clocks/CorrectClockView.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "platform/TaskPool.h"
#include "testsupport/QtApplication.h"
#include "testsupport/TempDir.h"
#include "CorvaneTessora/tests/LevelFakes.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace corvane;
using namespace corvane::testing;

namespace {

struct Coordinator : ::testing::Test, CoordinatorParts {
    LevelCoordinator coordinator{session, viewer, grid, index, browse};
    std::map<std::string, Marks> marks;

    PhotoFolder folder(int count) {
        PhotoFolder f{"/shoot", {}, 0, {}};
        for (int i = 1; i <= count; ++i) f.files.push_back("/shoot/P" + std::to_string(i) + ".NEF");
        return f;
    }
    void SetUp() override {
        coordinator.marks = [this](const std::string& file) { return marks.count(file) ? marks[file] : Marks{}; };
        session.open("/shoot");
        session.updateOrder(PhotoOrder{PhotoSortKey::name, true});
    }
};

TEST_F(Coordinator, AFilterThatHidesTheCurrentPhotoMovesToTheNextShownOneAndKeepsFullIndexes) {
    coordinator.show(folder(5));
    grid.select(2);  // a click on the third photo
    grid.callbacks.onSelect(2);
    EXPECT_EQ(session.current()->selected, 2);
    marks["/shoot/P2.NEF"].stars = 3;
    marks["/shoot/P5.NEF"].stars = 3;
    CullFilter threeStars;
    threeStars.stars = {3};
    browse.setFilter(threeStars);
    coordinator.refresh();
    EXPECT_EQ(coordinator.visible()->files, (std::vector<std::string>{"/shoot/P2.NEF", "/shoot/P5.NEF"}));
    EXPECT_EQ(coordinator.fullIndexes(), (std::vector<std::int64_t>{1, 4}));
    // P3 was current and is hidden: the next shown photo on screen, P5.
    EXPECT_EQ(coordinator.currentFile(), "/shoot/P5.NEF");
    EXPECT_EQ(session.current()->selected, 4);

    browse.setFilterOn(false);
    coordinator.refresh();
    // Cleared: P5, the photo the window shows as current, stays current; P3 does not take it back.
    EXPECT_EQ(coordinator.currentFile(), "/shoot/P5.NEF");
    EXPECT_EQ(grid.selection_, std::set<std::int64_t>{4});
    EXPECT_EQ(session.current()->selected, 4);
    EXPECT_FALSE(coordinator.hidesAll());
}

// Stars 1 to 6 on P1 to P6, sorted by rating from the most: the screen shows P6 … P1, the reverse
// of the folder order, so "next" on screen and in the folder differ.
TEST_F(Coordinator, AHiddenPhotoGivesWayToItsNeighbourOnScreenWhichStaysCurrentOnceCleared) {
    for (int i = 1; i <= 6; ++i) marks["/shoot/P" + std::to_string(i) + ".NEF"].stars = i;
    session.updateOrder(PhotoOrder{PhotoSortKey::rating, false});
    coordinator.show(folder(6));
    ASSERT_EQ(coordinator.visible()->files.front(), "/shoot/P6.NEF");
    grid.select(3);  // P3
    grid.callbacks.onSelect(3);
    ASSERT_EQ(coordinator.currentFile(), "/shoot/P3.NEF");

    const auto search = [&](std::vector<std::string> names, const char* expected) {
        browse.setNames(std::move(names));
        coordinator.refresh();
        EXPECT_EQ(coordinator.currentFile(), expected);
        EXPECT_EQ(grid.selection_, std::set<std::int64_t>{grid.selected_}) << "a lone selection moves, it does not grow";
    };
    // Next on screen after P3 is P2 (P5 would be next by file name).
    search({"p5", "p2", "p1"}, "/shoot/P2.NEF");
    // The search narrows further: the stand-in gives way in turn.
    search({"p5", "p1"}, "/shoot/P1.NEF");
    search({"p5"}, "/shoot/P5.NEF");  // nothing follows on screen: the one before
    // Nothing matches: nothing is current, and the tab keeps the last photo shown as current.
    browse.setNames({"nothing"});
    coordinator.refresh();
    EXPECT_TRUE(coordinator.hidesAll());
    EXPECT_EQ(session.current()->selected, 4);
    search({}, "/shoot/P5.NEF");  // cleared: P5, not P3, which the window no longer showed

    // The last photo on screen hidden: the one before it.
    grid.select(5);
    grid.callbacks.onSelect(5);
    ASSERT_EQ(coordinator.currentFile(), "/shoot/P1.NEF");
    search({"p3", "p4"}, "/shoot/P3.NEF");
    search({}, "/shoot/P3.NEF");
}

// The same folder listed again without the current photo (set aside with its twin, say): the
// selection lands on the photo that followed it on screen, else on the one before, never on
// whatever now sits at its old place in the folder.
TEST_F(Coordinator, AListingWithoutTheCurrentPhotoLandsOnItsNeighbourOnScreen) {
    for (int i = 1; i <= 6; ++i) marks["/shoot/P" + std::to_string(i) + ".NEF"].stars = i;
    session.updateOrder(PhotoOrder{PhotoSortKey::rating, false});  // on screen P6 … P1
    const auto without = [&](std::set<int> gone) {
        PhotoFolder listed = folder(6);
        std::erase_if(listed.files, [&](const std::string& file) {
            return gone.count(file[std::string("/shoot/P").size()] - '0') > 0;
        });
        return listed;
    };
    struct Case {
        int current;       // 1-based, as on screen from P6 down
        std::set<int> gone;
        const char* lands;
    };
    for (const Case& c : {Case{4, {4, 3}, "/shoot/P2.NEF"},  // P3 followed it but went too
                          Case{2, {2, 1}, "/shoot/P3.NEF"},  // nothing follows: the one before
                          Case{6, {6}, "/shoot/P5.NEF"}}) {
        coordinator.show(folder(6));
        const std::int64_t onScreen = 6 - c.current;
        grid.select(onScreen);
        grid.callbacks.onSelect(onScreen);
        ASSERT_EQ(coordinator.currentFile(), "/shoot/P" + std::to_string(c.current) + ".NEF");
        coordinator.show(without(c.gone));
        EXPECT_EQ(coordinator.currentFile(), c.lands) << "P" << c.current;
        EXPECT_EQ(grid.selection_.size(), 1u);
    }
}

TEST_F(Coordinator, TheUsersStepFromATextFieldGivesTheShownLevelTheKeyboard) {
    coordinator.show(folder(3));
    const int gridBefore = grid.focused;
    browse.requestPhotos();
    EXPECT_EQ(grid.focused, gridBefore + 1);
    grid.callbacks.onOpen(1);
    browse.requestPhotos();
    EXPECT_EQ(viewer.focused, 1);
    EXPECT_EQ(grid.focused, gridBefore + 1);
}

TEST_F(Coordinator, NameListsAndTheStartFileAndAStaleSelection) {
    session.open("/shoot/P4.NEF");  // a photo: the tab opens on it at photo level
    coordinator.show(folder(5));
    EXPECT_EQ(coordinator.currentFile(), "/shoot/P4.NEF");
    EXPECT_FALSE(session.current()->startFile);
    EXPECT_EQ(viewer.shows, 1);

    browse.setNames({"p1", "3"});
    coordinator.refresh();
    EXPECT_EQ(coordinator.visible()->files, (std::vector<std::string>{"/shoot/P1.NEF", "/shoot/P3.NEF"}));
    EXPECT_EQ(coordinator.currentFile(), "/shoot/P3.NEF");  // nothing follows P4: the last shown
    EXPECT_EQ(viewer.reorders, 0);  // another set of files: shown anew
    browse.setNames({"nothing"});
    coordinator.refresh();
    // Everything hidden at photo level: back to the grid.
    EXPECT_TRUE(coordinator.hidesAll());
    EXPECT_EQ(session.current()->level, ViewerLevel::grid);

    // The folder lost files since: a stored position past its end starts on the last photo.
    browse.setNames({});
    session.updateSelected(40);
    coordinator.show(folder(3));
    EXPECT_EQ(coordinator.currentFile(), "/shoot/P3.NEF");
}

TEST_F(Coordinator, LevelsOpenLeaveAndCloseTab) {
    coordinator.show(folder(4));
    grid.callbacks.onOpen(1);
    EXPECT_EQ(session.current()->level, ViewerLevel::photo);
    EXPECT_EQ(coordinator.currentFile(), "/shoot/P2.NEF");
    EXPECT_EQ(coordinator.targetCount(), 1);
    viewer.index_ = 2;
    viewer.callbacks.onIndexChange(2);
    EXPECT_EQ(session.current()->selected, 2);

    viewer.actual = true;
    viewer.escape();  // from 100 % back to fit, still in the viewer
    EXPECT_EQ(session.current()->level, ViewerLevel::photo);
    viewer.escape();
    EXPECT_EQ(session.current()->level, ViewerLevel::grid);
    EXPECT_EQ(grid.selected_, 2);

    grid.callbacks.onOpen(0);
    EXPECT_FALSE(coordinator.close());  // photo level: back to the grid
    EXPECT_EQ(session.current()->level, ViewerLevel::grid);
    EXPECT_FALSE(coordinator.close());  // grid level: the tab closes
    EXPECT_FALSE(session.current());
    EXPECT_TRUE(coordinator.close());   // no tab: the window closes
}

TEST_F(Coordinator, ARatingOrderFollowsMarksAndANameOrderNeedsNoIndex) {
    coordinator.show(folder(3));
    EXPECT_FALSE(coordinator.indexProgress());  // sorted by name: the index is never fed
    EXPECT_TRUE(index.files().empty());
    marks["/shoot/P3.NEF"].stars = 5;
    coordinator.setOrder(PhotoOrder{PhotoSortKey::rating, false});
    EXPECT_EQ(session.current()->order, (PhotoOrder{PhotoSortKey::rating, false}));
    EXPECT_EQ(coordinator.visible()->files.front(), "/shoot/P3.NEF");
    EXPECT_EQ(coordinator.fullIndexes().front(), 2);
    EXPECT_EQ(index.files(), folder(3).files);  // a metadata order reads the details
}


// A coordinator's fixture whose search index reads the details the test sets.
struct TimedCoordinator : Coordinator {
    std::map<std::string, PhotoDetails> details;
    SearchIndex timedIndex{main,
                           [this](const std::string& path) -> std::optional<PhotoDetails> {
                               const auto it = details.find(path);
                               if (it == details.end()) return std::nullopt;
                               return it->second;
                           },
                           20'000};
};

// A shoot of two cameras whose file names do not follow the capture times: by name a1 a2 b1 b2,
// by capture time b1 b2 a1 a2.
struct CoordinatorSettling : TimedCoordinator {
    LevelCoordinator settling{session, viewer, grid, timedIndex, browse};
    const PhotoFolder shoot{"/mix", {"/mix/a1.jpg", "/mix/a2.jpg", "/mix/b1.jpg", "/mix/b2.jpg"}, 0, {}};
    const std::vector<std::string> captureOrder = {"/mix/b1.jpg", "/mix/b2.jpg", "/mix/a1.jpg", "/mix/a2.jpg"};

    void SetUp() override {
        session.open("/mix");
        session.updateOrder(PhotoOrder{PhotoSortKey::captureTime, true});
        const auto at = [](int seconds) {
            PhotoDetails d;
            d.captureDate = platform::TimePoint(std::chrono::seconds(1'700'000'000 + seconds));
            return d;
        };
        details = {{"/mix/a1.jpg", at(300)}, {"/mix/a2.jpg", at(400)}, {"/mix/b1.jpg", at(100)}, {"/mix/b2.jpg", at(200)}};
    }
    bool settled() { return !timedIndex.isReading() && settling.visible() && settling.visible()->files == captureOrder; }
};

TEST_F(CoordinatorSettling, UntilTheUserMovesTheFirstPhotoOfTheSettledOrderIsCurrent) {
    // Shown before the details are read: name order, on a1. Once the capture times are in, the
    // selection does not follow a1 to the third place: culling starts on b1.
    settling.show(shoot);
    EXPECT_EQ(settling.currentFile(), "/mix/a1.jpg");
    ASSERT_TRUE(main.runUntil([&] { return settled(); }));
    EXPECT_EQ(settling.currentFile(), "/mix/b1.jpg");
    EXPECT_EQ(grid.selection_, (std::set<std::int64_t>{0}));
    EXPECT_EQ(session.current()->selected, 2);

    // Once the user has moved, a re-arrangement keeps the photo they are on.
    grid.select(2);
    grid.callbacks.onSelect(2);
    settling.setOrder(PhotoOrder{PhotoSortKey::captureTime, false});
    EXPECT_EQ(settling.visible()->files.front(), "/mix/a2.jpg");
    EXPECT_EQ(settling.currentFile(), "/mix/a1.jpg");

    // Shown again after a tab switch with the stored position of a photo: that photo, not the first.
    settling.show(PhotoFolder{"/other", {}, 0, {}});
    settling.show(shoot);
    EXPECT_EQ(settling.currentFile(), "/mix/a1.jpg");
}

// A quick search typed before the user has moved: the photo chosen at opening is the one the user
// is on, and the photo that stands in for it while it is hidden stays current once the search is
// cleared; the order settling no longer moves it.
TEST_F(CoordinatorSettling, ASearchOverThePhotoChosenAtOpeningLeavesTheUserOnThePhotoShown) {
    settling.show(shoot);
    ASSERT_TRUE(main.runUntil([&] { return settled(); }));
    ASSERT_EQ(settling.currentFile(), "/mix/b1.jpg");
    const auto search = [&](const char* query) {
        browse.setQuery(query);
        settling.refresh();
    };
    search("a");  // a1 and a2 match, b1 is hidden
    ASSERT_EQ(settling.visible()->files, (std::vector<std::string>{"/mix/a1.jpg", "/mix/a2.jpg"}));
    ASSERT_EQ(settling.currentFile(), "/mix/a1.jpg");
    search("ax");  // nothing matches
    ASSERT_TRUE(settling.hidesAll());
    search("");
    EXPECT_EQ(settling.currentFile(), "/mix/a1.jpg");
    EXPECT_EQ(grid.selection_, (std::set<std::int64_t>{2}));
    EXPECT_EQ(session.current()->selected, 0);
}

// Sorted by capture time, the user chose a1, the folder's first file ("selected": 0), and quit.
// Started again, the restored tab opens on a1 and stays there while the order settles; only a
// folder opened anew follows the first photo of its order.
TEST_F(CoordinatorSettling, ARestoredTabLeftOnTheFirstFileReopensThere) {
    settling.show(shoot);
    ASSERT_TRUE(main.runUntil([&] { return settled(); }));
    grid.select(2);
    grid.callbacks.onSelect(2);
    ASSERT_EQ(settling.currentFile(), "/mix/a1.jpg");
    ASSERT_EQ(session.current()->selected, 0);

    TessoraSession restarted{main, settings};
    SearchIndex freshIndex{main, [this](const std::string& path) -> std::optional<PhotoDetails> {
                               const auto it = details.find(path);
                               if (it == details.end()) return std::nullopt;
                               return it->second;
                           }, 20'000};
    FakeGrid freshGrid;
    FakeViewer freshViewer;
    LevelCoordinator again{restarted, freshViewer, freshGrid, freshIndex, browse};
    const auto settledAgain = [&] {
        return !freshIndex.isReading() && again.visible() && again.visible()->files == captureOrder;
    };
    again.show(shoot);
    EXPECT_EQ(again.currentFile(), "/mix/a1.jpg");
    ASSERT_TRUE(main.runUntil(settledAgain));
    EXPECT_EQ(again.currentFile(), "/mix/a1.jpg");
    EXPECT_EQ(freshGrid.selected_, 2);
    EXPECT_EQ(restarted.current()->selected, 0);

    // Closed and opened again, the folder is a new tab: culling starts on the first photo, b1.
    restarted.remove(*restarted.currentID());
    restarted.open("/mix");
    again.show(PhotoFolder{"/other", {}, 0, {}});
    again.show(shoot);
    EXPECT_EQ(again.currentFile(), "/mix/b1.jpg");
}

TEST_F(CoordinatorSettling, PreparedDetailsGiveTheFinalOrderFromTheFirstArrangement) {
    bool ready = false;
    settling.prepare(shoot, [&] { ready = true; });
    EXPECT_FALSE(timedIndex.progress());  // read aside: no reading of the index runs or is announced
    ASSERT_TRUE(main.runUntil([&] { return ready; }));
    settling.show(shoot);
    EXPECT_EQ(settling.visible()->files, captureOrder);
    EXPECT_EQ(settling.currentFile(), "/mix/b1.jpg");
    EXPECT_EQ(session.current()->selected, 2);

    // A name order needs no details: ready at once, nothing read.
    session.updateOrder(PhotoOrder{PhotoSortKey::name, true});
    bool atOnce = false;
    settling.prepare(PhotoFolder{"/mix", {"/mix/c1.jpg"}, 0, {}}, [&] { atOnce = true; });
    EXPECT_TRUE(atOnce);
    EXPECT_FALSE(timedIndex.cachedDetails("/mix/c1.jpg"));
}

// Two cameras, A ten minutes slow: by their own clocks A's photos come first; with the body
// clock's offset the two interleave, and undoing the offset brings the first order back.
struct CoordinatorClocks : TimedCoordinator {
    LevelCoordinator clocks{session, viewer, grid, timedIndex, browse};
    BodyClock clock{std::nullopt};

    void SetUp() override {
        session.open("/two");
        session.updateOrder(PhotoOrder{PhotoSortKey::captureTime, true});
        const auto at = [](const char* serial, int seconds) {
            PhotoDetails d;
            d.cameraSerial = serial;
            d.model = "Model";
            d.captureDate = platform::TimePoint(std::chrono::seconds(1'700'000'000 + seconds));
            return d;
        };
        // True moments: a1 0, b1 60, a2 120, b2 180; A's clock shows 600 s less.
        details = {{"/two/a1.jpg", at("A", 0 - 600)}, {"/two/a2.jpg", at("A", 120 - 600)},
                   {"/two/b1.jpg", at("B", 60)}, {"/two/b2.jpg", at("B", 180)}};
        clocks.attachClocks(&clock, nullptr);
        clocks.show(PhotoFolder{"/two", {"/two/a1.jpg", "/two/a2.jpg", "/two/b1.jpg", "/two/b2.jpg"}, 0, {}});
        ASSERT_TRUE(main.runUntil([&] { return !timedIndex.isReading() && clocks.visible()->files.size() == 4 &&
                                               clocks.visible()->files[0] == "/two/a1.jpg" &&
                                               clocks.visible()->files[1] == "/two/a2.jpg"; }));
    }
};

TEST_F(CoordinatorClocks, CaptureOrderFollowsEverySetAndUndoneOffsetAtOnce) {
    const std::vector<std::string> own = {"/two/a1.jpg", "/two/a2.jpg", "/two/b1.jpg", "/two/b2.jpg"};
    const std::vector<std::string> truth = {"/two/a1.jpg", "/two/b1.jpg", "/two/a2.jpg", "/two/b2.jpg"};
    ASSERT_TRUE(clock.set("A", CameraBodies::ClockOrigin::proposal, 600));
    EXPECT_EQ(clocks.visible()->files, truth);
    clock.undoStep();
    EXPECT_EQ(clocks.visible()->files, own);
    clock.redoStep();
    EXPECT_EQ(clocks.visible()->files, truth);
}

TEST_F(CoordinatorClocks, AlignTimeAsksWhichCameraIsRightAndSetsTheOther) {
    // Not two photos: the sheet opens instead.
    grid.selection_ = {0};
    clocks.alignTime();
    EXPECT_TRUE(clocks.showsClocks());
    EXPECT_FALSE(clocks.alignRequest());

    // Same body: the problem notice.
    grid.selection_ = {0, 1};
    clocks.alignTime();
    EXPECT_EQ(clocks.alignProblem(), AlignTime::problemText());
    EXPECT_FALSE(clocks.alignRequest());

    // a1 and b1 taken as the same moment: 660 s apart on the two clocks.
    grid.selection_ = {2, 0};
    clocks.alignTime();
    EXPECT_FALSE(clocks.alignProblem());
    ASSERT_TRUE(clocks.alignRequest());
    const AlignRequest request = *clocks.alignRequest();
    ASSERT_EQ(request.photos.size(), 2u);
    EXPECT_EQ(request.photos[0].details.cameraSerial, "A") << "in grid order";
    EXPECT_EQ(request.photos[0].name, "Model (A)") << "two bodies of one untagged model carry their keys";
    EXPECT_EQ(request.photos[1].name, "Model (B)");
    ASSERT_TRUE(clocks.alignClock);
    clocks.alignClock(request.photos[0].details, request.photos[1].details);  // B is right
    EXPECT_EQ(clock.offset("A"), 660);
    EXPECT_EQ(clock.bodies().origin("A"), CameraBodies::ClockOrigin::manual);
}


// A folder opened anew stands on the first photo of its order, a1, and the user has not moved. The
// Camera Clocks sheet (its Accept or its Correct…) or Align Time then moves a1 down the capture
// order: the selection stays on a1 at its new place, also through the change's undo and redo.
TEST_F(CoordinatorClocks, TheClocksKeepThePhotoTheUserIsOnThroughTheOrderTheyChange) {
    corvane::testing::application();
    platform::TaskPool pool{"clocks-anchor-test", 1};
    // The analysis proposes that B's clock runs 1,000 s ahead (against the truth, as far as the
    // test cares: only the order it gives counts).
    ClockProposalModel model(
        std::nullopt,
        [](const std::vector<ClockShot>&, const std::map<int, double>&, const std::vector<std::string>&) {
            ClockProposal p;
            p.body = "B";
            p.reference = "A";
            p.estimate.offset = -1'000;
            p.estimate.precise = true;
            p.estimate.confidence = ClockConfidence::high;
            return std::vector<ClockProposal>{p};
        },
        main, &pool);
    const PhotoFolder two{"/two", {"/two/a1.jpg", "/two/a2.jpg", "/two/b1.jpg", "/two/b2.jpg"}, 0, {}};
    model.load(two.folder, two.files);
    model.refresh([this](const std::string& path) -> std::optional<PhotoDetails> { return details.at(path); });
    ASSERT_TRUE(main.runUntil([&] { return !model.analyzing(); }));
    CameraClocksView sheet(model, &clock);
    const auto rowOf = [&](const std::string& key) {
        for (const ClockRow& row : sheet.rows())
            if (row.key == key) return row;
        ADD_FAILURE() << "no row for " << key;
        return ClockRow{};
    };

    struct Case {
        const char* entry;
        ViewerLevel level;
        std::function<void()> change;
    };
    const auto accept = [&] {
        clocks.setShowsClocks(true);
        sheet.accept(rowOf("B"));
        clocks.setShowsClocks(false);
    };
    const Case cases[] = {
        {"Camera Clocks, Accept", ViewerLevel::grid, accept},
        {"Camera Clocks from the viewer, Accept", ViewerLevel::photo, accept},
        {"Camera Clocks, Correct…", ViewerLevel::grid,
         [&] {
             clocks.setShowsClocks(true);
             sheet.correct(rowOf("B"));
             auto* dialog = sheet.findChild<CorrectClockView*>();
             ASSERT_TRUE(dialog);
             dialog->setFields({false, 0, 16, 40});  // ahead by 1,000 s
             dialog->applyAndClose();
             clocks.setShowsClocks(false);
         }},
        {"Align Time", ViewerLevel::grid,
         [&] {
             // a1 and b2 the same moment, b2's camera right: A's offset puts a1 after b1.
             grid.selection_ = {0, 3};
             clocks.alignTime();
             ASSERT_TRUE(clocks.alignRequest());
             const AlignRequest request = *clocks.alignRequest();
             clocks.setAlignRequest(std::nullopt);
             clocks.alignClock(request.photos[0].details, request.photos[1].details);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // A new tab of the folder, on its first photo; no offset stored.
        session.remove(*session.currentID());
        session.open("/two");
        session.updateOrder(PhotoOrder{PhotoSortKey::captureTime, true});
        session.updateLevel(c.level);
        clocks.show(PhotoFolder{"/other", {}, 0, {}});
        clocks.show(two);
        ASSERT_EQ(clocks.visible()->files, two.files);
        ASSERT_EQ(clocks.currentFile(), "/two/a1.jpg");

        c.change();
        ASSERT_NE(clocks.visible()->files.front(), "/two/a1.jpg") << "the change moves a1 down";
        const auto onA1 = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(clocks.currentFile(), "/two/a1.jpg");  // the viewer's photo at photo level
            EXPECT_EQ(grid.files_.at(std::size_t(grid.selected_)), "/two/a1.jpg");
            EXPECT_TRUE(grid.selection_.count(grid.selected_));
            EXPECT_EQ(session.current()->selected, 0);
        };
        onA1("after the change");
        clock.undoStep();
        onA1("undone");
        clock.redoStep();
        onA1("redone");
        clock.undoStep();
        ASSERT_TRUE(clock.bodies().clockOffsets.empty());
    }
}


TEST_F(CoordinatorClocks, AlignTimeReadsUncachedPhotosOffTheMainThreadAndAsksOnlyTheNewestTime) {
    corvane::testing::application();  // the reads' answers come back through its event loop
    const std::vector<std::string> files = {"/two/a1.jpg", "/two/a2.jpg", "/two/b1.jpg", "/two/b2.jpg", "/two/c1.jpg"};
    clocks.show(PhotoFolder{"/two", files, 0, {}});
    ASSERT_TRUE(main.runUntil([&] { return !timedIndex.isReading() && clocks.visible()->files.size() == 5; }));
    ASSERT_EQ(timedIndex.cachedDetails("/two/c1.jpg"), nullptr);  // the index could not read it
    const auto position = [&](const std::string& file) {
        const auto& shown = clocks.visible()->files;
        return std::int64_t(std::find(shown.begin(), shown.end(), file) - shown.begin());
    };
    std::vector<std::function<void()>> queued;
    clocks.alignReads = [&](std::function<void()> work) { queued.push_back(std::move(work)); };
    std::vector<std::string> read;
    clocks.readDetails = [&](const std::string& path) -> std::optional<PhotoDetails> {
        read.push_back(path);
        PhotoDetails d;
        d.cameraSerial = "C";
        d.model = "Model";
        d.captureDate = platform::TimePoint(std::chrono::seconds(1'700'000'000));
        return d;
    };
    grid.selection_ = {position("/two/b1.jpg"), position("/two/c1.jpg")};
    clocks.alignTime();
    // Nothing was read on the main thread and nothing is asked yet.
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(clocks.alignRequest());
    EXPECT_FALSE(clocks.alignProblem());
    ASSERT_EQ(queued.size(), 1u);
    // Given again before the first read ended: only the newest is asked.
    clocks.alignTime();
    ASSERT_EQ(queued.size(), 2u);
    queued[0]();
    QCoreApplication::processEvents();
    EXPECT_FALSE(clocks.alignRequest());
    queued[1]();
    QCoreApplication::processEvents();
    ASSERT_TRUE(clocks.alignRequest());
    EXPECT_EQ(read, (std::vector<std::string>{"/two/c1.jpg", "/two/c1.jpg"}));
    std::vector<std::string> serials;
    for (const auto& photo : clocks.alignRequest()->photos) serials.push_back(photo.details.cameraSerial.value_or(""));
    std::sort(serials.begin(), serials.end());
    EXPECT_EQ(serials, (std::vector<std::string>{"B", "C"}));
}

}  // namespace
