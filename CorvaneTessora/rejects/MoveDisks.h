// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/rejects/DiscardMove.h"
#include "platform/MountWatcher.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace corvane {

// The disks of the places one move, redo or restore touches: which disk a set-aside place lies on,
// and whether that disk is there now. The mount table is read once, when first needed, and the disk
// of each folder and the identity of each mount point are looked up once (a group's files all go
// to one folder). A folder's disk is that of the nearest folder above it that is there, its links
// resolved, since the table names mount points as they are.
class MoveDisks {
public:
    // The mount table now: which disks are there.
    using Mounts = std::function<std::vector<platform::MountEntry>()>;
    // The identity of the disk mounted at a mount point now, read as `like` was when given
    // (`platform::FileSystemIdentity::read`).
    using Identify =
        std::function<std::optional<std::string>(const std::string& mountPoint, const std::optional<std::string>& like)>;

    // Both are kept by reference: they outlive this object, which lives for one operation.
    MoveDisks(const Mounts& mounts, const Identify& identify) : mounts_(mounts), identify_(identify) {}

    // Writes down in `m` the disk that holds its place, or will once its folder is made: its mount
    // point and its identity.
    void record(DiscardMove& m);
    // Whether the disk mounted at a move's mount point now is another than the one its place lay
    // on (another card of the same label, which the desktop mounts at the same place). Only
    // identities read the same way tell: where none was recorded, or none can be read now, nothing
    // is known.
    bool replaced(const DiscardMove& m);
    // Whether the disk that held a move's set-aside place is there now, so that nothing found at
    // that place means the file is gone.
    bool isThere(const DiscardMove& m);

private:
    struct Disk {
        std::optional<std::string> mount;
        std::optional<std::string> identity;
    };
    const std::vector<platform::MountEntry>& table();
    std::optional<std::string> identity(const std::string& mountPoint, const std::optional<std::string>& like);

    const Mounts& mounts_;
    const Identify& identify_;
    std::optional<std::vector<platform::MountEntry>> table_;
    std::unordered_map<std::string, Disk> folders_;  // by the folder that holds a place
    std::map<std::pair<std::string, std::string>, std::optional<std::string>> identities_;  // by mount point and way
};

}  // namespace corvane
