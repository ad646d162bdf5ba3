// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

namespace platform { class Dispatcher; }

// The folder into which rejected photos are set aside; no listing ever shows it or looks inside.
inline constexpr std::string_view discardFolderName = "_Scartate";

// The lower-case extensions of the files that count as photos.
const std::set<std::string>& photoExtensions();

// The photos of one folder (or folder tree) in display order, as the application shows them. Paths
// are standardized (platform::Paths::standardize), the identity of a photo everywhere. The
// functions read the file system anew on every call and keep nothing between calls; they may run
// on any thread.
struct PhotoFolder {
    struct Subfolder {
        std::string name;       // the subfolder's own name
        std::int64_t count = 0; // photos found in its tree
        bool complete = true;   // false when the walk stopped at its limit, so `count` is a lower bound
        bool operator==(const Subfolder&) const = default;
    };

    std::string folder;               // the folder listed
    std::vector<std::string> files;   // the photos, in display order
    std::int64_t index = 0;           // the position of the photo file that was opened; 0 for a folder
    std::vector<std::string> subfolders;  // the direct subfolders' names, only when `files` is empty

    bool operator==(const PhotoFolder&) const = default;

    // The most entries one subfolder count may visit.
    static constexpr std::int64_t subfolderCountLimit = 20'000;

    // Whether a file's name is a photo's ("._" files never are). The listings also ask that the
    // entry be a regular file or a link leading to one.
    static bool isPhoto(std::string_view path);

    // Lists a folder, or the folder of a photo file (flat, whatever `includeSubfolders` says, with
    // `index` at that file). A folder with `includeSubfolders` lists its whole tree in path order.
    // None when nothing exists at the path.
    static std::optional<PhotoFolder> open(const std::string& path, bool includeSubfolders);
    // `open` on a background task; `done` gets the result on the main thread. The listing always
    // runs to its end: a caller that no longer wants it drops the result.
    static void load(const std::string& path, bool includeSubfolders, platform::Dispatcher& main,
                     std::function<void(std::optional<PhotoFolder>)> done);

    // Each direct subfolder with the number of photos in its tree, each walk visiting at most
    // `limit` entries; in the order of the names.
    static std::vector<Subfolder> subfolderCounts(const std::string& folder, std::int64_t limit);

    struct Walk {
        std::vector<std::string> photos;  // in walk order, not sorted
        bool complete = true;
    };
    // The photos of a folder's tree, never entering "_Scartate", hidden folders or linked folders;
    // stops once `limit` visible entries (of any kind) have been visited.
    static Walk listRecursively(const std::string& folder, std::int64_t limit = std::numeric_limits<std::int64_t>::max());
    // The names of the direct subfolders, sorted by name order; "_Scartate" and hidden ones left out.
    static std::vector<std::string> subfolderNames(const std::string& folder);

    // Sorts names (or paths) the way the desktop's file browser orders names, numbers by value.
    static void sortByName(std::vector<std::string>& paths);
    // Sorts paths folder by folder: at the first differing component, by name order; a path that
    // ends first comes first.
    static void sortByPath(std::vector<std::string>& paths);
};

}  // namespace corvane
