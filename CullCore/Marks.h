// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/RawValue.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace corvane {

// The five colour labels, in the order every menu, filter and key lists them.
enum class LabelColor { red, yellow, green, blue, purple };
inline constexpr std::array<LabelColor, 5> allLabelColors = {LabelColor::red, LabelColor::yellow, LabelColor::green,
                                                             LabelColor::blue, LabelColor::purple};
std::string_view toRaw(LabelColor color);
template <>
std::optional<LabelColor> fromRaw<LabelColor>(std::string_view raw);  // exact lower-case text only

enum class Flag : std::int8_t { reject = -1, none = 0, pick = 1 };
std::int64_t toRaw(Flag flag);
template <>
std::optional<Flag> fromRaw<Flag>(std::int64_t raw);

struct CullAction;

// A photo's marks. The empty marks (0 stars, no colour, no flag) mean "unmarked".
struct Marks {
    std::int64_t stars = 0;
    std::optional<LabelColor> color;
    Flag flag = Flag::none;

    Marks() = default;
    // Clamps the stars into 0...5.
    Marks(std::int64_t stars, std::optional<LabelColor> color, Flag flag);
    // Takes the stars as given, without clamping (decoding keeps what was written).
    static Marks unclamped(std::int64_t stars, std::optional<LabelColor> color, Flag flag);
    static Marks empty() { return {}; }

    bool isEmpty() const { return stars == 0 && !color && flag == Flag::none; }
    // Kept: not rejected, and picked, starred or coloured.
    bool isKept() const;
    // The marks after one action on this one photo (a colour action toggles that colour here).
    Marks applying(const CullAction& action) const;

    bool operator==(const Marks&) const = default;
};

}  // namespace corvane

template <>
struct std::hash<corvane::Marks> {
    std::size_t operator()(const corvane::Marks& m) const noexcept {
        const std::size_t color = m.color ? static_cast<std::size_t>(*m.color) + 1 : 0;
        return std::hash<std::int64_t>()(m.stars) ^ (color << 8) ^ (static_cast<std::size_t>(m.flag) + 1) << 12;
    }
};
