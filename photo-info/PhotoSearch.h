// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct PhotoDetails;

// The quick search: a query cut into folded words, and one folded search text per photo (its file
// name, descriptive details and keywords, one per line). A photo matches when every word occurs in
// its text. Folding ignores case, accents and width, the same in every language.
namespace PhotoSearch {

std::vector<std::string> words(std::string_view query);
// The search text of the photo at `path`; with no details, its file name alone.
std::string text(std::string_view path, const PhotoDetails* details);
bool matches(std::string_view text, const std::vector<std::string>& words);

}  // namespace PhotoSearch
}  // namespace corvane
