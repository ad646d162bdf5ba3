// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace corvane::platform {

// What tells one file system from another mounted at the same place. Memory cards of one camera
// share a volume label, so the desktop mounts each at the same mount point, and a card reader
// gives each the same device number: only the file system's own UUID, or a FAT volume's serial,
// tells them apart. An identity is written "<way>:<value>", the way it was read first, since two
// ways may spell one disk differently: identities are only compared when read the same way.
//   "uuid:"    the kernel's answer to FS_IOC_GETFSUUID (ext4 from Linux 6.5; from 6.8 every file
//              system that keeps a UUID);
//   "fat:"     a FAT volume's serial (FAT_IOCTL_GET_VOLUME_ID), as blkid spells it ("1A2B-3C4D");
//              FAT's statfs id comes from the device, so it tells no card from another;
//   "by-uuid:" the name udev gives the file system's device in /dev/disk/by-uuid (exFAT, NTFS…);
//   "fsid:"    statfs's id of an ext2/3/4 file system, which the kernel derives from its UUID
//              (older kernels without udev).
namespace FileSystemIdentity {

// The identity of the file system mounted at `mountPoint`: read the way `like` (an identity read
// earlier) was, when given, else the first way that tells one. None when that way, or every way,
// tells nothing (a network share, a folder that is not there, a way this kernel lacks).
std::optional<std::string> read(const std::string& mountPoint, const std::optional<std::string>& like = std::nullopt);

// The name, in `folder` (such as /dev/disk/by-uuid), of a link to the block device numbered `device`.
std::optional<std::string> linkNameOfDevice(const std::string& folder, dev_t device);

}  // namespace FileSystemIdentity

}  // namespace corvane::platform
