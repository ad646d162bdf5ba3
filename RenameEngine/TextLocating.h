// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/Anchor.h"
#include "RenameEngine/BlockRef.h"
#include "RenameEngine/BlockedName.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// Turns descriptions of places in a name into positions. Ranges are byte offsets into the UTF-8
// name that was searched (start inclusive, end exclusive).
namespace corvane::TextLocating {

struct Range {
    std::size_t lower = 0;
    std::size_t upper = 0;
    bool operator==(const Range&) const = default;
};

// Every match of `text` in `name`, left to right, never overlapping. Case-sensitive matching
// compares whole characters by canonical equivalence; otherwise only letter case is ignored
// (accents and widths still count).
std::vector<Range> ranges(std::string_view text, bool caseSensitive, std::string_view name);
// The matches the anchor's occurrence chooses: the first, the last, or all.
std::vector<Range> anchorRanges(const Anchor& anchor, std::string_view name);
// One match: the last for `last`, else the first.
std::optional<Range> anchorRange(const Anchor& anchor, std::string_view name);
// The index of the block token a reference names; text references name whole blocks only.
std::optional<std::size_t> tokenIndex(const BlockRef& ref, const std::vector<NameToken>& tokens);
// The place of a token in the name it was cut from.
Range tokenRange(std::size_t index, const std::vector<NameToken>& tokens);

}  // namespace corvane::TextLocating
