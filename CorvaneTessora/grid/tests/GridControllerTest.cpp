// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/tests/GridFixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace corvane;
using corvane::testing::GridFixture;
using Selection = std::set<int>;

// Each row shows a fresh grid: 57 in a list of 10 clamps to 9, -3 clamps to 0, and with an empty
// list the grid still reports 0 and {0}.
TEST(GridControllerShow, ClampsTheIndexAndSelectsTheGivenPhotosWithIt) {
    struct Row {
        int count;
        std::int64_t index;
        std::vector<int> alsoSelect;
        std::int64_t selected;
        Selection selection;
    };
    const Row rows[] = {
        {10, 57, {}, 9, {9}},
        {10, -3, {}, 0, {0}},
        {10, 4, {1, 7}, 4, {1, 4, 7}},
        {0, 5, {}, 0, {0}},  // an empty list: 0 and {0}, though nothing is drawn
    };
    for (const Row& row : rows) {
        GridFixture f;
        std::vector<std::string> extra;
        // Turns the row's indexes into the fixture's file names, because show takes paths, not
        // positions.
        for (const int i : row.alsoSelect) extra.push_back(GridFixture::names(row.count)[static_cast<std::size_t>(i)]);
        // A path that is not in the list must be ignored and must leave the expected selection
        // unchanged.
        extra.push_back("/elsewhere/not-listed.CR2");
        f.show(row.count, row.index, extra);
        EXPECT_EQ(f.grid->selected(), row.selected) << row.count << " " << row.index;
        EXPECT_EQ(f.grid->selection(), row.selection) << row.count << " " << row.index;
        // After show, the anchor for Shift extension is the current photo.
        EXPECT_EQ(f.grid->anchor(), row.selected);
    }
}

// Showing the same five files again must not fire filesChanged; only the switch to two files does.
TEST(GridControllerShow, TellsObserversOnlyOfRealChangesAndHandsTheListToTheLoader) {
    GridFixture f;
    int filesChanged = 0;
    QObject::connect(f.grid.get(), &GridController::filesChanged, [&] { ++filesChanged; });
    f.show(5);
    f.show(5);
    EXPECT_EQ(filesChanged, 1);
    f.cacheThumbnail(3, 400);
    // A thumbnail cached at side 400 counts as cached for a request at 360.
    EXPECT_TRUE(f.loader->cachedThumbnail(3, 360));
    f.show(2);
    EXPECT_EQ(filesChanged, 2);
    EXPECT_FALSE(f.loader->cachedThumbnail(3, 360));  // the loader already answers for the new list
}

// A re-sort moves the current photo to another place: every observer, whichever signal it hears
// first, finds the list, the current photo and the selection of the new arrangement together,
// never the old position inside the new list (another photo).
TEST(GridControllerShow, AReorderIsAnnouncedOnlyOnceListCurrentPhotoAndSelectionAgree) {
    // Before the re-sort the NEF is current at index 2 and _MG_0006 is selected with it.
    GridFixture f;
    PhotoFolder folder{"/shoot", {"/shoot/_MG_0005.CR2", "/shoot/_MG_0006.CR2", "/shoot/DSC_0001.NEF"}, 0, {}};
    f.grid->show(folder, 2, {"/shoot/_MG_0006.CR2"});
    ASSERT_EQ(f.grid->files()[2], "/shoot/DSC_0001.NEF");
    std::vector<std::string> seen;
    const auto note = [&](const char* signal) {
        return [&, signal] {
            const auto& files = f.grid->files();
            std::string selection;
            for (const int i : f.grid->selection()) selection += " " + files[static_cast<std::size_t>(i)];
            seen.push_back(std::string(signal) + ": " + files[static_cast<std::size_t>(f.grid->selected())] + " |" + selection);
        };
    };
    QObject::connect(f.grid.get(), &GridController::filesChanged, note("files"));
    QObject::connect(f.grid.get(), &GridController::selectedChanged, note("selected"));
    QObject::connect(f.grid.get(), &GridController::selectionChanged, note("selection"));
    // The new order puts the NEF first, so index 0 now names the same photo that index 2 did.
    folder.files = {"/shoot/DSC_0001.NEF", "/shoot/_MG_0005.CR2", "/shoot/_MG_0006.CR2"};
    f.grid->show(folder, 0, {"/shoot/_MG_0006.CR2"});
    // The selection prints in index order of the new list: NEF at 0, then _MG_0006 at 2.
    const std::string agreed = ": /shoot/DSC_0001.NEF | /shoot/DSC_0001.NEF /shoot/_MG_0006.CR2";
    // All three signals fire, in this order, and each observer sees the same agreed state.
    EXPECT_EQ(seen, (std::vector<std::string>{"files" + agreed, "selected" + agreed, "selection" + agreed}));
}

// show(10, 3) then toggleSelection(6) leaves {3, 6} with 6 current; the reload keeps both and
// emits no selectionChanged.
TEST(GridControllerShow, AReloadInPlaceKeepsTheListAndTheSelection) {
    GridFixture f;
    f.show(10, 3);
    f.grid->toggleSelection(6);
    int told = 0;
    QObject::connect(f.grid.get(), &GridController::selectionChanged, [&] { ++told; });
    f.grid->stackCell = [](const std::string&) { return StackBadge{"HDR 3", true}; };
    f.grid->reloadInPlace();
    EXPECT_EQ(f.grid->selection(), (Selection{3, 6}));
    EXPECT_EQ(f.grid->selected(), 6);
    EXPECT_EQ(told, 0);
}

TEST(GridControllerSelection, SelectCallsOnSelectOnlyWhenTheCurrentPhotoChanges) {
    GridFixture f;
    f.show(10);
    std::vector<std::int64_t> told;
    f.grid->onSelect = [&](std::int64_t i) { told.push_back(i); };
    f.grid->select(3);
    // Indexes 10 and -1 lie outside a list of 10, so the next two calls do nothing.
    f.grid->select(3);   // already current and alone: nothing
    f.grid->select(10);  // outside the list
    f.grid->select(-1);
    EXPECT_EQ(told, (std::vector<std::int64_t>{3}));
    f.grid->toggleSelection(5);
    told.clear();
    // With {3, 5} selected and 5 current, select(5) only narrows the selection; onSelect is not
    // called because the current photo does not change.
    f.grid->select(5);  // current but not alone: narrows without telling
    EXPECT_EQ(f.grid->selection(), Selection{5});
    EXPECT_TRUE(told.empty());
}

// Extension always spans from the anchor, 7, and replaces the selection rather than adding to it:
// 3 gives 3–7, then 9 gives 7–9.
TEST(GridControllerSelection, ShiftExtendsFromAFixedAnchor) {
    GridFixture f;
    f.show(12);
    f.grid->select(7);
    f.grid->extendSelection(3);
    EXPECT_EQ(f.grid->selection(), (Selection{3, 4, 5, 6, 7}));
    EXPECT_EQ(f.grid->selected(), 3);
    EXPECT_EQ(f.grid->anchor(), 7);
    f.grid->extendSelection(9);
    EXPECT_EQ(f.grid->selection(), (Selection{7, 8, 9}));
    // 12 is one past the last index of a list of 12.
    f.grid->extendSelection(12);  // outside: nothing
    EXPECT_EQ(f.grid->selection(), (Selection{7, 8, 9}));
}

TEST(GridControllerSelection, ToggleKeepsTheLastPhotoAndMovesTheCurrentOne) {
    struct Row {
        std::int64_t current;
        std::int64_t toggled;
        Selection after;
        std::int64_t selected;
        bool told;
    };
    // Every row starts from {2, 5, 8}: removing the current photo moves the current photo to the
    // nearest selected one above it, else to the largest one below; removing another photo keeps
    // the current one; adding a photo makes it current.
    const Row rows[] = {
        {2, 2, {5, 8}, 5, true},     // the smallest selected above it
        {8, 8, {2, 5}, 5, true},     // none above: the largest
        {2, 5, {2, 8}, 2, false},    // another photo: the current one stays
        {2, 4, {2, 4, 5, 8}, 4, true},  // added: it becomes current
    };
    for (const Row& row : rows) {
        GridFixture f;
        f.show(10);
        f.grid->select(2);
        f.grid->toggleSelection(5);
        f.grid->toggleSelection(8);
        // Toggling 2 out makes 5 current, and toggling it back makes 2 current again; for row 8
        // the earlier toggleSelection(8) already made 8 current.
        if (row.current != 8) {  // toggled out and back in: current again
            f.grid->toggleSelection(row.current);
            f.grid->toggleSelection(row.current);
        }
        ASSERT_EQ(f.grid->selected(), row.current);
        ASSERT_EQ(f.grid->selection(), (Selection{2, 5, 8}));
        bool told = false;
        f.grid->onSelect = [&](std::int64_t) { told = true; };
        f.grid->toggleSelection(row.toggled);
        EXPECT_EQ(f.grid->selection(), row.after) << row.current << " " << row.toggled;
        EXPECT_EQ(f.grid->selected(), row.selected) << row.current << " " << row.toggled;
        // The anchor follows the current photo after every toggle.
        EXPECT_EQ(f.grid->anchor(), row.selected);
        EXPECT_EQ(told, row.told);
    }
    GridFixture f;
    f.show(3);
    f.grid->select(1);
    f.grid->toggleSelection(1);
    // Toggling the only selected photo leaves it selected.
    EXPECT_EQ(f.grid->selection(), Selection{1});
}

TEST(GridControllerSelection, SelectAllKeepsTheCurrentPhotoAndTheAnchor) {
    GridFixture f;
    f.show(6);
    f.grid->select(4);
    f.grid->extendSelection(2);
    int told = 0;
    f.grid->onSelect = [&](std::int64_t) { ++told; };
    f.grid->selectAll();
    EXPECT_EQ(f.grid->selection(), (Selection{0, 1, 2, 3, 4, 5}));
    // selectAll keeps 2 current; the next extension from 5 yields {4, 5}, which shows the anchor
    // is still 4.
    EXPECT_EQ(f.grid->selected(), 2);
    f.grid->extendSelection(5);
    EXPECT_EQ(f.grid->selection(), (Selection{4, 5}));
    // The single call comes from the extension moving the current photo to 5; selectAll itself
    // does not call onSelect.
    EXPECT_EQ(told, 1);
}

TEST(GridControllerMove, FollowsTheColumnsAndStaysInTheList) {
    struct Row {
        GridMove move;
        std::int64_t from;
        std::int64_t to;
    };
    // With 12 photos in 5 columns the rows are 0–4, 5–9 and 10–11. Down from 7 targets 12, past
    // the end, so it lands on 11; pageDown(3) from 1 clamps to 11; pageUp(2) from 9 targets -1 and
    // clamps to 0.
    const Row rows[] = {
        {GridMove::down(), 7, 11},   // below is the shorter last row: the last photo
        {GridMove::down(), 11, 11},  // already in the last row
        {GridMove::down(), 2, 7},
        {GridMove::up(), 3, 3},      // first row
        {GridMove::up(), 8, 3},
        {GridMove::left(), 0, 0},
        {GridMove::right(), 11, 11},
        {GridMove::right(), 4, 5},
        {GridMove::home(), 6, 0},
        {GridMove::end(), 2, 11},
        {GridMove::pageDown(3), 1, 11},
        {GridMove::pageDown(0), 1, 6},  // at least one row
        {GridMove::pageUp(1), 9, 4},
        {GridMove::pageUp(2), 9, 0},
    };
    GridFixture f;
    f.show(12);
    f.showView(1000, 700);
    // The table's numbers hold only for exactly five columns at this view size.
    ASSERT_EQ(f.grid->gridView()->columns(), 5);
    for (const Row& row : rows) {
        f.grid->select(row.from);
        f.grid->move(row.move, false);
        EXPECT_EQ(f.grid->selected(), row.to) << row.from;
        EXPECT_EQ(f.grid->selection(), Selection{row.to});
    }
    f.grid->select(7);
    // Moving up with extension from 7 to 2 selects 2–7 and keeps 7 as the anchor.
    f.grid->move(GridMove::up(), true);
    EXPECT_EQ(f.grid->selection(), (Selection{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(f.grid->anchor(), 7);
}

TEST(GridControllerMove, DoesNothingOnAnEmptyList) {
    GridFixture f;
    f.show(0);
    int told = 0;
    f.grid->onSelect = [&](std::int64_t) { ++told; };
    f.grid->onOpen = [&](std::int64_t) { ++told; };
    // On an empty list moving, Enter, Space and toggling all do nothing, and a drag carries no
    // files.
    f.grid->move(GridMove::end(), false);
    f.grid->enter();
    f.grid->open();
    f.grid->toggleSelection(0);
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(f.grid->draggedURLs().empty());
}

TEST(GridControllerEnter, OffersEnterFirstThenOpens) {
    GridFixture f;
    f.show(4, 2);
    std::vector<std::int64_t> opened;
    f.grid->onOpen = [&](std::int64_t i) { opened.push_back(i); };
    // With no onEnter set, Enter opens the photo directly.
    f.grid->enter();
    bool handled = true;
    std::vector<std::int64_t> offered;
    f.grid->onEnter = [&](std::int64_t i) {
        offered.push_back(i);
        return handled;
    };
    // onEnter returning true consumes the key: the photo is offered, not opened; returning false
    // lets Enter go on to open it.
    f.grid->enter();
    handled = false;
    f.grid->enter();
    f.grid->open();  // Space never asks onEnter
    EXPECT_EQ(offered, (std::vector<std::int64_t>{2, 2}));
    EXPECT_EQ(opened, (std::vector<std::int64_t>{2, 2, 2}));
}

TEST(GridControllerSide, IsClampedStoredAndReadBack) {
    struct Row {
        std::optional<double> stored;
        double read;
    };
    // A stored side is clamped to 96–400, and a missing or non-positive value reads as 180: 50
    // reads 96 and 900 reads 400.
    const Row reads[] = {{std::nullopt, 180}, {0.0, 180}, {-20.0, 180}, {50.0, 96}, {250.0, 250}, {900.0, 400}};
    for (const Row& row : reads) {
        auto settings = platform::Settings::inMemory();
        if (row.stored) settings->setNumber(GridController::sideKey, *row.stored);
        GridFixture f(settings);
        EXPECT_EQ(f.grid->thumbnailSide(), row.read);
        EXPECT_EQ(settings->number(GridController::sideKey), row.stored);  // read without writing back
    }
    GridFixture f;
    int told = 0;
    QObject::connect(f.grid.get(), &GridController::thumbnailSideChanged, [&] { ++told; });
    // Writing clamps before storing: 500 stores 400, and 400 + 20 stays 400 and does not signal,
    // so only two changes are announced.
    f.grid->setThumbnailSide(500);
    EXPECT_EQ(f.grid->thumbnailSide(), 400);
    EXPECT_EQ(f.settings->number(GridController::sideKey), 400);
    f.grid->setThumbnailSide(f.grid->thumbnailSide() + 20);  // Larger Thumbnails at the largest
    EXPECT_EQ(f.grid->thumbnailSide(), 400);
    f.grid->setThumbnailSide(10);
    EXPECT_EQ(f.grid->thumbnailSide(), 96);
    EXPECT_EQ(told, 2);
    GridFixture again(f.settings);
    EXPECT_EQ(again.grid->thumbnailSide(), 96);
}

TEST(GridControllerThumbnails, RequestsTheRangeWithTwoRowsMarginAtThePixelSide) {
    GridFixture f;
    // Holding the decoder keeps the jobs queued or running, so the snapshot below still lists
    // every requested file.
    f.decoder->hold();
    f.show(100);
    const auto margin = static_cast<int>(2 * f.grid->gridView()->columns());
    // The range 10–15 grows by two rows of columns on each side, and the last argument scales the
    // 180-pixel side to the 360 each queued job carries.
    f.grid->requestThumbnails(10, 15, 2);
    f.loader->drain();
    const auto snapshot = f.loader->snapshot();
    std::set<std::string> asked;
    for (const auto& job : snapshot.queued) asked.insert(job.url);
    for (const auto& job : snapshot.running) asked.insert(job.url);
    std::set<std::string> expected;
    for (int i = 10 - margin; i < 15 + margin; ++i) expected.insert(GridFixture::names(100)[static_cast<std::size_t>(i)]);
    EXPECT_EQ(asked, expected);
    for (const auto& job : snapshot.queued) EXPECT_EQ(job.side, 360);
}

TEST(GridControllerThumbnails, ReportsEveryDeliveredThumbnail) {
    GridFixture f;
    f.show(30);
    const auto margin = 2 * f.grid->gridView()->columns();
    std::set<std::int64_t> delivered;
    f.grid->onThumbnail = [&](std::int64_t i) { delivered.insert(i); };
    // With a factor of 1 the side stays 180, and every index from 0 up to the end of the widened
    // range is reported once its thumbnail arrives.
    f.grid->requestThumbnails(0, 3, 1);
    ASSERT_TRUE(corvane::testing::settle(*f.loader, f.main));
    std::set<std::int64_t> expected;
    for (std::int64_t i = 0; i < 3 + margin; ++i) expected.insert(i);
    EXPECT_EQ(delivered, expected);
    EXPECT_TRUE(f.loader->cachedThumbnail(2 + margin, 180));
}

TEST(GridControllerDrag, CarriesTheSelectionInListOrderAndEndsAPendingNarrowing) {
    GridFixture f;
    f.show(10);
    f.grid->select(6);
    // The files are picked in the order 6, 2, 9, but the drag lists them in list order, 2, 6, 9.
    f.grid->toggleSelection(2);
    f.grid->toggleSelection(9);
    f.grid->setPendingSingle(6);
    const auto files = GridFixture::names(10);
    EXPECT_EQ(f.grid->draggedURLs(), (std::vector<std::string>{files[2], files[6], files[9]}));
    // Starting a drag ends the pending narrowing to photo 6, so releasing afterwards keeps all
    // three selected.
    EXPECT_FALSE(f.grid->pendingSingle());
}
