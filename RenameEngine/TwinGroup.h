// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/RenameSubject.h"
#include "RenameEngine/TwinOptions.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// Files of one folder that share a base name and are renamed together: the rules decide the
// primary's name and the other members take its new base.
struct TwinGroup {
    std::size_t primary = 0;           // index in the batch of the member whose name the rules decide
    std::vector<std::size_t> members;  // every member, the primary included, ascending

    // The key under which a file meets its twins: the name key of its base, or nothing when the
    // options are off, the extension is empty, or a piece of the extension is not a twin extension
    // (every piece of "CR2.xmp" must be one).
    static std::optional<std::string> key(std::string_view base, std::string_view ext, bool isEnabled,
                                          const std::set<std::string>& extensions);
    static std::optional<std::string> key(std::string_view base, std::string_view ext, const TwinOptions& options) {
        return key(base, ext, options.isEnabled, options.extensions);
    }

    // Cuts a batch into groups by folder and twin key; a file without twins is a group of its own.
    // Each index is in exactly one group; groups come ordered by their primary. The primary is the
    // RAW before an image before any other media before a sidecar; within a kind, the name the file
    // browser sorts first, and the lower index between names it sorts as the same.
    static std::vector<TwinGroup> group(const std::vector<RenameSubject>& subjects, const TwinOptions& options);

    bool operator==(const TwinGroup&) const = default;
    std::size_t hash() const;
};

}  // namespace corvane

template <>
struct std::hash<corvane::TwinGroup> {
    std::size_t operator()(const corvane::TwinGroup& group) const noexcept { return group.hash(); }
};
