// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/FileName.h"
#include "RenameEngine/NameError.h"

#include <cstddef>
#include <string_view>
#include <vector>

// The checks a single new name fails on its own, before the batch or the folder is consulted.
namespace corvane::NameCheck {

// The largest UTF-8 length of a full file name that is accepted (the common file-system limit).
inline constexpr std::size_t maxNameBytes = 255;

// The errors of the name by itself, in a fixed order: `empty` alone for an empty name, else
// `startsWithDot`, `invalidCharacters`, `tooLong` and `invalidEncoding` as they apply. Empty when
// the name passes.
// The name is checked exactly as given, without normalising it first.
std::vector<NameError> errors(const FileName& name);

// True at the first "/", ":" or control character (general category Cc). Format characters
// (a zero-width space, a byte-order mark), line separators and private-use characters pass.
bool containsInvalidCharacter(std::string_view text);

}  // namespace corvane::NameCheck
