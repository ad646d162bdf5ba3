// SPDX-License-Identifier: LicenseRef-Proprietary
#include "navigator/Favorites.h"

#include "navigator/FolderKey.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <algorithm>

namespace corvane {

Favorites::Favorites(std::shared_ptr<platform::Settings> settings) : settings_(std::move(settings)) {
    // An absent value leaves the list empty; stored entries are taken as they stand, duplicates
    // included, with no standardizing or key check.
    if (auto stored = settings_->strings(defaultsKey)) folders_ = std::move(*stored);
}

std::string Favorites::folderURL(const std::string& path) {
    const std::string standard = platform::Paths::standardize(path);
    // Only an existing item that is not a directory is replaced by its parent; a missing path or a
    // directory is kept as standardized.
    if (platform::Files::exists(standard) && !platform::Files::isDirectory(standard))
        return platform::Paths::parent(standard);
    return standard;
}

void Favorites::add(const std::string& path) {
    const std::string folder = folderURL(path);
    const std::string key = FolderKey::key(folder);
    // Matching by folder key, not by text, lets a symlinked or differently spelled path find the
    // stored favourite, whose stored text stays as first added.
    if (std::any_of(folders_.begin(), folders_.end(), [&](const std::string& f) { return FolderKey::key(f) == key; }))
        return;
    folders_.push_back(folder);
    save();
}

void Favorites::remove(const std::string& path) {
    const std::string key = FolderKey::key(folderURL(path));
    // Every match goes, so duplicates loaded from settings leave together; the list is saved even
    // when nothing matched.
    std::erase_if(folders_, [&](const std::string& f) { return FolderKey::key(f) == key; });
    save();
}

void Favorites::move(const std::set<std::size_t>& indices, std::size_t destination) {
    std::vector<std::string> block, rest;
    std::size_t below = 0;
    for (std::size_t i = 0; i < folders_.size(); ++i) {
        if (indices.count(i)) {
            block.push_back(folders_[i]);
            // Each moved item before the destination shifts it left by one once the block is taken
            // out.
            if (i < destination) ++below;
        } else {
            rest.push_back(folders_[i]);
        }
    }
    // Example: {0} to 3 in A B C D gives block A, below 1, rest B C D, at 2, so B C A D; the min
    // keeps a destination past the end at the end.
    const std::size_t at = std::min(destination >= below ? destination - below : 0, rest.size());
    rest.insert(rest.begin() + std::ptrdiff_t(at), block.begin(), block.end());
    folders_ = std::move(rest);
    save();
}

void Favorites::save() { settings_->setStrings(defaultsKey, folders_); }

}  // namespace corvane
