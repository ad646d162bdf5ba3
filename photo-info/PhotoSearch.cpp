// SPDX-License-Identifier: LicenseRef-Proprietary
#include "photo-info/PhotoSearch.h"

#include "photo-info/PhotoDetails.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"

namespace corvane::PhotoSearch {

std::vector<std::string> words(std::string_view query) {
    // The query is folded like the photo texts in `text`, so the plain substring search in
    // `matches` compares like with like.
    return platform::Unicode::splitWhitespace(platform::Unicode::foldForSearch(query));
}

std::string text(std::string_view path, const PhotoDetails* details) {
    std::string joined = platform::Paths::fileName(path);
    if (details) {
        // Absent fields are skipped; each present one goes on its own line after the file name, in
        // this fixed order.
        for (const auto* part : {&details->title, &details->caption, &details->author, &details->copyright, &details->city,
                                 &details->location, &details->make, &details->model, &details->lens}) {
            if (!*part) continue;
            joined += '\n';
            joined += **part;
        }
        for (const auto& keyword : details->keywords) {
            joined += '\n';
            joined += keyword;
        }
    }
    return platform::Unicode::foldForSearch(joined);
}

bool matches(std::string_view text, const std::vector<std::string>& words) {
    for (const auto& word : words)
        if (text.find(word) == std::string_view::npos) return false;
    // An empty word list, as from a blank query, matches every text.
    return true;
}

}  // namespace corvane::PhotoSearch
