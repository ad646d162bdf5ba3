// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/FileIdentity.h"
#include "platform/RawValue.h"
#include "platform/Time.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

// Where rejected photos are set aside.
enum class DiscardDestination { subfolder, trash };
inline std::string_view toRaw(DiscardDestination destination) {
    return destination == DiscardDestination::subfolder ? "subfolder" : "trash";
}
template <>
inline std::optional<DiscardDestination> fromRaw<DiscardDestination>(std::string_view raw) {
    if (raw == "subfolder") return DiscardDestination::subfolder;
    if (raw == "trash") return DiscardDestination::trash;
    return std::nullopt;
}

// One move of one file: its former place, where it was set aside, when, and what it was then (so a
// file changed since is never brought back over). A move into the trash also keeps the info entry
// written for the file there, when known, so that only that entry is ever removed again. `mount` is
// the mount point of the disk that held the set-aside place, when known: a file found missing there
// while no disk is mounted at that point is away with its disk, not gone. `disk` is that disk's
// own identity (`platform::FileSystemIdentity`), when it could be read: another card mounted at the
// same point is not the disk the file was set aside on, whatever lies there.
struct DiscardMove {
    std::string from;
    std::string to;
    std::optional<platform::TimePoint> time;
    std::optional<FileIdentity> identity;
    std::optional<std::string> trashInfo;
    std::optional<std::string> mount;
    std::optional<std::string> disk;
    bool operator==(const DiscardMove&) const = default;
};

// One undoable step: the moves of the groups of one folder that were set aside together.
struct DiscardBatch {
    std::string id;      // upper-case UUID text
    std::string folder;  // standardized path of the folder whose rejects they were
    DiscardDestination destination = DiscardDestination::subfolder;
    std::vector<DiscardMove> moves;
    bool operator==(const DiscardBatch&) const = default;
};

}  // namespace corvane
