// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// Character-level helpers of the renaming library: positions and counts of names are
// user-perceived characters (extended grapheme clusters), spliced as byte offsets of UTF-8 text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::NameText {

using Characters = std::vector<std::string_view>;

// The canonically composed form (NFC) of a text. Bytes that are no valid UTF-8 stay exactly as
// given: memory cards and old archives hold such names, and reading them with replacement
// characters would name another file.
std::string composed(std::string_view text);
// True when the text is well-formed UTF-8, so that it can be edited as characters.
bool isText(std::string_view text);

Characters characters(std::string_view text);
std::int64_t characterCount(std::string_view text);
// The byte offset of character `index` of `text`; the text's size past its last character.
std::size_t byteOffset(std::string_view text, const Characters& characters, std::size_t index);
std::int64_t clamp(std::int64_t value, std::int64_t low, std::int64_t high);
// a + b, held at the ends of the 64-bit range instead of overflowing.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b);
std::string splice(std::string_view text, std::size_t begin, std::size_t end, std::string_view with);

}  // namespace corvane::NameText
