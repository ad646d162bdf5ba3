// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/Marks.h"
#include "platform/Time.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace corvane {

class CullStore;

// One group of files set aside together and brought back together: a rejected photo, its RAW and
// JPEG twins (photo files of the same base name) and the XMP sidecars of all of them, all in one
// folder, in name order. The first file places the "_Scartate" folder and names a failed group.
struct DiscardGroup {
    std::vector<std::string> files;  // paths, spelled as the folder lists them
    bool operator==(const DiscardGroup&) const = default;
};

// The marks the store holds for a standardized photo path.
using MarksLookup = std::function<Marks(const std::string& path)>;

// The groups of the rejected photos (standardized paths, in the order given), in the order their
// first reject appeared. Skips photos inside a "_Scartate" folder and photos no longer listed;
// one group per folder and base name (compared lower-cased and canonically composed: names on disk
// may be decomposed where the store keeps them composed); no group when a twin is kept in the store.
// Names beginning "._" never join a group. Each folder is listed once per call.
std::vector<DiscardGroup> discardGroups(const std::vector<std::string>& rejected, const MarksLookup& marks);
std::vector<DiscardGroup> discardGroups(const std::vector<std::string>& rejected, const CullStore& store);

// The groups, in order, that no member's sidecar keeps (reads sidecars: a background task).
std::vector<DiscardGroup> dropKeptGroups(const std::vector<DiscardGroup>& groups,
                                         const std::unordered_set<std::string>& rejectedPaths);

// Whether this member's sidecar keeps its group: only a RAW that has sidecars can; its sidecar
// ("<base>.xmp", else "<name>.xmp" among the group) shows a keep mark, or shows no reject although
// the member is one of the rejected photos. An unreadable sidecar or one without marks keeps nothing.
bool sidecarShowsKeep(const std::string& file, const DiscardGroup& group,
                      const std::unordered_set<std::string>& rejectedPaths);

// The targets in `folder` for the files: their own names when none is taken, else every name with
// " N" before its first "." (at its end without one) for the first N at which no target exists,
// nor an entry whose name matches it canonically composed and lower-cased (`matchingName`). One N
// for all files, so a group's photos and sidecars keep matching names.
std::vector<std::string> freeNames(const std::vector<std::string>& files, const std::string& folder);

// Whether the XMP file is a sidecar this application created from its own template (under 64 KiB,
// UTF-8, the template's toolkit attribute, no develop settings) and, when `since` is given, was
// created no more than 2 seconds before it. A file system that keeps no creation time gives false
// then: a sidecar of unknown age is never taken for our own new one.
bool isOwnNewSidecar(const std::string& file, const std::optional<platform::TimePoint>& since);

// Canonically composed and lower-cased: how names of one folder are matched with each other.
std::string matchingName(std::string_view name);

}  // namespace corvane
