// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/CullAction.h"

#include <cstdint>
#include <optional>
#include <string>

namespace corvane {

// A key's position on the keyboard, whatever character the layout puts on it: the digit keys of the
// main row and of the keypad are all the marking keys need to know by position.
enum class PhysicalKey : std::uint8_t {
    other,
    digit0, digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9,
    keypad0, keypad1, keypad2, keypad3, keypad4, keypad5, keypad6, keypad7, keypad8, keypad9,
};

// One key press, independent of the window toolkit. A toolkit adapter fills it from its key event:
// the physical key from the scan code (see `CullKeys::physicalKeyFromScanCode`), the characters the
// key types without Ctrl, Alt or Super applied, and the modifier state.
struct KeyEvent {
    PhysicalKey key = PhysicalKey::other;
    std::string characters;  // empty when the key types nothing
    bool shift = false;
    bool capsLock = false;
    bool control = false;
    bool alt = false;
    bool meta = false;       // Super / the logo key
    bool isRepeat = false;   // a key-down repeated while the key is held

    // Presses with these belong to menu shortcuts, never to marking.
    bool hasShortcutModifier() const { return control || alt || meta; }

    bool operator==(const KeyEvent&) const = default;
};

// What one marking key does: the action, and whether to move on to the next photo at once.
struct CullKeyPress {
    CullAction action;
    bool advance = false;

    bool operator==(const CullKeyPress&) const = default;
};

namespace CullKeys {

// The marking command of a key press, or nothing. Digits (main row or keypad, found by position so
// that Shift+1 and layouts whose digit row types other characters still rate) give 0-5 stars or the
// colours red, yellow, green, blue for 6-9; otherwise the typed letters p, x and u (any case) pick,
// reject and unflag. Shift or Caps Lock asks to advance. Shortcut modifiers and repeats are the
// caller's to filter out.
std::optional<CullKeyPress> press(const KeyEvent& event);

// The physical key of a Linux input scan code (the kernel's evdev code).
PhysicalKey physicalKeyFromScanCode(std::uint32_t evdevCode);
// The physical key of an XKB key code, what X11 and Wayland key events carry: the evdev code plus 8.
PhysicalKey physicalKeyFromXkbKeycode(std::uint32_t xkbKeycode);

}  // namespace CullKeys
}  // namespace corvane
