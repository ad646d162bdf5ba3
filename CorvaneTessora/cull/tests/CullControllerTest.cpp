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

KeyEvent digit(int n, bool shift = false) {
    KeyEvent key;
    key.key = static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::digit0) + n);
    key.shift = shift;
    return key;
}

KeyEvent letter(const char* text) {
    KeyEvent key;
    key.characters = text;
    return key;
}

std::vector<std::string> photos(int count) {
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) files.push_back("/shoot/IMG_" + std::to_string(1000 + i) + ".CR2");
    return files;
}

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

    CullStore store;
    FakeGrid grid;
    FakeViewer viewer;
    ClockDispatcher main;
    std::shared_ptr<platform::Settings> settings = platform::Settings::inMemory();
    std::optional<ViewerLevel> level = ViewerLevel::grid;
    std::unique_ptr<CullController> controller;
};

}  // namespace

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
    ASSERT_TRUE(grid.onCullKey);
    EXPECT_TRUE(grid.onCullKey(key));
    EXPECT_EQ(grid.marks(photos(5)[0]).stars, 3);
    EXPECT_NE(viewer.contextMenu(), nullptr);
    controller.reset();
    EXPECT_FALSE(grid.onCullKey(key));
    EXPECT_FALSE(viewer.onCullKey(key));
    EXPECT_EQ(grid.contextMenu(), nullptr);
    viewer.goTo(2);
    main.advance(1s);
    EXPECT_FALSE(store.isViewed(photos(5)[2]));
}

TEST_F(CullControllerTest, CounterLineUsesTheLocalesDigitGrouping) {
    EXPECT_EQ(CullController::statusText({312, 1840, 87, 140}, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("Viewed 312 of 1,840, kept 87, rejected 140"));
}
