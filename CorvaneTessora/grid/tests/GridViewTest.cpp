// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/tests/GridFixture.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "testsupport/TempDir.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleHints>

#include <gtest/gtest.h>

#include <set>

using namespace corvane;
using corvane::testing::GridFixture;
using Selection = std::set<int>;

namespace {

// A grid of 12 photos in 5 columns (1000 × 700 points), current photo 7.
struct ShownGrid : GridFixture {
    ShownGrid() {
        show(12, 7);
        showView(1000, 700);
        view = grid->gridView();
    }

    void key(int key, Qt::KeyboardModifiers modifiers = {}, bool repeat = false) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), repeat);
        QCoreApplication::sendEvent(view, &event);
    }
    QPointF centre(int index) const { return view->cellRectInViewport(index).center(); }
    void mouse(QEvent::Type type, QPointF at, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton) {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, buttons, modifiers);
        event.setTimestamp(clock);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }
    // A press and release on a cell; presses closer together than the double-click interval count up.
    void click(int index, Qt::KeyboardModifiers modifiers = {}, QEvent::Type press = QEvent::MouseButtonPress) {
        mouse(press, centre(index), modifiers);
        mouse(QEvent::MouseButtonRelease, centre(index), modifiers);
    }
    void later() { clock += static_cast<std::uint64_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) + 100; }

    GridView* view = nullptr;
    std::uint64_t clock = 100'000;
};

}  // namespace

TEST(GridViewKeys, MoveTheSelectionByTheKeyTable) {
    struct Row {
        int key;
        Qt::KeyboardModifiers modifiers;
        int selected;
        Selection selection;
    };
    const Row rows[] = {
        {Qt::Key_Left, {}, 6, {6}},
        {Qt::Key_Right, {}, 8, {8}},
        {Qt::Key_Up, {}, 2, {2}},
        {Qt::Key_Down, {}, 11, {11}},
        {Qt::Key_Home, {}, 0, {0}},
        {Qt::Key_End, {}, 11, {11}},
        {Qt::Key_PageUp, {}, 0, {0}},        // 3 rows per page of 700 points: 15 back, clamped
        {Qt::Key_PageDown, {}, 11, {11}},
        {Qt::Key_Left, Qt::ShiftModifier, 6, {6, 7}},
        {Qt::Key_Up, Qt::ShiftModifier, 2, {2, 3, 4, 5, 6, 7}},
        {Qt::Key_Right, Qt::ControlModifier, 8, {8}},  // other modifiers are not looked at
    };
    for (const Row& row : rows) {
        ShownGrid g;
        ASSERT_EQ(g.view->columns(), 5);
        ASSERT_EQ(g.view->rowsPerPage(), 3);
        g.key(row.key, row.modifiers);
        EXPECT_EQ(g.grid->selected(), row.selected) << row.key;
        EXPECT_EQ(g.grid->selection(), row.selection) << row.key;
    }
}

TEST(GridViewKeys, ReturnSpaceAndEscapeActOncePerPress) {
    ShownGrid g;
    int opened = 0, escaped = 0;
    std::vector<int> entered;
    g.grid->onOpen = [&](int) { ++opened; };
    g.grid->onEnter = [&](int i) {
        entered.push_back(i);
        return false;
    };
    g.grid->onEscape = [&] { ++escaped; };
    g.key(Qt::Key_Return);
    g.key(Qt::Key_Return, {}, true);  // held: the repeats do nothing
    g.key(Qt::Key_Enter, Qt::KeypadModifier);
    g.key(Qt::Key_Space);
    g.key(Qt::Key_Space, {}, true);
    g.key(Qt::Key_Escape);
    g.key(Qt::Key_Escape, {}, true);  // Esc repeats
    EXPECT_EQ(entered, (std::vector<int>{7, 7}));
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(escaped, 2);
}

TEST(GridViewKeys, TheCullHookGetsEveryKeyFirst) {
    ShownGrid g;
    std::vector<int> offered;
    bool handled = true;
    g.grid->setOnCullKey([&](const QKeyEvent& event) {
        offered.push_back(event.key());
        return handled;
    });
    g.key(Qt::Key_Right);
    EXPECT_EQ(g.grid->selected(), 7);  // taken by the hook: the selection stays
    handled = false;
    g.key(Qt::Key_Right);
    EXPECT_EQ(g.grid->selected(), 8);
    EXPECT_EQ(offered, (std::vector<int>{Qt::Key_Right, Qt::Key_Right}));
    g.key(Qt::Key_A, Qt::ControlModifier);  // select all, after the hook declined it
    EXPECT_EQ(g.grid->selection().size(), 12u);
    EXPECT_EQ(g.grid->selected(), 8);
}

TEST(GridViewKeys, ARefreshLeavesTheKeyboardInATextFieldAndKeysFromThereNeverMark) {
    ShownGrid g;
    QWidget window;
    auto* field = new QLineEdit(&window);
    auto* editor = new QPlainTextEdit(&window);
    g.view->setParent(&window);
    window.show();
    QCoreApplication::processEvents();
    int marked = 0;
    g.grid->setOnCullKey([&](const QKeyEvent&) { return ++marked, true; });

    field->setFocus();
    g.grid->focus();  // a refresh asks for the keyboard while the user types in the field
    QCoreApplication::processEvents();
    EXPECT_EQ(window.focusWidget(), field);
    g.key(Qt::Key_5);  // a key passed on to the grid from there
    EXPECT_EQ(marked, 0);

    editor->setReadOnly(true);  // a read-only text takes no typing: the grid may take the keyboard
    editor->setFocus();
    g.grid->focus();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.focusWidget(), g.view);
    g.key(Qt::Key_5);
    EXPECT_EQ(marked, 1);

    field->setFocus();
    field->clearFocus();  // the user's own step away from the field
    g.grid->focus();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.focusWidget(), g.view);
    g.view->setParent(nullptr);
}

TEST(GridViewClicks, PlainShiftAndControlClicks) {
    ShownGrid g;
    std::vector<int> told;
    g.grid->onSelect = [&](int i) { told.push_back(i); };
    g.click(2);
    EXPECT_EQ(g.grid->selection(), Selection{2});
    g.later();
    g.click(5, Qt::ShiftModifier);
    EXPECT_EQ(g.grid->selection(), (Selection{2, 3, 4, 5}));
    g.later();
    g.click(9, Qt::ControlModifier);
    EXPECT_EQ(g.grid->selection(), (Selection{2, 3, 4, 5, 9}));
    g.later();
    g.click(3, Qt::ControlModifier | Qt::ShiftModifier);  // Ctrl wins over Shift
    EXPECT_EQ(g.grid->selection(), (Selection{2, 4, 5, 9}));
    EXPECT_EQ(told, (std::vector<int>{2, 5, 9}));
    g.later();
    g.mouse(QEvent::MouseButtonPress, {3, 3});  // between cells: nothing changes
    EXPECT_EQ(g.grid->selection(), (Selection{2, 4, 5, 9}));
}

TEST(GridViewClicks, APressInsideASelectionNarrowsItOnRelease) {
    ShownGrid g;
    g.grid->select(2);
    g.grid->extendSelection(4);
    g.mouse(QEvent::MouseButtonPress, g.centre(3));
    EXPECT_EQ(g.grid->selection(), (Selection{2, 3, 4}));
    g.mouse(QEvent::MouseButtonRelease, g.centre(3));
    EXPECT_EQ(g.grid->selection(), Selection{3});
    EXPECT_EQ(g.grid->selected(), 3);
}

TEST(GridViewClicks, ADoubleClickEntersATripleClickOnlySelects) {
    ShownGrid g;
    int entered = 0, opened = 0;
    g.grid->onEnter = [&](int) {
        ++entered;
        return true;  // a closed stack opened in place: the viewer stays shut
    };
    g.grid->onOpen = [&](int) { ++opened; };
    g.click(4);
    g.click(4, {}, QEvent::MouseButtonDblClick);
    EXPECT_EQ(entered, 1);
    g.click(4);  // the third click
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(g.grid->selected(), 4);
    g.later();
    g.grid->onEnter = nullptr;
    g.click(6);
    g.click(6, {}, QEvent::MouseButtonDblClick);
    EXPECT_EQ(opened, 1);
    g.later();
    g.click(1);
    g.click(2, {}, QEvent::MouseButtonDblClick);  // quick, but on another photo: a single click
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(g.grid->selected(), 2);
}

TEST(GridViewDrag, StartsOnlyBeyondFourPointsFromAPlainPress) {
    struct Row {
        double distance;
        Qt::KeyboardModifiers modifiers;
        bool drags;
    };
    const Row rows[] = {{4.0, {}, false}, {4.5, {}, true}, {30, Qt::ShiftModifier, false}, {30, Qt::ControlModifier, false}};
    for (const Row& row : rows) {
        ShownGrid g;
        g.grid->select(2);
        g.grid->extendSelection(4);
        std::vector<std::string> dragged;
        g.view->onDragItems = [&](const std::vector<PhotoDrag::Item>& items, QPointF) {
            for (const auto& item : items) dragged.push_back(item.url);
        };
        const QPointF press = g.centre(3);
        g.mouse(QEvent::MouseButtonPress, press, row.modifiers);
        g.mouse(QEvent::MouseMove, press + QPointF(row.distance * 0.6, row.distance * 0.8), row.modifiers);
        g.mouse(QEvent::MouseButtonRelease, press + QPointF(row.distance * 0.6, row.distance * 0.8), row.modifiers);
        if (!row.drags) {
            EXPECT_TRUE(dragged.empty()) << row.distance;
            continue;
        }
        const auto files = GridFixture::names(12);
        EXPECT_EQ(dragged, (std::vector<std::string>{files[2], files[3], files[4]}));
        EXPECT_EQ(g.grid->selection(), (Selection{2, 3, 4}));  // dragged whole, and still whole afterwards
    }
}

TEST(GridViewMenu, ARightClickSelectsAnUnselectedPhotoFirst) {
    ShownGrid g;
    g.grid->select(2);
    g.grid->extendSelection(4);
    int menus = 0;
    g.grid->setContextMenu([&] {
        ++menus;
        return std::unique_ptr<QMenu>();
    });
    const auto rightClick = [&](QPointF at) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at.toPoint(), g.view->viewport()->mapToGlobal(at.toPoint()));
        QCoreApplication::sendEvent(g.view->viewport(), &event);
    };
    rightClick(g.centre(3));
    EXPECT_EQ(g.grid->selection(), (Selection{2, 3, 4}));
    rightClick(g.centre(8));
    EXPECT_EQ(g.grid->selection(), Selection{8});
    rightClick({3, 3});
    EXPECT_EQ(menus, 2);
}

TEST(GridViewScroll, TheCurrentPhotoIsScrolledIntoViewAndTheVisibleRangeAsked) {
    GridFixture f;
    f.decoder->hold();
    f.show(200);
    f.showView(1000, 700);  // 5 columns, about 3 rows in view
    GridView* view = f.grid->gridView();
    EXPECT_EQ(view->visibleRange().lo, 0);
    f.grid->select(150);  // row 30
    const QRectF cell = view->cellRectInViewport(150);
    EXPECT_GE(cell.top(), 0);
    EXPECT_LE(cell.bottom(), 700);
    EXPECT_NEAR(cell.bottom(), 700, 1);  // scrolled down: the cell meets the bottom edge
    const auto range = view->visibleRange();
    EXPECT_LE(range.lo, 150);
    EXPECT_GT(range.hi, 150);
    f.loader->drain();
    const auto snapshot = f.loader->snapshot();
    std::set<std::string> asked;
    for (const auto& job : snapshot.queued) asked.insert(job.url);
    for (const auto& job : snapshot.running) asked.insert(job.url);
    EXPECT_TRUE(asked.count(f.grid->files()[150]));
    EXPECT_TRUE(asked.count(f.grid->files()[static_cast<std::size_t>(range.hi + 9)]));  // two rows' margin below
    EXPECT_FALSE(asked.count(f.grid->files()[static_cast<std::size_t>(range.hi + 10)]));
    f.grid->select(152);  // already in view: no scroll
    EXPECT_EQ(view->cellRectInViewport(150), cell);
}

TEST(GridViewPaint, CellsShowTheirThumbnailOnceDeliveredAndThePlaceholderBefore) {
    GridFixture f;
    f.decoder->hold();
    f.show(20);
    f.showView(1000, 700);
    GridView* view = f.grid->gridView();
    view->viewport()->repaint();
    EXPECT_EQ(view->lastPaint().withThumbnail, 0);
    const auto cells = view->lastPaint().cells;
    EXPECT_EQ(cells, view->visibleRange().hi - view->visibleRange().lo);
    std::set<int> delivered;
    f.grid->onThumbnail = [&](int i) { delivered.insert(i); };
    ASSERT_TRUE(corvane::testing::settle(*f.loader, *f.decoder, f.main));
    EXPECT_FALSE(delivered.empty());
    view->viewport()->repaint();
    EXPECT_EQ(view->lastPaint().withThumbnail, cells);
}

TEST(GridViewPaint, UnreadableAndDamagedPhotosSayWhatTheyAre) {
    GridFixture f;
    // The photos are there, but for the fifth, whose file went away after the folder was listed.
    corvane::testing::TempDir dir;
    const std::string folder = dir.path() + "/shoot";
    const auto files = GridFixture::names(6, folder);
    for (const std::string& file : files) dir.write("shoot/" + platform::Paths::fileName(file), "x");
    ASSERT_TRUE(platform::Files::remove(files[4]).ok());  // after the listing
    f.decoder->hold();
    f.show(6, 0, {}, folder);
    f.showView(1000, 700);
    f.decoder->fail(files[1]);
    f.decoder->fail(files[4]);  // as the decoder fails for a file that is not there
    // A damaged file's stand-in in the cache, as the decoder gives it for a JPEG cut short.
    DecodedPreview standIn(platform::Image::allocate(160, 120), PreviewLevel::thumbnail(1000));
    standIn.damaged = true;
    f.cache->insert(standIn, {files[2], PreviewLevel::thumbnail(1000)});
    // A RAW whose image data runs past its end, as the decoder gives it at every level.
    DecodedPreview cut(platform::Image::allocate(1000, 667), PreviewLevel::thumbnail(1000));
    cut.damaged = true;
    cut.rawDataCut = true;
    f.cache->insert(cut, {files[3], PreviewLevel::thumbnail(1000)});
    std::set<int> delivered;
    f.grid->onThumbnail = [&](int i) { delivered.insert(i); };
    ASSERT_TRUE(corvane::testing::settle(*f.loader, *f.decoder, f.main));
    EXPECT_TRUE(delivered.count(1)) << "a failure is a delivery too";
    EXPECT_EQ(f.grid->condition(0), PhotoCondition::whole);
    EXPECT_EQ(f.grid->condition(1), PhotoCondition::unreadable);
    EXPECT_EQ(f.grid->condition(2), PhotoCondition::damaged);
    EXPECT_EQ(f.grid->condition(3), PhotoCondition::cutRaw);
    EXPECT_EQ(f.grid->condition(4), PhotoCondition::gone);
    EXPECT_TRUE(f.grid->isUnreadable(4));
    EXPECT_FALSE(f.grid->isGone(1));
    GridView* view = f.grid->gridView();
    view->viewport()->repaint();
    EXPECT_EQ(view->lastPaint().unreadable, 2);
    EXPECT_EQ(view->lastPaint().damaged, 2);
    // A new list asks again and starts with no failures.
    f.show(3);
    EXPECT_FALSE(f.grid->isUnreadable(1));
}

TEST(GridViewPaint, MarksAreRedrawnOnlyForCellsInView) {
    GridFixture f;
    f.decoder->hold();  // no thumbnail arrives to redraw cells meanwhile
    f.show(200);
    f.showView(1000, 700);
    GridView* view = f.grid->gridView();
    std::string starred;
    f.grid->setMarks([&](const std::string& file) { return file == starred ? Marks(3, std::nullopt, Flag::none) : Marks{}; });
    QCoreApplication::processEvents();
    view->viewport()->repaint();
    const auto all = view->lastPaint().cells;
    starred = f.grid->files()[6];
    f.grid->refreshMarks({starred});
    QCoreApplication::processEvents();
    // The cell itself, and at most its neighbours as far as a stack's cards reach.
    EXPECT_GT(view->lastPaint().cells, 0);
    EXPECT_LT(view->lastPaint().cells, all);
    const auto paints = view->paintCount();
    f.grid->refreshMarks({f.grid->files()[180]});  // far below the view: nothing is drawn
    QCoreApplication::processEvents();
    EXPECT_EQ(view->paintCount(), paints);
}
