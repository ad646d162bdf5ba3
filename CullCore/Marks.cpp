// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CullCore/Marks.h"

#include "CullCore/CullAction.h"

#include <algorithm>

namespace corvane {

// The name written for each colour; fromRaw matches against these names, so both must stay in
// step.
std::string_view toRaw(LabelColor color) {
    switch (color) {
        case LabelColor::red: return "red";
        case LabelColor::yellow: return "yellow";
        case LabelColor::green: return "green";
        case LabelColor::blue: return "blue";
        case LabelColor::purple: return "purple";
    }
    return "red";
}

template <>
std::optional<LabelColor> fromRaw<LabelColor>(std::string_view raw) {
    // A linear search over allLabelColors; an unknown name or one in another case gives nothing.
    for (LabelColor color : allLabelColors)
        if (toRaw(color) == raw) return color;
    return std::nullopt;
}

std::int64_t toRaw(Flag flag) { return static_cast<std::int64_t>(flag); }

template <>
std::optional<Flag> fromRaw<Flag>(std::int64_t raw) {
    // Only the three stored flag values -1, 0 and 1 convert; 2 gives nothing.
    if (raw < -1 || raw > 1) return std::nullopt;
    return static_cast<Flag>(raw);
}

// Stars are clamped to 0..5, so 7 becomes 5 and -2 becomes 0; unclamped keeps a decoded value
// exactly as read.
Marks::Marks(std::int64_t s, std::optional<LabelColor> c, Flag f) : stars(std::clamp<std::int64_t>(s, 0, 5)), color(c), flag(f) {}

Marks Marks::unclamped(std::int64_t s, std::optional<LabelColor> c, Flag f) {
    Marks m;
    m.stars = s;
    m.color = c;
    m.flag = f;
    return m;
}

bool Marks::isKept() const {
    // A reject is never kept, whatever its stars or colour; otherwise a pick, any star or any
    // colour keeps the photo.
    if (flag == Flag::reject) return false;
    return flag == Flag::pick || stars > 0 || color.has_value();
}

Marks Marks::applying(const CullAction& action) const {
    Marks result = *this;
    switch (action.kind) {
        case CullAction::Kind::stars: result.stars = std::clamp<std::int64_t>(action.stars, 0, 5); break;
        case CullAction::Kind::flag: result.flag = action.flag; break;
        case CullAction::Kind::color:
            // Setting the colour a photo already has clears it, so repeating the same colour
            // action toggles it.
            result.color = color == action.color ? std::nullopt : std::optional<LabelColor>(action.color);
            break;
    }
    return result;
}

}  // namespace corvane
