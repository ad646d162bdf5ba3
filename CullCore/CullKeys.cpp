// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CullCore/CullKeys.h"

#include "platform/Unicode.h"

namespace corvane::CullKeys {
namespace {

// The digit a marking key stands for, or nothing for any other key.
std::optional<int> digit(PhysicalKey key) {
    const auto raw = static_cast<int>(key);
    const auto digit0 = static_cast<int>(PhysicalKey::digit0);
    const auto keypad0 = static_cast<int>(PhysicalKey::keypad0);
    if (raw >= digit0 && raw < digit0 + 10) return raw - digit0;
    if (raw >= keypad0 && raw < keypad0 + 10) return raw - keypad0;
    return std::nullopt;
}

PhysicalKey digitKey(int n) { return static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::digit0) + n); }
PhysicalKey keypadKey(int n) { return static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::keypad0) + n); }

}  // namespace

std::optional<CullKeyPress> press(const KeyEvent& event) {
    const bool advance = event.shift || event.capsLock;
    if (const auto n = digit(event.key)) {
        // Digits 6 to 9 take the first four colours in order; no key gives purple.
        if (*n <= 5) return CullKeyPress{CullAction::setStars(*n), advance};
        return CullKeyPress{CullAction::toggleColor(allLabelColors[static_cast<std::size_t>(*n - 6)]), advance};
    }
    if (event.characters.empty()) return std::nullopt;
    const std::string letters = platform::Unicode::lowercase(event.characters);
    if (letters == "p") return CullKeyPress{CullAction::setFlag(Flag::pick), advance};
    if (letters == "x") return CullKeyPress{CullAction::setFlag(Flag::reject), advance};
    if (letters == "u") return CullKeyPress{CullAction::setFlag(Flag::none), advance};
    return std::nullopt;
}

PhysicalKey physicalKeyFromScanCode(std::uint32_t code) {
    // The kernel numbers the main row 1..9 as 2..10 and 0 as 11; the keypad rows from the top
    // as 7 8 9 (71-73), 4 5 6 (75-77), 1 2 3 (79-81) and 0 (82).
    if (code >= 2 && code <= 10) return digitKey(static_cast<int>(code) - 1);
    if (code == 11) return PhysicalKey::digit0;
    switch (code) {
        case 71: return keypadKey(7);
        case 72: return keypadKey(8);
        case 73: return keypadKey(9);
        case 75: return keypadKey(4);
        case 76: return keypadKey(5);
        case 77: return keypadKey(6);
        case 79: return keypadKey(1);
        case 80: return keypadKey(2);
        case 81: return keypadKey(3);
        case 82: return keypadKey(0);
        default: return PhysicalKey::other;
    }
}

PhysicalKey physicalKeyFromXkbKeycode(std::uint32_t xkbKeycode) {
    return xkbKeycode < 8 ? PhysicalKey::other : physicalKeyFromScanCode(xkbKeycode - 8);
}

}  // namespace corvane::CullKeys
