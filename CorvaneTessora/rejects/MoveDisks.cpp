// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/rejects/MoveDisks.h"

#include "navigator/FolderKey.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace corvane {

namespace {

using platform::Paths::parent;

// A folder with nothing in it, as a mount point whose disk is away is.
bool isEmptyFolder(const std::string& path) {
    const auto names = platform::Files::list(path);
    return names && names->empty();
}

}  // namespace

const std::vector<platform::MountEntry>& MoveDisks::table() {
    if (!table_) table_ = mounts_ ? mounts_() : std::vector<platform::MountEntry>{};
    return *table_;
}

std::optional<std::string> MoveDisks::identity(const std::string& mountPoint, const std::optional<std::string>& like) {
    if (!identify_) return std::nullopt;
    const auto [known, fresh] = identities_.try_emplace({mountPoint, like.value_or(std::string())});
    if (fresh) known->second = identify_(mountPoint, like);
    return known->second;
}

void MoveDisks::record(DiscardMove& m) {
    const std::string folder = parent(m.to);
    const auto [known, fresh] = folders_.try_emplace(folder);
    if (fresh) {
        known->second.mount = platform::MountTable::mountPointOf(FolderKey::key(folder), table());
        if (known->second.mount) known->second.identity = identity(*known->second.mount, std::nullopt);
    }
    m.mount = known->second.mount;
    m.disk = known->second.identity;
}

bool MoveDisks::replaced(const DiscardMove& m) {
    if (!m.mount || !m.disk || !platform::MountTable::isMounted(*m.mount, table())) return false;
    const std::optional<std::string> now = identity(*m.mount, m.disk);
    return now && *now != *m.disk;
}

bool MoveDisks::isThere(const DiscardMove& m) {
    // An empty mount point, its disk away, is a folder like any other: only the table tells them
    // apart.
    if (m.mount && !platform::MountTable::isMounted(*m.mount, table())) return false;
    const std::string holder = parent(m.to);
    if (platform::Files::isDirectory(holder)) return true;
    const std::string above = parent(holder);
    if (!platform::Files::isDirectory(above)) return false;
    // A move journaled before its disk was recorded: an empty folder above may be the mount point
    // of a disk that is away. Kept outstanding, it is only reported again; said gone, its way back
    // would be lost.
    return m.mount || !isEmptyFolder(above);
}

}  // namespace corvane
