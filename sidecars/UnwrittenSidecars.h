// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Status.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The photos whose sidecars do not hold the marks last asked of them, by folder, each with the
// reason its last write failed. The marks themselves live in the marks store and its diary; this
// only says which photos still owe a sidecar write, so that the debt outlives a quit, a crash and a
// restart instead of the program later claiming everything was written.
struct UnwrittenSidecars {
    struct Entry {
        std::string photo;  // standardized path
        std::string reason;
        bool operator==(const Entry&) const = default;
    };

    // standardized folder path → photo file name → reason of the photo's last failed write
    std::map<std::string, std::map<std::string, std::string>> folders;

    bool operator==(const UnwrittenSidecars&) const = default;

    std::size_t count() const;
    bool contains(const std::string& photo) const;
    // Records the photo with the reason (replacing an older one); true when anything changed.
    bool add(const std::string& photo, const std::string& reason);
    // True when the photo was listed.
    bool remove(const std::string& photo);
    // The photos of one folder, in name order.
    std::vector<Entry> in(const std::string& folder) const;
    // Every photo: those of `first` ahead, then the other folders in path order.
    std::vector<Entry> entries(const std::string& first = {}) const;

    // {"folders": {folder: {name: reason}}}, compact JSON.
    std::string encoded() const;
    // Nothing unless the text is such an object: absolute folders, plain file names, texts as reasons.
    static std::optional<UnwrittenSidecars> decode(std::string_view text);
};

// The file that keeps the record between runs, rewritten whole and atomically after each change.
struct UnwrittenSidecarsFile {
    std::string path;

    struct Loaded {
        UnwrittenSidecars record;
        bool damaged = false;  // the file is there but could not be read or decoded
    };

    // The program's own file in its data folder.
    static UnwrittenSidecarsFile standard();

    // An absent file is an empty record; a damaged one too, said so.
    Loaded load() const;
    // Creates the folder when missing; a failure leaves the previous file as it was.
    platform::Status save(const UnwrittenSidecars& record) const;
};

}  // namespace corvane
