// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CullCore/NameList.h"

#include "platform/Paths.h"
#include "platform/Unicode.h"

#include <unordered_set>

namespace corvane::NameList {
namespace {

// These characters end a name: comma, semicolon, straight and curly quotes, and whatever
// platform::Unicode reports as white space. Dots, underscores and hyphens stay inside a name.
bool isSeparator(char32_t c) {
    switch (c) {
        case U',': case U';': case U'"': case U'\'':
        case U'\u201C': case U'\u201D': case U'\u2018': case U'\u2019':
            return true;
        default:
            return platform::Unicode::isWhiteSpace(c);
    }
}

// Only ASCII 0 to 9 count. Empty text is not digits, so it never becomes a number.
bool isDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A run of decimal digits as a signed 64-bit number; nothing when it does not fit.
std::optional<std::int64_t> decimal(std::string_view digits) {
    std::int64_t value = 0;
    for (char c : digits) {
        const int d = c - '0';
        // This test is value*10+d <= INT64_MAX rearranged so that it cannot overflow. With value
        // 922337203685477580, the digit 8 gives (INT64_MAX-8)/10 = 922337203685477579, which is
        // smaller, so the result is nothing; the digit 7 passes.
        if (value > (INT64_MAX - d) / 10) return std::nullopt;
        value = value * 10 + d;
    }
    return value;
}

// Names and bases compare as canonically equivalent texts.
std::string normalizedLower(std::string_view text) {
    // The text is lower-cased first and then composed to NFC, so two differently encoded forms of
    // the same accented name compare equal.
    return platform::Unicode::nfc(platform::Unicode::lowercase(text));
}

}  // namespace

std::string dropExtension(std::string_view text) {
    const std::size_t dot = text.rfind('.');
    // With no dot, or with the dot as the first character as in ".hidden", the text stays whole.
    if (dot == std::string_view::npos || dot == 0) return std::string(text);
    const auto tail = platform::Unicode::characters(text.substr(dot + 1));
    // The tail must be one to five characters, each starting with a letter or number. "photo.jpeg"
    // becomes "photo", while "v1.tiff2x" (six characters) and "a.b-c" (a hyphen) stay whole.
    if (tail.empty() || tail.size() > 5) return std::string(text);
    for (std::string_view character : tail) {
        const std::u32string scalars = platform::Unicode::scalars(character);
        if (scalars.empty() || !platform::Unicode::isLetterOrNumber(scalars.front())) return std::string(text);
    }
    return std::string(text.substr(0, dot));
}

std::vector<std::string> parse(std::string_view text) {
    std::vector<std::string> names;
    std::unordered_set<std::string> taken;
    // The text is split on scalars so that a multi-byte curly quote is one separator.
    const std::u32string all = platform::Unicode::scalars(text);
    std::size_t start = 0;
    // i runs one past the end, so a last name with no separator after it is still emitted.
    for (std::size_t i = 0; i <= all.size(); ++i) {
        if (i < all.size() && !isSeparator(all[i])) continue;
        if (i > start) {
            const std::string piece = platform::Unicode::utf8(std::u32string_view(all).substr(start, i - start));
            std::string name = dropExtension(normalizedLower(piece));
            // "or" is dropped as a connecting word. Duplicates are found after lowering and
            // dropping the extension, so "A.jpg" and "a.NEF" yield only "a", in first position.
            if (!name.empty() && name != "or" && taken.insert(name).second) names.push_back(std::move(name));
        }
        start = i + 1;
    }
    return names;
}

std::optional<std::int64_t> trailingNumber(std::string_view base) {
    std::size_t begin = base.size();
    while (begin > 0 && base[begin - 1] >= '0' && base[begin - 1] <= '9') --begin;
    // A base with no trailing digit, such as "cover", has no number.
    if (begin == base.size()) return std::nullopt;
    std::string_view digits = base.substr(begin);
    // Only the last 18 digits are kept, which always fits in int64, so decimal cannot fail here.
    if (digits.size() > 18) digits = digits.substr(digits.size() - 18);
    return decimal(digits);
}

Result match(const std::vector<std::string>& names, const std::vector<std::string>& photos) {
    std::unordered_set<std::string> words;
    std::unordered_set<std::int64_t> numbers;
    // Digit-only names become numbers, losing leading zeros ("0123" becomes 123); others become
    // words. A digit name too large for int64 joins neither set and is reported unmatched below.
    for (const std::string& name : names) {
        if (!isDigits(name)) words.insert(normalizedLower(name));
        else if (const auto number = decimal(name)) numbers.insert(*number);
    }

    Result result;
    std::unordered_set<std::string> matched;
    std::unordered_set<std::string> foundPaths;
    for (const std::string& photo : photos) {
        const std::string base = dropExtension(normalizedLower(platform::Paths::fileName(photo)));
        // An exact word match is tried first, then the trailing number. A number match is recorded
        // as its decimal text, so the name "0123" later finds the key "123".
        if (words.contains(base)) {
            matched.insert(base);
        } else if (const auto number = trailingNumber(base); number && numbers.contains(*number)) {
            matched.insert(std::to_string(*number));
        } else {
            continue;
        }
        // A path given twice is listed once, in the order of photos.
        if (foundPaths.insert(photo).second) result.found.push_back(photo);
    }

    for (const std::string& name : names) {
        bool found = false;
        if (!isDigits(name)) found = matched.contains(normalizedLower(name));
        else if (const auto number = decimal(name)) found = matched.contains(std::to_string(*number));
        // Unmatched names keep the order of names and their text as given, not normalised.
        if (!found) result.unmatched.push_back(name);
    }
    return result;
}

}  // namespace corvane::NameList
