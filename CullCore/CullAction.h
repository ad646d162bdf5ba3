// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/Marks.h"

#include <cstdint>

namespace corvane {

// One marking command: set the stars, toggle a colour label, or set the flag.
// Built only through the three factories, so unused payloads keep their defaults and compare equal.
struct CullAction {
    enum class Kind { stars, color, flag };

    Kind kind = Kind::stars;
    std::int64_t stars = 0;
    LabelColor color = LabelColor::red;
    Flag flag = Flag::none;

    static CullAction setStars(std::int64_t n) { return {Kind::stars, n, LabelColor::red, Flag::none}; }
    static CullAction toggleColor(LabelColor c) { return {Kind::color, 0, c, Flag::none}; }
    static CullAction setFlag(Flag f) { return {Kind::flag, 0, LabelColor::red, f}; }

    bool operator==(const CullAction&) const = default;
};

}  // namespace corvane
