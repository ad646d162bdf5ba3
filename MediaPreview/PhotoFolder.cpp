// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/PhotoFolder.h"

#include "platform/Dispatcher.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/PhotoExtensions.h"
#include "platform/TaskPool.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

namespace corvane {
namespace {

using platform::Files::Entry;

bool isHidden(std::string_view name) { return !name.empty() && name.front() == '.'; }

bool hasPhotoExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    // A leading dot starts a hidden name, not an extension.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return false;
    std::string extension(name.substr(dot + 1));
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return photoExtensions().count(extension) > 0;
}

// A photo is a regular file, or a link that leads to one: a folder, a FIFO or a device named like
// a photo is none, nor is a dangling or looping link (opening any of them would fail or block).
bool isPhotoEntry(const std::string& folder, const Entry& entry) {
    if (entry.kind == Entry::Kind::symlink) {
        const auto target = platform::Files::attributesFollowingLinks(platform::Paths::join(folder, entry.name));
        if (!target || !target->isRegular) return false;
    } else if (entry.kind != Entry::Kind::file) {
        return false;
    }
    return hasPhotoExtension(entry.name);
}

std::string_view lastComponent(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Name-order keys, made once per distinct text: a tree repeats its folder names on every path.
class SortKeys {
public:
    const std::string& of(std::string_view text) {
        auto found = keys_.find(std::string(text));
        if (found == keys_.end()) found = keys_.emplace(std::string(text), platform::Unicode::numericSortKey(text)).first;
        return found->second;
    }

private:
    std::unordered_map<std::string, std::string> keys_;
};

// Name order, then the bytes: texts the collation calls equal (canonically equivalent spellings)
// still get one fixed order, so the sort always has a consistent order to follow.
bool nameBefore(std::string_view aName, const std::string& aKey, std::string_view bName, const std::string& bKey) {
    const int byKey = aKey.compare(bKey);
    return byKey != 0 ? byKey < 0 : aName < bName;
}

}  // namespace

const std::set<std::string>& photoExtensions() {
    return platform::PhotoExtensions::listedPhotos();
}

bool PhotoFolder::isPhoto(std::string_view path) {
    const std::string_view name = lastComponent(path);
    if (name.substr(0, 2) == "._") return false;
    return hasPhotoExtension(name);
}

std::optional<PhotoFolder> PhotoFolder::open(const std::string& path, bool includeSubfolders) {
    const std::string given = platform::Paths::standardize(path);
    const auto attributes = platform::Files::attributesFollowingLinks(given);
    if (!attributes) return std::nullopt;
    const bool isFolder = attributes->isDirectory;

    PhotoFolder result;
    result.folder = isFolder ? given : platform::Paths::parent(given);
    if (includeSubfolders && isFolder) {
        result.files = listRecursively(result.folder).photos;
        sortByPath(result.files);
    } else {
        for (const Entry& entry : platform::Files::listEntries(result.folder).value_or(std::vector<Entry>{})) {
            if (!isHidden(entry.name) && isPhotoEntry(result.folder, entry))
                result.files.push_back(platform::Paths::join(result.folder, entry.name));
        }
        sortByName(result.files);
    }
    if (!isFolder) {
        const auto at = std::find(result.files.begin(), result.files.end(), given);
        if (at != result.files.end()) result.index = at - result.files.begin();
    }
    if (result.files.empty()) result.subfolders = subfolderNames(result.folder);
    return result;
}

void PhotoFolder::load(const std::string& path, bool includeSubfolders, platform::Dispatcher& main,
                       std::function<void(std::optional<PhotoFolder>)> done) {
    // A weak handle: the listing may end after the dispatcher is gone, when the program quits.
    platform::TaskPool::background().submit([path, includeSubfolders, main = main.handle(), done = std::move(done)] {
        auto listed = std::make_shared<std::optional<PhotoFolder>>(open(path, includeSubfolders));
        main.post([done, listed] { done(std::move(*listed)); });
    });
}

std::vector<PhotoFolder::Subfolder> PhotoFolder::subfolderCounts(const std::string& folder, std::int64_t limit) {
    std::vector<Subfolder> counts;
    for (const std::string& name : subfolderNames(folder)) {
        const Walk walk = listRecursively(platform::Paths::join(folder, name), limit);
        counts.push_back({name, static_cast<std::int64_t>(walk.photos.size()), walk.complete});
    }
    return counts;
}

PhotoFolder::Walk PhotoFolder::listRecursively(const std::string& folder, std::int64_t limit) {
    Walk walk;
    auto top = platform::Files::listEntries(folder);
    if (!top) return walk;
    // Depth first, each folder's entries in a fixed order, a folder's contents right after the
    // folder itself (so a limit always stops at the same entry).
    struct Level {
        std::string path;
        std::vector<Entry> entries;
        std::size_t next = 0;
    };
    auto byName = [](std::vector<Entry>& entries) {
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    };
    byName(*top);
    std::vector<Level> stack;
    stack.push_back({folder, std::move(*top)});
    std::int64_t visited = 0;
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next == level.entries.size()) {
            stack.pop_back();
            continue;
        }
        const Entry& entry = level.entries[level.next++];
        // Hidden entries (the "._" companions among them) are neither visited nor counted, and the
        // rejects folder is never entered.
        if (isHidden(entry.name) || entry.name == discardFolderName) continue;
        std::string path = platform::Paths::join(level.path, entry.name);
        if (isPhotoEntry(level.path, entry)) walk.photos.push_back(path);
        if (++visited >= limit) {
            walk.complete = false;
            return walk;
        }
        // Linked folders are not followed, so a link back up the tree cannot loop.
        if (entry.kind == Entry::Kind::directory) {
            if (auto inner = platform::Files::listEntries(path)) {  // an unreadable folder is passed over
                byName(*inner);
                stack.push_back({std::move(path), std::move(*inner)});
            }
        }
    }
    return walk;
}

std::vector<std::string> PhotoFolder::subfolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const Entry& entry : platform::Files::listEntries(folder).value_or(std::vector<Entry>{})) {
        if (isHidden(entry.name) || entry.name == discardFolderName) continue;
        if (entry.kind == Entry::Kind::directory) names.push_back(entry.name);
    }
    sortByName(names);
    return names;
}

void PhotoFolder::sortByName(std::vector<std::string>& paths) {
    struct Item {
        std::string key;
        std::string path;
    };
    std::vector<Item> items;
    items.reserve(paths.size());
    for (std::string& path : paths) {
        std::string key = platform::Unicode::numericSortKey(lastComponent(path));
        items.push_back({std::move(key), std::move(path)});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return nameBefore(lastComponent(a.path), a.key, lastComponent(b.path), b.key);
    });
    for (std::size_t i = 0; i < items.size(); ++i) paths[i] = std::move(items[i].path);
}

void PhotoFolder::sortByPath(std::vector<std::string>& paths) {
    struct Component {
        std::string_view text;
        const std::string* key;
    };
    struct Item {
        std::vector<Component> components;
        std::string path;
    };
    SortKeys keys;
    std::vector<Item> items(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        items[i].path = platform::Paths::standardize(paths[i]);
        const std::string_view path = items[i].path;
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t slash = path.find('/', start);
            if (slash == std::string_view::npos) slash = path.size();
            if (slash > start) {
                const std::string_view text = path.substr(start, slash - start);
                items[i].components.push_back({text, &keys.of(text)});
            }
            start = slash + 1;
        }
    }
    // Items stay in place (their components point into their own paths); the order is sorted.
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&items](std::size_t ia, std::size_t ib) {
        const Item& a = items[ia];
        const Item& b = items[ib];
        const std::size_t common = std::min(a.components.size(), b.components.size());
        for (std::size_t i = 0; i < common; ++i) {
            const Component& x = a.components[i];
            const Component& y = b.components[i];
            if (x.text != y.text) return nameBefore(x.text, *x.key, y.text, *y.key);
        }
        return a.components.size() < b.components.size();
    });
    for (std::size_t i = 0; i < order.size(); ++i) paths[i] = std::move(items[order[i]].path);
}

}  // namespace corvane
