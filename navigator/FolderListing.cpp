// SPDX-License-Identifier: LicenseRef-Proprietary
#include "navigator/FolderListing.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <utility>

namespace corvane::FolderListing {

const std::set<std::string>& skippedNames() {
    // Built once on the first call and shared by every later call.
    static const std::set<std::string> names{".Trashes", ".Spotlight-V100", ".fseventsd", ".TemporaryItems"};
    return names;
}

std::optional<std::vector<std::string>> subfolders(const std::string& folder) {
    const std::string path = platform::Paths::standardize(folder);
    if (!platform::Files::isDirectory(path)) return std::nullopt;
    auto entries = platform::Files::listEntries(path);
    if (!entries) return std::nullopt;
    // The sort key comes first, so pairs order by collation and equal keys fall back to the name's
    // bytes.
    std::vector<std::pair<std::string, std::string>> keyed;  // sort key, name
    for (const auto& entry : *entries) {
        // Dot names are dropped before the skipped set is even checked.
        if (entry.name.empty() || entry.name.front() == '.') continue;
        if (skippedNames().count(entry.name)) continue;
        // Only entries reported as directories pass, so a symbolic link to a folder is left out.
        if (entry.kind != platform::Files::Entry::Kind::directory) continue;
        keyed.emplace_back(platform::Unicode::numericSortKey(entry.name), entry.name);
    }
    // Names the collation calls equal fall back to byte order, so the order is total.
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> result;
    result.reserve(keyed.size());
    // Joined onto the standardized path, so every result is a full path under it.
    for (const auto& [key, name] : keyed) result.push_back(platform::Paths::join(path, name));
    return result;
}

}  // namespace corvane::FolderListing
