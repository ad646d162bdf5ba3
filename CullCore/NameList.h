// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A client's list of wanted photos, pasted from a mail or a spreadsheet: file names and bare
// numbers mixed, separated by commas, semicolons, quotes, white space, line breaks or "or".
// Stateless; callable from any thread.
namespace corvane::NameList {

// The names of the text: lower-cased, without file extension, in order of first appearance, once each.
std::vector<std::string> parse(std::string_view text);

struct Result {
    std::vector<std::string> found;      // photo paths, in the order given
    std::vector<std::string> unmatched;  // names that found nothing, in the order given

    bool operator==(const Result&) const = default;
};

// Finds the photos the names mean. A word matches a photo whose lower-cased name without extension
// equals it; a number matches any photo whose name ends in that number (the last 18 digits count),
// so "123" finds IMG_0123.CR3 and its JPEG twin but not IMG_1230.JPG.
Result match(const std::vector<std::string>& names, const std::vector<std::string>& photos);

// The number a lower-cased base name ends in (its last 18 digits at most), or nothing.
std::optional<std::int64_t> trailingNumber(std::string_view base);

// The text without its file extension: a final dot that is not the first character, followed by
// one to five letters or numbers. Anything else stays whole.
std::string dropExtension(std::string_view text);

}  // namespace corvane::NameList
