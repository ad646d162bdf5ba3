// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/CanonicalText.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

// One stretch of a name shown in a rename's before-and-after display.
struct DiffPiece {
    enum class Kind { same, removed, added };
    Kind kind = Kind::same;
    CanonicalText text;  // one or more characters, all of this kind

    bool operator==(const DiffPiece&) const = default;
    std::size_t hash() const { return HashFeed().add(static_cast<std::size_t>(kind)).add(text).value(); }
};

// How an old name and a new name differ, character by character (user-perceived characters,
// compared by canonical equivalence and with case).
namespace NameDiff {

// The old text cut into `same` and `removed` pieces, and the new text cut into `same` and `added`
// pieces. Kept characters are always spelled as in the old text, so the new side joins to the new
// text up to canonical equivalence. Kept runs of one or two characters inside a change are shown
// as changed, so the display never breaks a change around a lone kept letter; a name's closing
// run keeps its extension but gives up the one or two characters before the dot. Texts far longer
// than any file name (the product of their byte lengths past about four million, as for two texts
// of two thousand bytes) are shown as wholly removed and added, so the work stays bounded.
std::pair<std::vector<DiffPiece>, std::vector<DiffPiece>> diff(std::string_view oldText, std::string_view newText);

}  // namespace NameDiff
}  // namespace corvane

template <>
struct std::hash<corvane::DiffPiece> {
    std::size_t operator()(const corvane::DiffPiece& piece) const noexcept { return piece.hash(); }
};
