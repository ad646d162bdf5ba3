// SPDX-License-Identifier: LicenseRef-Proprietary
#include "navigator/VolumeItem.h"

#include "navigator/FolderKey.h"
#include "platform/Paths.h"

namespace corvane {

// Roots that differ only by symbolic links get the same id.
std::string VolumeItem::id() const { return FolderKey::key(url); }

// The url itself stays the mount point; only the opened folder changes.
std::string VolumeItem::folder() const { return kind == Kind::memoryCard ? platform::Paths::join(url, "DCIM") : url; }

}  // namespace corvane
