// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "navigator/VolumeItem.h"
#include "platform/MountWatcher.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// What is known of the device behind a mount: from udisks2 where it runs, else from /sys/block.
struct DeviceFacts {
    std::optional<bool> removable;     // its media can be taken out (a card, a stick)
    std::optional<bool> ejectable;     // the drive can be ejected
    std::string bus;                   // "usb", "ieee1394", "sdio", "nvme", "ata", "virtio", ... or "" unknown
    std::optional<bool> system;        // part of the machine itself (udisks2's HintSystem)
    std::optional<std::string> label;  // the file system's label

    bool operator==(const DeviceFacts&) const = default;
};

// One mount with its device facts and whether a "DCIM" item sits at its root.
struct MountedVolume {
    platform::MountEntry mount;
    DeviceFacts device;
    bool hasDCIM = false;

    bool operator==(const MountedVolume&) const = default;
};

namespace Volumes {

using FactsReader = std::function<DeviceFacts(const platform::MountEntry& mount)>;

// Network file systems (nfs, cifs, sshfs, ...): listed as network volumes.
bool isNetworkFileSystem(std::string_view fileSystem);
// Whether a mount is a place to browse: real file systems on a device and network shares; pseudo
// and system mounts (proc, sysfs, tmpfs, overlay, snaps' squashfs, /boot, /var, /run, ...) never.
// The root file system is listed like any other disk.
bool isListed(const platform::MountEntry& mount);
// The sidebar row of a mount, none when it is not listed. Network first; otherwise a volume on a
// built-in bus is internal, and a card (a "DCIM" at the root) outside the machine is a memory card.
std::optional<VolumeItem> classify(const MountedVolume& volume);
// Internal disks first, then by lower-cased name (plain byte order).
bool sortsBefore(const VolumeItem& a, const VolumeItem& b);
// The home item, then the listed mounts in `sortsBefore` order. A mount point mounted over keeps
// only its last (visible) mount. Reads the file system (the "DCIM" test): off the main thread.
std::vector<VolumeItem> list(const std::string& home, const std::vector<platform::MountEntry>& mounts,
                             const FactsReader& facts);
// `list` over $HOME, the process's mount table and the facts of /sys/block.
std::vector<VolumeItem> list();

// The facts /sys tells of a device path ("/dev/sdb1", "/dev/mapper/root"): a partition is judged by
// its disk, a mapped device (LUKS, LVM) by the disk beneath it. Labels come from /dev/disk/by-label.
DeviceFacts sysfsFacts(const std::string& source, const std::string& sysRoot = "/sys",
                       const std::string& labelFolder = "/dev/disk/by-label");

}  // namespace Volumes

}  // namespace corvane
