// SPDX-License-Identifier: LicenseRef-Proprietary
#include "navigator/Volumes.h"

#include "navigator/FolderKey.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <climits>
#include <cstdlib>
#include <map>

namespace corvane::Volumes {

namespace {

// substr clamps to the text, so a text shorter than the prefix just compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// An empty string means the path could not be resolved; callers test for it.
std::string resolved(const std::string& path) {
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

// Values read from /sys end in a newline, which would spoil the comparison with "1".
std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// udev writes unsafe bytes of a label as "\xNN".
std::string unescapeLabel(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // An escape needs four characters: at i + 3 == size the backslash is copied as it stands.
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
            // Example: "My\x20Card" becomes "My Card"; the three escape characters after the
            // backslash are then skipped.
            out.push_back(static_cast<char>(std::stoi(std::string(name.substr(i + 2, 2)), nullptr, 16)));
            i += 3;
        } else {
            out.push_back(name[i]);
        }
    }
    return out;
}

// Folders of the system itself: a disk mounted there is part of the installation, not a place to
// browse (the home folder has its own row).
constexpr std::array systemFolders{"/boot", "/efi", "/usr", "/var", "/opt", "/tmp", "/run", "/snap", "/home",
                                   "/root", "/proc", "/sys", "/dev", "/srv", "/etc", "/lib", "/lib64", "/bin", "/sbin"};

}  // namespace

bool isNetworkFileSystem(std::string_view fs) {
    static constexpr std::array network{"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "afs", "ceph",
                                        "glusterfs", "fuse.glusterfs", "9p", "davfs", "fuse.davfs2", "fuse.rclone",
                                        "ncpfs", "coda", "fuse.s3fs"};
    // Exact match only: a type missing from the table is treated as local.
    return std::find(network.begin(), network.end(), fs) != network.end();
}

bool isListed(const platform::MountEntry& mount) {
    // Checked first, because a share's source is no "/dev/" path and would fail the device test
    // below.
    if (isNetworkFileSystem(mount.fileSystem)) return true;
    static constexpr std::array pseudo{"proc", "sysfs", "tmpfs", "devtmpfs", "devpts", "overlay", "squashfs", "cgroup",
                                       "cgroup2", "mqueue", "debugfs", "tracefs", "securityfs", "pstore", "bpf",
                                       "configfs", "fusectl", "hugetlbfs", "autofs", "binfmt_misc", "efivarfs",
                                       "ramfs", "nsfs", "rpc_pipefs", "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal",
                                       "fuse.snapfuse", "fuse.lxcfs", "zram"};
    // Pseudo file systems are rejected even when their source happens to look like a device.
    if (std::find(pseudo.begin(), pseudo.end(), mount.fileSystem) != pseudo.end()) return false;
    // A local file system lives on a device; "none", "tmpfs" and the like are no disks.
    if (!startsWith(mount.source, "/dev/")) return false;
    // The root is accepted before the system folders are checked.
    if (mount.mountPoint == "/") return true;
    // Removable media mounted under /run/media pass here, ahead of the general rule that rejects
    // everything under /run.
    if (platform::Paths::isUnder(mount.mountPoint, "/run/media")) return true;
    // Any other device mount counts unless it lies under one of the system folders.
    return std::none_of(systemFolders.begin(), systemFolders.end(),
                        [&](const char* folder) { return platform::Paths::isUnder(mount.mountPoint, folder); });
}

std::optional<VolumeItem> classify(const MountedVolume& volume) {
    if (!isListed(volume.mount)) return std::nullopt;
    const DeviceFacts& device = volume.device;
    const bool local = !isNetworkFileSystem(volume.mount.fileSystem);
    // An unknown removable or ejectable answer counts as no.
    const bool removableOrEjectable = device.removable.value_or(false) || device.ejectable.value_or(false);
    // A device on a bus outside the machine is external; a built-in card reader (sdio) is not. With
    // no bus known, udisks2's system hint decides, and without it the device counts as built in.
    const bool externalBus = device.bus == "usb" || device.bus == "ieee1394" || device.bus == "thunderbolt";
    // Example: a USB stick has bus "usb", so it is not internal; an SD card in a built-in reader
    // has "sdio" and is internal; no bus and no hint counts as internal.
    const bool internal = device.bus.empty() ? device.system.value_or(true) : !externalBus;

    VolumeItem item;
    item.url = platform::Paths::standardize(volume.mount.mountPoint);
    // An empty label falls back to the mount point's last component, or "/" for the root.
    if (device.label && !device.label->empty()) item.name = *device.label;
    else item.name = item.url == "/" ? "/" : platform::Paths::fileName(item.url);
    // With a DCIM: an external device is a memory card, a built-in removable one is external, a
    // built-in fixed one internal; without DCIM only built-in and fixed is internal.
    if (!local) item.kind = VolumeItem::Kind::network;
    else if (volume.hasDCIM) item.kind = internal ? (removableOrEjectable ? VolumeItem::Kind::external : VolumeItem::Kind::internalDisk)
                                                  : VolumeItem::Kind::memoryCard;
    else item.kind = internal && !removableOrEjectable ? VolumeItem::Kind::internalDisk : VolumeItem::Kind::external;
    return item;
}

bool sortsBefore(const VolumeItem& a, const VolumeItem& b) {
    // Only internal disks form a group of their own; external, memory card and network rows mix by
    // name.
    const bool aInternal = a.kind == VolumeItem::Kind::internalDisk, bInternal = b.kind == VolumeItem::Kind::internalDisk;
    if (aInternal != bInternal) return aInternal;
    // Names that compare equal keep their mount table order through the stable sort in list.
    return platform::Unicode::lowercase(a.name) < platform::Unicode::lowercase(b.name);
}

std::vector<VolumeItem> list(const std::string& home, const std::vector<platform::MountEntry>& mounts,
                             const FactsReader& facts) {
    std::vector<VolumeItem> result;
    const std::string homePath = platform::Paths::standardize(home);
    // The home row is always first and never sorted or filtered.
    result.push_back({homePath, homePath == "/" ? "/" : platform::Paths::fileName(homePath), VolumeItem::Kind::home});

    // A mount point mounted over shows only what was mounted last.
    std::map<std::string, const platform::MountEntry*> visible;
    std::vector<std::string> order;
    for (const auto& mount : mounts) {
        // order keeps each mount point's first position, while the map below keeps its last entry,
        // so an overmounted point is shown once with the top mount.
        if (!visible.count(mount.mountPoint)) order.push_back(mount.mountPoint);
        // Pointers into mounts stay valid because the vector is not changed during the call.
        visible[mount.mountPoint] = &mount;
    }
    std::vector<VolumeItem> volumes;
    for (const auto& mountPoint : order) {
        const platform::MountEntry& mount = *visible[mountPoint];
        if (!isListed(mount)) continue;
        // The facts reader is never called for network mounts; they get empty facts.
        MountedVolume volume{mount, isNetworkFileSystem(mount.fileSystem) ? DeviceFacts{} : facts(mount),
                             platform::Files::exists(platform::Paths::join(mount.mountPoint, "DCIM"))};
        if (auto item = classify(volume)) volumes.push_back(std::move(*item));
    }
    // Stable, so rows equal under sortsBefore keep mount table order.
    std::stable_sort(volumes.begin(), volumes.end(), sortsBefore);
    result.insert(result.end(), volumes.begin(), volumes.end());
    return result;
}

std::vector<VolumeItem> list() {
    // An unset or empty HOME falls back to "/".
    const char* home = std::getenv("HOME");
    return list(home && *home ? home : "/", platform::MountTable::current(),
                [](const platform::MountEntry& mount) { return sysfsFacts(mount.source); });
}

DeviceFacts sysfsFacts(const std::string& source, const std::string& sysRoot, const std::string& labelFolder) {
    DeviceFacts facts;
    // Resolving first turns a link such as a mapper name into the kernel's device name that
    // /sys/class/block uses.
    const std::string device = resolved(source);
    std::string name = platform::Paths::fileName(device.empty() ? source : device);
    if (name.empty()) return facts;

    // The label: the by-label link that leads to this device.
    if (const auto labels = platform::Files::list(labelFolder)) {
        // Every by-label link is checked, so when several lead to the device the last one listed
        // wins.
        for (const auto& label : *labels) {
            const std::string target = resolved(platform::Paths::join(labelFolder, label));
            if (!target.empty() && platform::Paths::fileName(target) == name) facts.label = unescapeLabel(label);
        }
    }

    // Down to the disk: a partition's parent, a mapped device's first underlying device.
    std::string disk;
    // At most eight steps down; if no disk is reached by then, disk stays empty and only the label
    // is returned.
    for (int depth = 0; depth < 8; ++depth) {
        const std::string node = platform::Paths::join(platform::Paths::join(sysRoot, "class/block"), name);
        std::string path = resolved(node);
        if (path.empty()) return facts;
        // A partition's /sys node sits inside its disk's node, so the parent is the disk.
        if (platform::Files::exists(platform::Paths::join(path, "partition"))) path = platform::Paths::parent(path);
        const auto slaves = platform::Files::list(platform::Paths::join(path, "slaves"));
        if (slaves && !slaves->empty()) {
            auto sorted = *slaves;
            std::sort(sorted.begin(), sorted.end());
            // A mapped device with several underlying devices follows the first name in byte
            // order, so the choice is repeatable.
            name = sorted.front();
            continue;
        }
        disk = path;
        break;
    }
    // ejectable and system are never set here; they stay unknown.
    if (disk.empty()) return facts;
    // An unreadable "removable" file leaves removable unknown rather than false.
    if (const auto removable = platform::Files::readAll(platform::Paths::join(disk, "removable")))
        facts.removable = trimmed(*removable) == "1";
    const std::string diskName = platform::Paths::fileName(disk);
    // Tested in order on the disk's resolved /sys path: a card reader on USB is "usb", not "sdio".
    if (contains(disk, "/usb")) facts.bus = "usb";
    else if (contains(disk, "/firewire") || contains(disk, "/fw")) facts.bus = "ieee1394";
    else if (contains(disk, "/mmc_host/") || startsWith(diskName, "mmcblk")) facts.bus = "sdio";
    else if (contains(disk, "/nvme") || startsWith(diskName, "nvme")) facts.bus = "nvme";
    else if (contains(disk, "/ata")) facts.bus = "ata";
    else if (contains(disk, "/virtio")) facts.bus = "virtio";
    return facts;
}

}  // namespace corvane::Volumes
