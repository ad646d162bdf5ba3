// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace corvane {

namespace platform { class Settings; }

// The user's favourite folders in display order, kept in the settings under "favoriteFolders" as an
// array of absolute paths (nothing else: no names, no kinds). Every change writes the whole list,
// so the stored list always equals the shown one. A favourite whose folder vanished stays until
// the user removes it. Main thread only.
class Favorites {
public:
    static constexpr const char* defaultsKey = "favoriteFolders";

    // Loads the list; an absent or malformed value reads as no favourites. Paths are taken as stored.
    explicit Favorites(std::shared_ptr<platform::Settings> settings);

    const std::vector<std::string>& folders() const { return folders_; }

    // Appends the folder a path stands for, unless a favourite has the same folder key already
    // (then nothing is written).
    void add(const std::string& path);
    // Removes every favourite with the folder key of the folder a path stands for; saves always.
    void remove(const std::string& path);
    // The standard list move: the favourites at `indices` (ascending) go, as one block, to
    // `destination` counted in the list before the move. An index outside the list is ignored.
    void move(const std::set<std::size_t>& indices, std::size_t destination);
    // The folder a path stands for: an existing item that is not a directory gives its parent (a
    // dropped photo gives its folder), anything else itself; standardized.
    static std::string folderURL(const std::string& path);
    void save();

private:
    std::shared_ptr<platform::Settings> settings_;
    std::vector<std::string> folders_;
};

}  // namespace corvane
