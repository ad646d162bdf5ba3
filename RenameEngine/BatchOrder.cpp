// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/BatchOrder.h"

#include "RenameEngine/NameText.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <numeric>

namespace corvane {

std::vector<std::size_t> batchOrder(BatchOrder order, const std::vector<RenameSubject>& subjects) {
    std::vector<std::size_t> indices(subjects.size());
    std::iota(indices.begin(), indices.end(), std::size_t{0});
    if (order == BatchOrder::asGiven) return indices;

    // One collation key per name: comparing keys orders names as the file browser does, and names
    // that differ only in case or width still get a fixed order (byte order breaks the rest).
    std::vector<std::string> fullNames;
    std::vector<std::string> keys;
    fullNames.reserve(subjects.size());
    keys.reserve(subjects.size());
    for (const auto& subject : subjects) {
        fullNames.push_back(NameText::composed(subject.name.fullName()));
        keys.push_back(platform::Unicode::numericSortKey(fullNames.back()));
    }
    const auto byName = [&](std::size_t a, std::size_t b) {
        if (const int c = keys[a].compare(keys[b]); c != 0) return c < 0;
        if (const int c = fullNames[a].compare(fullNames[b]); c != 0) return c < 0;
        return a < b;
    };
    if (order == BatchOrder::name) {
        std::stable_sort(indices.begin(), indices.end(), byName);
        return indices;
    }
    std::vector<std::optional<platform::TimePoint>> dates;
    dates.reserve(subjects.size());
    for (const auto& subject : subjects) dates.push_back(subject.effectiveCaptureDate());
    std::stable_sort(indices.begin(), indices.end(), [&](std::size_t a, std::size_t b) {
        if (dates[a].has_value() != dates[b].has_value()) return dates[a].has_value();
        if (dates[a] && *dates[a] != *dates[b]) return *dates[a] < *dates[b];
        return byName(a, b);
    });
    return indices;
}

}  // namespace corvane
