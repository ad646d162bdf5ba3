// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/CanonicalText.h"
#include "platform/RawValue.h"

#include <string_view>

namespace corvane {

// Which matches of an anchor's text count.
enum class Occurrence { first, last, all };
std::string_view toRaw(Occurrence occurrence);
template <>
std::optional<Occurrence> fromRaw<Occurrence>(std::string_view raw);

// A text to find in a name. Nothing is validated: an empty text is a valid anchor that matches
// nothing.
struct Anchor {
    CanonicalText text;
    bool caseSensitive = true;
    Occurrence occurrence = Occurrence::first;

    bool operator==(const Anchor&) const = default;
    std::size_t hash() const;
};

}  // namespace corvane

template <>
struct std::hash<corvane::Anchor> {
    std::size_t operator()(const corvane::Anchor& anchor) const noexcept { return anchor.hash(); }
};
