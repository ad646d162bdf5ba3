// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CullCore/CullKeys.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// This sets only the fields the tests vary; every other KeyEvent field keeps its default.
KeyEvent key(PhysicalKey physical, std::string characters = {}, bool shift = false, bool capsLock = false) {
    KeyEvent event;
    event.key = physical;
    event.characters = std::move(characters);
    event.shift = shift;
    event.capsLock = capsLock;
    return event;
}

}  // namespace

// The physical key decides the action and the typed characters do not. Digits and keypad 0 to 5
// set stars, and 6 to 9 toggle red, yellow, green and blue, which is allLabelColors order without
// purple.
TEST(CullKeys, DigitsByPositionWhateverTheLayoutTypes) {
    struct Row {
        PhysicalKey key;
        const char* characters;
        CullAction action;
    };
    const Row rows[] = {
        {PhysicalKey::digit0, "0", CullAction::setStars(0)},
        {PhysicalKey::digit5, "5", CullAction::setStars(5)},
        {PhysicalKey::digit9, "9", CullAction::toggleColor(LabelColor::blue)},
        {PhysicalKey::keypad6, "6", CullAction::toggleColor(LabelColor::red)},
        {PhysicalKey::keypad7, "", CullAction::toggleColor(LabelColor::yellow)},
        {PhysicalKey::digit8, "_", CullAction::toggleColor(LabelColor::green)},
        // The 1 key of a layout that types "&" there still rates; so does Shift+1 typing "!".
        {PhysicalKey::digit1, "&", CullAction::setStars(1)},
        {PhysicalKey::digit1, "!", CullAction::setStars(1)},
        {PhysicalKey::keypad3, "3", CullAction::setStars(3)},
    };
    for (const Row& row : rows) {
        // A keypad key with empty characters, as on keypad7, still gives a press.
        const auto press = CullKeys::press(key(row.key, row.characters));
        ASSERT_TRUE(press) << row.characters;
        EXPECT_EQ(press->action, row.action) << row.characters;
        // No row sets shift or caps lock, so none of them advances.
        EXPECT_FALSE(press->advance);
    }
}

// Letters act by the typed character in either case: p is pick, x is reject and u is no flag.
// Shift or caps lock sets advance, and Shift on a digit key advances as well.
TEST(CullKeys, LettersFlagAndShiftOrCapsLockAdvance) {
    EXPECT_EQ(CullKeys::press(key(PhysicalKey::other, "P", true)),
              (CullKeyPress{CullAction::setFlag(Flag::pick), true}));
    EXPECT_EQ(CullKeys::press(key(PhysicalKey::other, "x", false, true)),
              (CullKeyPress{CullAction::setFlag(Flag::reject), true}));
    EXPECT_EQ(CullKeys::press(key(PhysicalKey::other, "u")), (CullKeyPress{CullAction::setFlag(Flag::none), false}));
    EXPECT_EQ(CullKeys::press(key(PhysicalKey::digit4, "$", true)), (CullKeyPress{CullAction::setStars(4), true}));
    // Two letters, a letter with no action, empty text and a non-ASCII letter all give no press.
    for (const char* nothing : {"pp", "q", "", "ü"})
        EXPECT_FALSE(CullKeys::press(key(PhysicalKey::other, nothing))) << nothing;
}

// The pairs are taken as the test states them. Scan codes 2 to 10 are the digits 1 to 9 and 11 is
// 0, and the keypad digits are not in numeric order (82 is 0, 79 is 1, 73 is 9). Neighbours such
// as 74 give other.
TEST(CullKeys, PhysicalKeysFromLinuxScanCodes) {
    EXPECT_EQ(CullKeys::physicalKeyFromScanCode(2), PhysicalKey::digit1);
    EXPECT_EQ(CullKeys::physicalKeyFromScanCode(10), PhysicalKey::digit9);
    EXPECT_EQ(CullKeys::physicalKeyFromScanCode(11), PhysicalKey::digit0);
    EXPECT_EQ(CullKeys::physicalKeyFromScanCode(82), PhysicalKey::keypad0);
    EXPECT_EQ(CullKeys::physicalKeyFromScanCode(79), PhysicalKey::keypad1);
    EXPECT_EQ(CullKeys::physicalKeyFromScanCode(73), PhysicalKey::keypad9);
    EXPECT_EQ(CullKeys::physicalKeyFromScanCode(74), PhysicalKey::other);  // keypad minus
    EXPECT_EQ(CullKeys::physicalKeyFromScanCode(25), PhysicalKey::other);  // P
    // The Xkb pair 10 to digit1 equals scan code 2 plus 8, and 3 maps to no digit key.
    EXPECT_EQ(CullKeys::physicalKeyFromXkbKeycode(10), PhysicalKey::digit1);
    EXPECT_EQ(CullKeys::physicalKeyFromXkbKeycode(3), PhysicalKey::other);
}
