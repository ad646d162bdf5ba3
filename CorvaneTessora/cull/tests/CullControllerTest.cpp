// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/cull/CullController.h"

#include "CorvaneTessora/cull/tests/CullFakes.h"
#include "CullCore/CullStore.h"
#include "platform/Settings.h"
#include "testsupport/QtApplication.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLocale>

using namespace corvane;
using namespace std::chrono_literals;
using corvane::testing::ClockDispatcher;
using corvane::testing::FakeGrid;
using corvane::testing::FakeSide;
using corvane::testing::FakeViewer;

namespace {

// Offsets from PhysicalKey::digit0 by n, so the digit keys must be consecutive in the enum;
// digit(3) is digit0 + 3. Only the physical key and Shift are set, with no text.
KeyEvent digit(int n, bool shift = false) {
    KeyEvent key;
    key.key = static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::digit0) + n);
    key.shift = shift;
    return key;
}

// Sets only the typed characters and leaves the physical key at its default, so these rows test
// letters matched by text.
KeyEvent letter(const char* text) {
    KeyEvent key;
    key.characters = text;
    return key;
}

// Builds the same paths on every call, IMG_1000.CR2 onwards, so photos(5)[i] names the same file
// in the fixture, the fakes and the store.
std::vector<std::string> photos(int count) {
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) files.push_back("/shoot/IMG_" + std::to_string(1000 + i) + ".CR2");
    return files;
}

// The grid shows five photos with the first selected, and the viewer stands on the first. The
// level getter reads the level field through this, so a test can switch levels, or have no tab,
// after the controller exists.
class CullControllerTest : public ::testing::Test {
protected:
    CullControllerTest() {
        corvane::testing::application();
        grid.show(photos(5), {0});
        viewer.show(photos(5), 0);
        controller = std::make_unique<CullController>(
            store, [this] { return level; }, grid, viewer, settings, main);
    }

    Marks marksOf(int i) const { return store.marks(photos(5)[static_cast<std::size_t>(i)]); }

    // Made without a diary, so marks live only in memory for the test.
    CullStore store;
    FakeGrid grid;
    FakeViewer viewer;
    // Its timers fire only when advance is called, so delays are stepped to the millisecond.
    ClockDispatcher main;
    std::shared_ptr<platform::Settings> settings = platform::Settings::inMemory();
    // nullopt stands for no open tab.
    std::optional<ViewerLevel> level = ViewerLevel::grid;
    // Held by pointer so a test can destroy it before the fakes. It is declared last, so it is
    // also destroyed first.
    std::unique_ptr<CullController> controller;
};

}  // namespace

// Each row runs on a fresh store and grid, so marks and selection do not carry from one row to the
// next. The viewer, settings and dispatcher are shared.
TEST_F(CullControllerTest, KeysMarkOnlyWithoutShortcutModifiersAndOncePerHold) {
    struct Row {
        const char* what;
        KeyEvent key;
        bool handled;
        Marks marks;  // of the first photo afterwards
        int selected;
    };
    KeyEvent ctrl3 = digit(3);
    ctrl3.control = true;
    KeyEvent alt3 = digit(3);
    alt3.alt = true;
    KeyEvent super3 = digit(3);
    super3.meta = true;
    KeyEvent repeat3 = digit(3);
    repeat3.isRepeat = true;
    KeyEvent caps2 = digit(2);
    caps2.capsLock = true;
    // Ctrl, Alt and Super are declined so the key can reach shortcuts. An auto-repeat is consumed
    // but marks nothing, so holding a key marks once. Caps Lock advances like Shift. 6 is a colour
    // key giving red. The reject letter matches uppercase "X".
    const Row rows[] = {
        {"plain digit", digit(3), true, Marks(3, std::nullopt, Flag::none), 0},
        {"Ctrl", ctrl3, false, Marks(), 0},
        {"Alt", alt3, false, Marks(), 0},
        {"Super", super3, false, Marks(), 0},
        {"auto-repeat", repeat3, true, Marks(), 0},
        {"unknown letter", letter("q"), false, Marks(), 0},
        {"Shift advances", digit(4, true), true, Marks(4, std::nullopt, Flag::none), 1},
        {"Caps Lock advances", caps2, true, Marks(2, std::nullopt, Flag::none), 1},
        {"colour key", digit(6), true, Marks(0, LabelColor::red, Flag::none), 0},
        {"reject letter", letter("X"), true, Marks(0, std::nullopt, Flag::reject), 0},
    };
    for (const Row& row : rows) {
        CullStore fresh;
        FakeGrid g;
        g.show(photos(5), {0});
        CullController c(fresh, [] { return ViewerLevel::grid; }, g, viewer, settings, main);
        EXPECT_EQ(c.handleKey(row.key), row.handled) << row.what;
        EXPECT_EQ(fresh.marks(photos(5)[0]), row.marks) << row.what;
        EXPECT_EQ(g.selected(), row.selected) << row.what;
    }
}

TEST_F(CullControllerTest, HooksAnswerNothingOnceTheControllerIsGone) {
    const QKeyEvent key(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
    // The hook must be installed by the controller before it can be called.
    ASSERT_TRUE(grid.onCullKey);
    EXPECT_TRUE(grid.onCullKey(key));
    EXPECT_EQ(grid.marks(photos(5)[0]).stars, 3);
    EXPECT_NE(viewer.contextMenu(), nullptr);
    // After the reset the hooks still exist on the fakes but decline every key and give no menu.
    controller.reset();
    EXPECT_FALSE(grid.onCullKey(key));
    EXPECT_FALSE(viewer.onCullKey(key));
    EXPECT_EQ(grid.contextMenu(), nullptr);
    // A navigation and the full second that follows must leave no viewed record once the
    // controller is gone.
    viewer.goTo(2);
    main.advance(1s);
    EXPECT_FALSE(store.isViewed(photos(5)[2]));
}

TEST_F(CullControllerTest, CounterLineUsesTheLocalesDigitGrouping) {
    // The fields read as viewed, total, kept and rejected. Only 1840 is large enough to take the
    // separator, giving "1,840".
    EXPECT_EQ(CullController::statusText({312, 1840, 87, 140}, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("Viewed 312 of 1,840, kept 87, rejected 140"));
}

TEST_F(CullControllerTest, AutomaticAdvanceWaitsTheDelayAndALaterRatingReplacesIt) {
    // With no delay stored the wait is 250ms: nothing moves at 249ms, and the grid moves at 250ms.
    settings->setBoolean("autoAdvance", true);
    ASSERT_TRUE(controller->handleKey(digit(3)));
    main.advance(249ms);
    EXPECT_EQ(grid.selected(), 0);
    main.advance(1ms);
    EXPECT_EQ(grid.selected(), 1);

    // A second rating within the delay cancels the first move and starts its own.
    controller->handleKey(digit(2));
    main.advance(200ms);
    controller->handleKey(digit(1));
    main.advance(249ms);
    EXPECT_EQ(grid.selected(), 1);
    EXPECT_EQ(marksOf(1).stars, 1);
    main.advance(1ms);
    EXPECT_EQ(grid.selected(), 2);

    // The move goes from where the grid stands when it runs; navigation does not cancel it.
    controller->handleKey(digit(4));
    grid.select(0);
    main.advance(250ms);
    EXPECT_EQ(grid.selected(), 1);
    EXPECT_EQ(main.waiting(), 0u);
}

TEST_F(CullControllerTest, AdvanceDelayFollowsTheStoredSetting) {
    // The rows show that 1.0 waits 1000ms and 5 waits 2000ms. Zero or a negative value moves
    // inside handleKey. A text, being the wrong type, reads as absent and waits 250ms.
    struct Row {
        const char* what;
        std::function<void(platform::Settings&)> store;
        std::chrono::milliseconds wait;  // 0: within the key press
    };
    const Row rows[] = {
        {"absent", [](platform::Settings&) {}, 250ms},
        {"zero", [](platform::Settings& s) { s.setNumber("autoAdvanceDelay", 0); }, 0ms},
        {"negative", [](platform::Settings& s) { s.setNumber("autoAdvanceDelay", -1); }, 0ms},
        {"five", [](platform::Settings& s) { s.setInteger("autoAdvanceDelay", 5); }, 2000ms},
        {"text", [](platform::Settings& s) { s.setString("autoAdvanceDelay", "fast"); }, 250ms},
        {"one", [](platform::Settings& s) { s.setNumber("autoAdvanceDelay", 1.0); }, 1000ms},
    };
    settings->setBoolean("autoAdvance", true);
    for (const Row& row : rows) {
        // Each row starts from an absent value, so a row that stores nothing really tests the
        // default.
        settings->remove("autoAdvanceDelay");
        row.store(*settings);
        grid.select(0);
        controller->handleKey(digit(1));
        // A zero wait means the move already happened inside handleKey, so only the final check
        // applies.
        if (row.wait > 0ms) {
            EXPECT_EQ(grid.selected(), 0) << row.what;
            main.advance(row.wait - 1ms);
            EXPECT_EQ(grid.selected(), 0) << row.what;
            main.advance(1ms);
        }
        EXPECT_EQ(grid.selected(), 1) << row.what;
    }
}

TEST_F(CullControllerTest, WithoutAutomaticAdvanceOnlyShiftMovesAndTheLastPhotoStays) {
    // autoAdvance is unset in the in-memory settings, so a plain rating never moves, even after
    // 5s.
    controller->handleKey(digit(3));
    main.advance(5s);
    EXPECT_EQ(grid.selected(), 0);
    grid.select(4);
    // Shift on the last photo rates it and leaves the selection at 4, since there is nothing to
    // move to.
    controller->handleKey(digit(5, true));
    EXPECT_EQ(marksOf(4).stars, 5);
    EXPECT_EQ(grid.selected(), 4);
}

TEST_F(CullControllerTest, GridSelectionIsMarkedWholeAndTheAdvanceFollowsItsHighestIndex) {
    // The selection is given out of order as {3, 0, 1}. All three are marked, and the move goes
    // one past the highest index, 3 + 1 = 4. targets() returns the selection in index order.
    grid.show(photos(5), {3, 0, 1});
    controller->handleKey(digit(2, true));
    for (int i : {0, 1, 3}) EXPECT_EQ(marksOf(i).stars, 2) << i;
    EXPECT_EQ(marksOf(2).stars, 0);
    EXPECT_EQ(grid.selected(), 4);
    const std::vector<std::string> expected = {photos(5)[0], photos(5)[1], photos(5)[3]};
    grid.show(photos(5), {3, 0, 1});
    EXPECT_EQ(controller->targets(), expected);
}

TEST_F(CullControllerTest, PhotoLevelMarksTheShownPhotoAndStepsTheViewer) {
    // At photo level the shown photo is the target, whatever the grid selects.
    level = ViewerLevel::photo;
    viewer.goTo(2);
    controller->handleKey(letter("p"));
    EXPECT_EQ(marksOf(2).flag, Flag::pick);
    controller->handleKey(digit(1, true));
    EXPECT_EQ(viewer.index(), 3);
    viewer.goTo(4);
    controller->handleKey(digit(1, true));
    EXPECT_EQ(viewer.index(), 4);

    // No tab: nothing to mark, nowhere to go.
    level.reset();
    controller->handleKey(digit(5, true));
    controller->apply(CullAction::setStars(5));
    EXPECT_EQ(store.undoCount(), 3u);
    EXPECT_EQ(viewer.index(), 4);
}

TEST_F(CullControllerTest, StackExpansionWidensKeysAndMenusButNotGivenFiles) {
    const std::vector<std::string> files = photos(5);
    // Widens a target list that starts with photo 0 to photos 0, 1 and 2. handleKey and apply pass
    // through it; applyToFiles and targets() do not.
    controller->expandTargets = [&files](const std::vector<std::string>& targets) {
        std::vector<std::string> out = targets;
        if (targets.front() == files[0]) out.insert(out.begin() + 1, {files[1], files[2]});
        return out;
    };
    grid.show(files, {0});
    controller->handleKey(digit(3));
    for (int i : {0, 1, 2}) EXPECT_EQ(marksOf(i).stars, 3);
    controller->apply(CullAction::setFlag(Flag::reject));
    for (int i : {0, 1, 2}) EXPECT_EQ(marksOf(i).flag, Flag::reject);
    controller->applyToFiles(CullAction::setStars(1), {files[0]});
    EXPECT_EQ(marksOf(0).stars, 1);
    EXPECT_EQ(marksOf(1).stars, 3);
    EXPECT_EQ(controller->targets(), std::vector<std::string>{files[0]});
}

TEST_F(CullControllerTest, MenuMarksAndUndoCancelAWaitingAdvance) {
    settings->setBoolean("autoAdvance", true);
    // Each of these, run right after a rating, must drop the move that the rating scheduled.
    const std::vector<std::function<void()>> cancellers = {
        [&] { controller->apply(CullAction::setStars(2)); },
        [&] { controller->applyToFiles(CullAction::setStars(2), {photos(5)[4]}); },
        [&] { controller->undo(); },
        [&] { controller->redo(); },
    };
    for (std::size_t i = 0; i < cancellers.size(); ++i) {
        grid.select(0);
        // The ratings go through 1 to 4 from iteration to iteration. The grid is reset to 0 each
        // time, so any move that survives would show as 1.
        controller->handleKey(digit(static_cast<int>(i) % 4 + 1));
        cancellers[i]();
        main.advance(1s);
        EXPECT_EQ(grid.selected(), 0) << i;
    }
}

TEST_F(CullControllerTest, APhotoCountsAsViewedAfterStayingShown) {
    // A photo counts as viewed once it has been shown for 300ms without a break. Photo 1 is left
    // at 200ms and never counts. Photo 2 counts at 300ms, and the revision rises by one.
    level = ViewerLevel::photo;
    const std::int64_t before = controller->revision();
    viewer.goTo(1);
    main.advance(200ms);
    viewer.goTo(2);
    main.advance(299ms);
    EXPECT_FALSE(store.isViewed(photos(5)[1]));
    EXPECT_FALSE(store.isViewed(photos(5)[2]));
    main.advance(1ms);
    EXPECT_TRUE(store.isViewed(photos(5)[2]));
    EXPECT_EQ(controller->revision(), before + 1);

    // Shown again later: counted once only.
    viewer.goTo(3);
    viewer.goTo(2);
    main.advance(1s);
    EXPECT_EQ(controller->revision(), before + 1);

    // Moving through the grid never counts.
    level = ViewerLevel::grid;
    viewer.goTo(4);
    main.advance(1s);
    EXPECT_FALSE(store.isViewed(photos(5)[4]));
}

TEST_F(CullControllerTest, AMarkChangeRedrawsOnlyWhatChangedAndIsPassedOn) {
    // The viewer shows photo 3 and the grid selects 0 and 1, so a rating refreshes just those two
    // cells. The viewer does not redraw, and the change is passed on with both items.
    std::vector<CullChange> passed;
    controller->onMarksChanged = [&](const CullChange& change) { passed.push_back(change); };
    viewer.goTo(3);
    grid.show(photos(5), {0, 1});
    const std::int64_t revision = controller->revision();
    controller->handleKey(digit(2));
    ASSERT_EQ(grid.refreshed.size(), 1u);
    EXPECT_EQ(grid.refreshed[0], (std::unordered_set<std::string>{photos(5)[0], photos(5)[1]}));
    EXPECT_EQ(viewer.redraws, 0);
    EXPECT_EQ(controller->revision(), revision + 1);
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0].items.size(), 2u);

    // Now the viewer's photo is the one marked, so the rating and its undo each redraw it. The
    // undo's change carries Marks() as after, the photo's state before it was rated.
    grid.show(photos(5), {3});
    controller->handleKey(digit(2));
    EXPECT_EQ(viewer.redraws, 1);
    controller->undo();
    EXPECT_EQ(viewer.redraws, 2);
    EXPECT_EQ(passed.size(), 3u);
    EXPECT_EQ(passed[2].items[0].after, Marks());

    // refreshFiles refreshes all five cells and redraws the viewer regardless of what changed.
    controller->refreshFiles();
    EXPECT_EQ(grid.refreshed.back().size(), 5u);
    EXPECT_EQ(viewer.redraws, 3);
}

// The one undo history: mark steps M and side steps (clock C, stacks S, rejects D) in the order made.
class UndoHistoryTest : public CullControllerTest {
protected:
    // Three side models share one log, where each records its name with "undo" or "redo" when run.
    UndoHistoryTest() {
        controller->setClock(&clock);
        controller->setStacks(&stacks);
        controller->setDiscards(&discards);
        grid.show(photos(5), {0});
    }
    // The controller detaches the side models, so it goes before them.
    ~UndoHistoryTest() override { controller.reset(); }
    // Uses applyToFiles, so photo 0 alone is marked whatever the grid selects.
    void mark(int stars) { controller->applyToFiles(CullAction::setStars(stars), {photos(5)[0]}); }
    std::string state() const { return std::to_string(marksOf(0).stars) + (log.empty() ? "" : " " + log.back()); }

    // Declared before the FakeSide members, which keep a reference to it, so it is built first and
    // destroyed last.
    std::vector<std::string> log;
    FakeSide clock{"clock", log};
    FakeSide stacks{"stacks", log};
    FakeSide discards{"discards", log};
};

TEST_F(UndoHistoryTest, MarkAndSideStepsInterleaveInTheOrderMade) {
    mark(1);
    mark(2);
    clock.step();
    mark(3);
    // The number is the size of the store's undo stack when the side step was made. With M1, M2
    // and M3 on the stack, undoing M3 brings it back to 2, so the next undo runs the clock step.
    EXPECT_EQ(controller->sideUndo(), (std::vector<CullController::SideEntry>{{2, CullController::Side::clock}}));

    controller->undo();  // M3
    EXPECT_EQ(marksOf(0).stars, 2);
    EXPECT_TRUE(log.empty());
    controller->undo();  // C
    EXPECT_EQ(log, std::vector<std::string>{"clock undo"});
    // Once undone, the clock step moves to redo at the size of the store's redo stack, 1, for M3.
    // Redo therefore runs M1 and M2, then the clock step, then M3.
    EXPECT_EQ(controller->sideRedo(), (std::vector<CullController::SideEntry>{{1, CullController::Side::clock}}));
    controller->undo();  // M2
    controller->undo();  // M1
    EXPECT_EQ(marksOf(0).stars, 0);
    EXPECT_FALSE(controller->canUndo());
    // With both histories empty, undo does nothing and runs no side model.
    controller->undo();  // nothing left
    EXPECT_EQ(log.size(), 1u);

    controller->redo();  // M1
    controller->redo();  // M2
    EXPECT_EQ(marksOf(0).stars, 2);
    EXPECT_EQ(log.size(), 1u);
    controller->redo();  // C
    EXPECT_EQ(log.back(), "clock redo");
    controller->redo();  // M3
    EXPECT_EQ(marksOf(0).stars, 3);
    EXPECT_FALSE(controller->canRedo());
    EXPECT_EQ(controller->sideUndo(), (std::vector<CullController::SideEntry>{{2, CullController::Side::clock}}));
}

TEST_F(UndoHistoryTest, NewStepsAfterAnUndoEndBothRedoBranches) {
    // A new mark.
    mark(1);
    stacks.step();
    mark(2);
    controller->undo();
    controller->undo();
    EXPECT_TRUE(controller->canRedo());
    // A new mark after undoing clears the store's redo and the side redo together.
    mark(4);
    EXPECT_FALSE(controller->canRedo());
    EXPECT_TRUE(controller->sideRedo().empty());
    EXPECT_EQ(store.redoCount(), 0u);

    // A new side step.
    discards.step();
    mark(5);
    controller->undo();
    controller->undo();
    EXPECT_EQ(store.redoCount(), 1u);
    EXPECT_EQ(controller->sideRedo().size(), 1u);
    // A new side step alone also clears the store's redo, as well as the side redo.
    clock.step();
    EXPECT_FALSE(controller->canRedo());
    EXPECT_EQ(store.redoCount(), 0u);
    EXPECT_TRUE(controller->sideRedo().empty());
}

TEST_F(UndoHistoryTest, SideStepsWithoutAMarkBetweenAreUndoneNewestFirstBeforeTheMarkUnder) {
    mark(1);
    // Both side steps sit at the same store position. Undo runs them newest first before it
    // reaches the mark, and redo runs them oldest first.
    clock.step();
    discards.step();
    controller->undo();
    controller->undo();
    EXPECT_EQ(log, (std::vector<std::string>{"discards undo", "clock undo"}));
    EXPECT_EQ(marksOf(0).stars, 1);
    controller->undo();
    EXPECT_EQ(marksOf(0).stars, 0);
    controller->redo();
    controller->redo();
    controller->redo();
    EXPECT_EQ(log, (std::vector<std::string>{"discards undo", "clock undo", "clock redo", "discards redo"}));
}

TEST_F(UndoHistoryTest, ADetachedModelsStepStillTakesItsPlace) {
    mark(1);
    stacks.step();
    // Detaching clears the model's hook, but its entry stays in the history. Undo moves past that
    // entry without running anything, and the next undo reaches the mark.
    controller->setStacks(nullptr);
    EXPECT_FALSE(stacks.onStep);
    controller->undo();  // the stacks step: moved, nothing run
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(marksOf(0).stars, 1);
    controller->undo();
    EXPECT_EQ(marksOf(0).stars, 0);

    // Replacing a model moves the hook to the new one.
    FakeSide other{"other", log};
    // setClock moves the hook off the previous clock. Setting nullptr clears it from the
    // replacement in turn.
    controller->setClock(&other);
    EXPECT_FALSE(clock.onStep);
    other.step();
    controller->undo();
    EXPECT_EQ(log, std::vector<std::string>{"other undo"});
    controller->setClock(nullptr);
    EXPECT_FALSE(other.onStep);
}
