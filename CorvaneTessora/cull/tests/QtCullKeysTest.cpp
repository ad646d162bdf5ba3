// SPDX-License-Identifier: LicenseRef-Proprietary
// Key presses as X11 and Wayland deliver them to Qt (XKB key codes as native scan codes, the XKB
// modifier mask as native modifiers), through the adapter and the cull controller, to the mark each
// one sets and whether the grid moves on.
#include "CorvaneTessora/cull/QtCullKeys.h"

#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/cull/tests/CullFakes.h"
#include "CullCore/CullStore.h"
#include "platform/Settings.h"
#include "testsupport/QtApplication.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

using namespace corvane;
using corvane::testing::ClockDispatcher;
using corvane::testing::FakeGrid;
using corvane::testing::FakeViewer;

namespace {

// XKB key codes (the kernel's code plus 8) of the keys the table presses.
enum Xkb : quint32 {
    row1 = 10, row2 = 11, row3 = 12, row4 = 13, row6 = 15, row0 = 19,
    kp7 = 79, kp5 = 84, kp9 = 81,
    keyQ = 24, keyU = 30, keyP = 33, keyX = 53, keyZ = 52, keyA = 38,
};
constexpr quint32 xkbShift = 0x1;
constexpr quint32 xkbLock = 0x2;
constexpr quint32 xkbControl = 0x4;
constexpr quint32 xkbMod1 = 0x8;  // Alt
constexpr quint32 xkbMod4 = 0x40;  // Super

struct Row {
    const char* what;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode;
    quint32 nativeModifiers;
    const char* text;
    bool autoRepeat;
    const char* platform;
    // What happens to the first of three photos selected in the grid.
    bool handled;
    Marks marks;
    bool advances;
};

const Marks none;
Marks stars(int n) { return Marks(n, std::nullopt, Flag::none); }
Marks label(LabelColor c) { return Marks(0, c, Flag::none); }
Marks flag(Flag f) { return Marks(0, std::nullopt, f); }

const Qt::KeyboardModifiers plain = Qt::NoModifier;
const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;

const Row rows[] = {
    // US layout.
    {"US 1", Qt::Key_1, plain, row1, 0, "1", false, "xcb", true, stars(1), false},
    {"US Shift+1 types !", Qt::Key_Exclam, shift, row1, xkbShift, "!", false, "xcb", true, stars(1), true},
    {"US Shift+3 on Wayland", Qt::Key_NumberSign, shift, row3, xkbShift, "#", false, "wayland", true, stars(3), true},
    {"US 6 is red", Qt::Key_6, plain, row6, 0, "6", false, "xcb", true, label(LabelColor::red), false},
    {"US p picks", Qt::Key_P, plain, keyP, 0, "p", false, "xcb", true, flag(Flag::pick), false},
    {"US Shift+X rejects and moves on", Qt::Key_X, shift, keyX, xkbShift, "X", false, "xcb", true, flag(Flag::reject), true},
    {"US u unflags (nothing to change)", Qt::Key_U, plain, keyU, 0, "u", false, "xcb", true, none, false},
    {"US q is no marking key", Qt::Key_Q, plain, keyQ, 0, "q", false, "xcb", false, none, false},
    // Caps Lock: read from the XKB Lock bit where the platform gives the XKB state.
    {"Caps Lock 2 on X11", Qt::Key_2, plain, row2, xkbLock, "2", false, "xcb", true, stars(2), true},
    {"Caps Lock P on Wayland", Qt::Key_P, plain, keyP, xkbLock, "P", false, "wayland", true, flag(Flag::pick), true},
    {"Lock bit elsewhere is not Caps Lock", Qt::Key_2, plain, row2, xkbLock, "2", false, "offscreen", true, stars(2), false},
    // The keypad, with and without Num Lock.
    {"keypad 5", Qt::Key_5, keypad, kp5, 0x10, "5", false, "xcb", true, stars(5), false},
    {"keypad 7 without Num Lock is Home", Qt::Key_Home, keypad, kp7, 0, "", false, "xcb", true, label(LabelColor::yellow), false},
    {"Shift+keypad 9", Qt::Key_9, keypad | shift, kp9, xkbShift | 0x10, "9", false, "xcb", true, label(LabelColor::blue), true},
    // AZERTY: the digit row types symbols unshifted and digits with Shift.
    {"AZERTY & key", Qt::Key_Ampersand, plain, row1, 0, "&", false, "xcb", true, stars(1), false},
    {"AZERTY é key", Qt::Key_Eacute, plain, row2, 0, "é", false, "xcb", true, stars(2), false},
    {"AZERTY Shift+& types 1", Qt::Key_1, shift, row1, xkbShift, "1", false, "xcb", true, stars(1), true},
    {"AZERTY ' key", Qt::Key_Apostrophe, plain, row4, 0, "'", false, "xcb", true, stars(4), false},
    {"AZERTY à key is 0", Qt::Key_Agrave, plain, row0, 0, "à", false, "xcb", true, none, false},
    {"AZERTY a where US has q", Qt::Key_A, plain, keyQ, 0, "a", false, "xcb", false, none, false},
    {"AZERTY q where US has a", Qt::Key_Q, plain, keyA, 0, "q", false, "xcb", false, none, false},
    // Held keys: the repeats are taken and do nothing.
    {"auto-repeat of 3", Qt::Key_3, plain, row3, 0, "3", true, "xcb", true, none, false},
    {"auto-repeat of Shift+x", Qt::Key_X, shift, keyX, xkbShift, "X", true, "xcb", true, none, false},
    // Shortcut modifiers pass through to the menus.
    {"Ctrl+3", Qt::Key_3, Qt::ControlModifier, row3, xkbControl, "3", false, "xcb", false, none, false},
    {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, keyZ, xkbControl, "\x1a", false, "xcb", false, none, false},
    {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | shift, keyZ, xkbControl | xkbShift, "\x1a", false, "xcb", false, none, false},
    {"Alt+p", Qt::Key_P, Qt::AltModifier, keyP, xkbMod1, "p", false, "xcb", false, none, false},
    {"Super+6", Qt::Key_6, Qt::MetaModifier, row6, xkbMod4, "6", false, "xcb", false, none, false},
    {"Ctrl+Caps Lock+x", Qt::Key_X, Qt::ControlModifier, keyX, xkbControl | xkbLock, "\x18", false, "xcb", false, none, false},
    // Events without a scan code (synthesized ones): the Qt key code stands in for the digits.
    {"no scan code, 4", Qt::Key_4, plain, 0, 0, "4", false, "offscreen", true, stars(4), false},
    {"no scan code, keypad 8", Qt::Key_8, keypad, 0, 0, "8", false, "offscreen", true, label(LabelColor::green), false},
    {"no scan code, x without text", Qt::Key_X, plain, 0, 0, "", false, "offscreen", true, flag(Flag::reject), false},
};

}  // namespace

TEST(QtCullKeys, EachKeyPressTakesItsAction) {
    corvane::testing::application();
    const auto settings = platform::Settings::inMemory();
    ClockDispatcher main;
    FakeViewer viewer;
    const std::vector<std::string> files = {"/shoot/A.NEF", "/shoot/B.NEF", "/shoot/C.NEF"};
    for (const Row& row : rows) {
        CullStore store;
        FakeGrid grid;
        grid.show(files, {0});
        CullController controller(store, [] { return ViewerLevel::grid; }, grid, viewer, settings, main);
        const QKeyEvent event(QEvent::KeyPress, row.qtKey, row.modifiers, row.scanCode, 0, row.nativeModifiers,
                              QString::fromUtf8(row.text), row.autoRepeat);
        EXPECT_EQ(controller.handleKey(QtCullKeys::keyEvent(event, row.platform)), row.handled) << row.what;
        EXPECT_EQ(store.marks(files[0]), row.marks) << row.what;
        EXPECT_EQ(grid.selected(), row.advances ? 1 : 0) << row.what;
    }
}

TEST(QtCullKeys, AdapterReadsModifiersRepeatAndText) {
    const QKeyEvent event(QEvent::KeyPress, Qt::Key_P, Qt::ShiftModifier | Qt::AltModifier, Xkb::keyP, 0,
                          xkbShift | xkbLock | xkbMod1, QStringLiteral("P"), true);
    KeyEvent expected;
    expected.characters = "P";
    expected.shift = true;
    expected.alt = true;
    expected.capsLock = true;
    expected.isRepeat = true;
    EXPECT_EQ(QtCullKeys::keyEvent(event, "xcb"), expected);
    expected.capsLock = false;
    EXPECT_EQ(QtCullKeys::keyEvent(event, "offscreen"), expected);
    EXPECT_FALSE(QtCullKeys::reportsXkbModifiers("minimal"));
}
