// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/NameText.h"

#include "platform/Unicode.h"

#include <algorithm>
#include <limits>

namespace corvane::NameText {

// ASCII text is already composed, so it skips normalisation; text that is not valid UTF-8 is
// returned byte for byte rather than normalised.
std::string composed(std::string_view text) {
    if (platform::Unicode::isAscii(text) || !platform::Unicode::isValidUtf8(text)) return std::string(text);
    return platform::Unicode::nfc(text);
}

bool isText(std::string_view text) { return platform::Unicode::isAscii(text) || platform::Unicode::isValidUtf8(text); }

Characters characters(std::string_view text) { return platform::Unicode::characters(text); }

std::int64_t characterCount(std::string_view text) {
    return static_cast<std::int64_t>(platform::Unicode::characters(text).size());
}

// The offset is a pointer difference, so `characters` must be views into this same `text`, as
// `characters(text)` gives them; an index at or past the end, such as 3 of 3 characters, gives
// `text.size()`.
std::size_t byteOffset(std::string_view text, const Characters& characters, std::size_t index) {
    if (index >= characters.size()) return text.size();
    return static_cast<std::size_t>(characters[index].data() - text.data());
}

std::int64_t clamp(std::int64_t value, std::int64_t low, std::int64_t high) {
    return std::min(std::max(value, low), high);
}

// Overflow can only run in the direction of `b`, so its sign picks the end: max + 1 gives max, min
// + (-1) gives min.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// Needs begin <= end <= text.size(); for example "abcdef" with begin 1, end 3 and "X" gives
// "aXdef".
std::string splice(std::string_view text, std::size_t begin, std::size_t end, std::string_view with) {
    std::string out;
    out.reserve(text.size() - (end - begin) + with.size());
    out.append(text.substr(0, begin)).append(with).append(text.substr(end));
    return out;
}

}  // namespace corvane::NameText
