// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/UserRegex.h"

#include <unordered_map>

namespace corvane {

platform::Regex userRegex(const std::string& pattern, bool caseInsensitive) {
    constexpr std::size_t limit = 64;
    // Each thread has its own map, so lookups need no lock.
    thread_local std::unordered_map<std::string, platform::Regex> recent;
    // The case flag is part of the key, so one pattern compiled both ways takes two entries, such
    // as "i:img" and "s:img".
    std::string key = (caseInsensitive ? "i:" : "s:") + pattern;
    if (const auto found = recent.find(key); found != recent.end()) return found->second;
    // At the limit the whole map is dropped instead of one entry being evicted; the next 64
    // distinct patterns fill it again.
    if (recent.size() >= limit) recent.clear();
    platform::Regex compiled(pattern, platform::Regex::Options{.caseInsensitive = caseInsensitive});
    recent.emplace(std::move(key), compiled);
    return compiled;
}

}  // namespace corvane
