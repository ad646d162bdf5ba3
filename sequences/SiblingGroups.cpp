// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sequences/SiblingGroups.h"

#include "platform/Paths.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <array>

namespace corvane {

namespace {

// The key is the whole path, folder included, without the dot and extension, folded to lower case,
// so twins must share their folder as well as their name; "Dir/IMG_1.ARW" and "dir/img_1.jpg" both
// give "dir/img_1".
std::string groupKey(const std::string& path) {
    const std::string extension = platform::Paths::extension(path);
    const std::string_view stem =
        extension.empty() ? std::string_view(path) : std::string_view(path).substr(0, path.size() - extension.size() - 1);
    // ASCII stems skip the Unicode library and fold only A–Z; other bytes stay as they are.
    if (!platform::Unicode::isAscii(stem)) return platform::Unicode::lowercase(stem);
    std::string key(stem);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

}  // namespace

// The extension is compared in lower case, so "IMG.JPG" and "img.jpg" are both excluded from
// leading.
bool leadsNoTwinGroup(const std::string& path) {
    static const std::array<std::string_view, 7> extensions = {"jpg", "jpeg", "heic", "heif", "tif", "tiff", "png"};
    const std::string extension = platform::Paths::lowercaseExtension(path);
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

std::unordered_map<std::string, std::vector<std::string>> siblingGroups(const std::vector<std::string>& files) {
    // These pointers point into `files` and stay valid only for this call; the map's values are
    // stable nodes, so the addresses kept in `order` survive rehashing.
    std::unordered_map<std::string, std::vector<const std::string*>> byKey;
    std::vector<const std::vector<const std::string*>*> order;
    byKey.reserve(files.size());
    for (const auto& file : files) {
        auto [it, inserted] = byKey.try_emplace(groupKey(file));
        // `order` keeps the groups in the order their first file appears.
        if (inserted) order.push_back(&it->second);
        it->second.push_back(&file);
    }
    std::unordered_map<std::string, std::vector<std::string>> groups;
    groups.reserve(order.size());
    for (const auto* group : order) {
        const auto leader = std::find_if(group->begin(), group->end(), [](const std::string* file) { return !leadsNoTwinGroup(*file); });
        // With ["a.jpg", "A.ARW", "b.png"], the first group is led by "A.ARW" and the second,
        // having no non-JPEG-family file, by "b.png".
        const std::string& primary = leader == group->end() ? *group->front() : **leader;
        std::vector<std::string> list{primary};
        // The comparison also drops any repeat of the primary's path from the list.
        for (const std::string* file : *group)
            if (*file != primary) list.push_back(*file);
        groups[primary] = std::move(list);
    }
    return groups;
}

}  // namespace corvane
