// SPDX-License-Identifier: LicenseRef-Proprietary
#include "navigator/Volumes.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace corvane {
namespace {

using Kind = VolumeItem::Kind;

// Table-driven and fixture-based tests of volume discovery. Recorded mount-table lines are parsed
// into one entry each and classified with the device facts and DCIM presence given beside them.
// The listing is checked for its order and for mount points mounted over. Device facts are read
// from a fake sysfs tree built in a temporary directory. A case whose expected item is empty is
// one the classifier must leave out.
struct Case {
    const char* what;
    const char* mountinfo;  // one line as the kernel writes it
    // Facts as if read for the line's source device; an empty brace list gives default facts, used
    // here for network and virtual mounts.
    DeviceFacts device;
    // Whether the mount point holds a DCIM folder; the card in a built-in reader shows that a DCIM
    // alone does not make a memory card.
    bool hasDCIM;
    // Empty when the mount must not be shown, as for the snap, tmpfs, boot partition and overlay
    // lines.
    std::optional<VolumeItem> expected;
};

// Lines recorded from real machines, with the facts udisks2 or /sys/block gave for their devices.
const Case cases[] = {
    {"laptop disk", "29 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw,errors=remount-ro",
     {false, false, "nvme", true, std::nullopt}, false, VolumeItem{"/", "/", Kind::internalDisk}},
    {"USB card reader with an SD card",
     "512 29 8:17 / /media/anna/EOS_DIGITAL rw,nosuid,nodev,relatime shared:280 - vfat /dev/sdb1 rw,fmask=0022",
     {true, true, "usb", false, "EOS_DIGITAL"}, true,
     VolumeItem{"/media/anna/EOS_DIGITAL", "EOS_DIGITAL", Kind::memoryCard}},
    {"NFS mount", "88 29 0:52 / /mnt/archive rw,relatime shared:45 - nfs4 nas:/export/photos rw,vers=4.2",
     {}, false, VolumeItem{"/mnt/archive", "archive", Kind::network}},
    {"CIFS share with a DCIM", "90 29 0:55 / /mnt/studio\\040share rw,relatime shared:47 - cifs //nas/studio rw,vers=3.1.1",
     {}, true, VolumeItem{"/mnt/studio share", "studio share", Kind::network}},
    {"LUKS root", "26 1 254:1 / / rw,relatime shared:1 - ext4 /dev/mapper/luks-7c1e rw",
     {false, false, "ata", std::nullopt, std::nullopt}, false, VolumeItem{"/", "/", Kind::internalDisk}},
    {"loop-mounted snap", "31 29 7:3 / /snap/core22/1380 ro,nodev,relatime shared:13 - squashfs /dev/loop3 ro",
     {false, false, "", true, std::nullopt}, false, std::nullopt},
    {"tmpfs", "44 30 0:40 / /run/user/1000 rw,nosuid,nodev,relatime shared:300 - tmpfs tmpfs rw,size=1628812k",
     {}, false, std::nullopt},
    // The rest of the classification table.
    {"card in a built-in reader", "600 29 179:1 / /media/anna/CARD rw shared:1 - exfat /dev/mmcblk0p1 rw",
     {true, false, "sdio", false, "CARD"}, true, VolumeItem{"/media/anna/CARD", "CARD", Kind::external}},
    {"internal disk with a DCIM", "601 29 8:2 / /data rw shared:1 - ext4 /dev/sda2 rw", {false, false, "ata", true, "Dati"},
     true, VolumeItem{"/data", "Dati", Kind::internalDisk}},
    {"USB disk without a DCIM", "602 29 8:33 / /media/anna/Backup rw shared:1 - ntfs3 /dev/sdc1 rw",
     {false, false, "usb", false, std::nullopt}, false, VolumeItem{"/media/anna/Backup", "Backup", Kind::external}},
    {"boot partition", "27 26 259:1 / /boot/efi rw shared:2 - vfat /dev/nvme0n1p1 rw", {false, false, "nvme", true, std::nullopt},
     false, std::nullopt},
    {"overlay", "700 29 0:60 / /var/lib/docker/overlay2/x/merged rw - overlay overlay rw", {}, false, std::nullopt},
};

TEST(Volumes, ClassifiesRecordedMounts) {
    for (const Case& c : cases) {
        // Each line must parse to exactly one entry; the \040 in the CIFS line is expected to come
        // out as a space in both the path and the name.
        const auto entries = platform::MountTable::parse(c.mountinfo);
        ASSERT_EQ(entries.size(), 1u) << c.what;
        EXPECT_EQ(Volumes::classify({entries.front(), c.device, c.hasDCIM}), c.expected) << c.what;
    }
}

TEST(Volumes, MemoryCardOpensAtItsDCIM) {
    // A memory card's folder is its DCIM subfolder, while the same mount classed as external opens
    // at its mount point.
    EXPECT_EQ((VolumeItem{"/media/anna/CARD", "CARD", Kind::memoryCard}.folder()), "/media/anna/CARD/DCIM");
    EXPECT_EQ((VolumeItem{"/media/anna/CARD", "CARD", Kind::external}.folder()), "/media/anna/CARD");
}

TEST(Volumes, ListsHomeFirstThenInternalDisksThenByLowerCasedName) {
    std::vector<platform::MountEntry> mounts{
        {"/media/x/beta", "vfat", "/dev/sdc1"},
        {"/media/x/Alpha", "exfat", "/dev/sdb1"},
        {"/media/x/zeta", "ext4", "/dev/sda1"},
        {"/proc", "proc", "proc"},
    };
    // Only /dev/sda1 is an internal ATA disk; every other source, /proc included, gets removable
    // USB facts, so /proc must be left out on grounds other than its device facts.
    const auto facts = [](const platform::MountEntry& m) {
        return m.source == "/dev/sda1" ? DeviceFacts{false, false, "ata", true, std::nullopt}
                                       : DeviceFacts{true, true, "usb", false, std::nullopt};
    };
    const auto items = Volumes::list("/home/anna/", mounts, facts);
    ASSERT_EQ(items.size(), 4u);
    // The trailing slash of the home path is trimmed and its last segment becomes the name.
    EXPECT_EQ(items[0], (VolumeItem{"/home/anna", "anna", Kind::home}));
    // zeta comes before Alpha and beta because internal disks come first; Alpha before beta shows
    // names are compared lower-cased.
    EXPECT_EQ(items[1].name, "zeta");
    EXPECT_EQ(items[2].name, "Alpha");
    EXPECT_EQ(items[3].name, "beta");
    EXPECT_EQ(items[1].kind, Kind::internalDisk);
    EXPECT_EQ(items[2].kind, Kind::external);
}

TEST(Volumes, AMountPointMountedOverShowsItsLastMount) {
    std::vector<platform::MountEntry> mounts{{"/media/x/stick", "vfat", "/dev/sdb1"}, {"/media/x/stick", "tmpfs", "tmpfs"}};
    const auto items = Volumes::list("/home/a", mounts, [](const platform::MountEntry&) { return DeviceFacts{}; });
    // Only the home item remains: the later tmpfs entry replaces the stick at that mount point and
    // is itself not shown.
    EXPECT_EQ(items.size(), 1u);  // the tmpfs hides the stick
}

TEST(Volumes, ReadsDeviceFactsFromSys) {
    testing::TempDir dir;
    namespace fs = std::filesystem;
    const std::string sys = dir.file("sys");
    // A USB reader's card partition, and a LUKS mapping over an ATA disk's partition.
    const std::string usbDisk = dir.file("sys/devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb");
    // The fake tree follows sysfs: a disk directory under its bus path holds its partitions,
    // removable sits at the disk level, and a partition file marks a partition.
    fs::create_directories(usbDisk + "/sdb1");
    std::ofstream(usbDisk + "/removable") << "1\n";
    std::ofstream(usbDisk + "/sdb1/partition") << "1\n";
    const std::string ataDisk = dir.file("sys/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda");
    fs::create_directories(ataDisk + "/sda2");
    std::ofstream(ataDisk + "/removable") << "0\n";
    std::ofstream(ataDisk + "/sda2/partition") << "2\n";
    const std::string dm = dir.file("sys/devices/virtual/block/dm-0");
    fs::create_directories(dm + "/slaves");
    std::ofstream(dm + "/removable") << "0\n";
    // Links under class/block lead from a device name to its directory in the tree.
    fs::create_directories(sys + "/class/block");
    fs::create_symlink(usbDisk + "/sdb1", sys + "/class/block/sdb1");
    fs::create_symlink(ataDisk + "/sda2", sys + "/class/block/sda2");
    fs::create_symlink(dm, sys + "/class/block/dm-0");
    // The mapping's slaves entry points at the ATA partition, so the root's facts are expected to
    // come from the disk beneath it.
    fs::create_symlink(ataDisk + "/sda2", dm + "/slaves/sda2");
    const std::string labels = dir.file("by-label");
    fs::create_directories(labels);
    const std::string device = dir.write("dev/sdb1", "");
    // By-label link names write a space as \x20, and the label read back is expected to have it
    // undone.
    fs::create_symlink(device, labels + "/EOS\\x20R6");

    const auto card = Volumes::sysfsFacts(device, sys, labels);
    EXPECT_EQ(card.removable, true);
    EXPECT_EQ(card.bus, "usb");
    EXPECT_EQ(card.label, "EOS R6");
    const auto root = Volumes::sysfsFacts("/dev/dm-0", sys, labels);
    EXPECT_EQ(root.removable, false);
    EXPECT_EQ(root.bus, "ata");
    EXPECT_EQ(root.label, std::nullopt);
    // A device with no class/block entry gives default facts rather than failing.
    EXPECT_EQ(Volumes::sysfsFacts("/dev/nothing-here", sys, labels), DeviceFacts{});
}

}  // namespace
}  // namespace corvane
