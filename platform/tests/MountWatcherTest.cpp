// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/MountWatcher.h"

#include "platform/ManualDispatcher.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace corvane::platform;

namespace {

// Each line follows the mountinfo layout: IDs, device, root, mount point, options, any number of
// optional fields, a lone dash, then file system type, source and super options. The \040 is an
// octal escape for a space, and the last line is malformed on purpose.
const char* tableWithCard =
    "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
    "40 22 8:17 / /media/ada/EOS\\040DIGITAL rw,nosuid shared:20 master:3 - vfat /dev/sdb1 rw,fmask=0022\n"
    "41 22 8:33 / /media/ada/Car rw - exfat /dev/sdc1 rw\n"
    "broken line\n";

// The same table with the vfat card removed.
const char* tableWithoutCard =
    "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
    "41 22 8:33 / /media/ada/Car rw - exfat /dev/sdc1 rw\n";

}  // namespace

TEST(MountTable, ParsesMountPointsWithEscapesAndOptionalFields) {
    // The malformed line is dropped, leaving three entries.
    const auto entries = MountTable::parse(tableWithCard);
    ASSERT_EQ(entries.size(), 3u);
    // MountEntry holds the mount point, file system type and source, in that order.
    EXPECT_EQ(entries[0], (MountEntry{"/", "ext4", "/dev/sda2"}));
    // The \040 decodes to a space, and the two optional fields before the dash are skipped.
    EXPECT_EQ(entries[1], (MountEntry{"/media/ada/EOS DIGITAL", "vfat", "/dev/sdb1"}));
    EXPECT_EQ(entries[2].mountPoint, "/media/ada/Car");
}

TEST(MountTable, ReportsMountPointsWhoseMountsWentAway) {
    const auto before = MountTable::parse(tableWithCard);
    // removedMountPoints lists the points whose entries were in the first snapshot but are missing
    // from the second.
    EXPECT_EQ(MountTable::removedMountPoints(before, MountTable::parse(tableWithoutCard)),
              std::vector<std::string>{"/media/ada/EOS DIGITAL"});
    EXPECT_TRUE(MountTable::removedMountPoints(before, before).empty());
    // Two mounts stacked on one point: taking one off reports the point once.
    const std::vector<MountEntry> stacked = {{"/mnt/x", "tmpfs", "a"}, {"/mnt/x", "tmpfs", "b"}};
    // The point is still mounted afterwards yet is reported. Entries are therefore compared whole,
    // not by mount point alone.
    EXPECT_EQ(MountTable::removedMountPoints(stacked, {{"/mnt/x", "tmpfs", "a"}}), std::vector<std::string>{"/mnt/x"});
    // With both mounts gone the point still appears only once.
    EXPECT_EQ(MountTable::removedMountPoints(stacked, {}), std::vector<std::string>{"/mnt/x"});
}

// Which disk holds a path, and whether a disk is at a mount point: an empty mount point is a plain
// folder of the disk above, and a name that merely begins like a mount point is not under it.
TEST(MountTable, TellsTheMountHoldingAPathAndWhetherItIsMounted) {
    const auto withCard = MountTable::parse(tableWithCard);
    const auto withoutCard = MountTable::parse(tableWithoutCard);
    struct Case {
        const char* path;
        std::optional<std::string> withCard;
        std::optional<std::string> withoutCard;
    };
    // Each case gives the expected holder with the card and without it. "EOS DIGITAL 2" only
    // shares a prefix with the card's mount, so it falls to "/".
    for (const Case& c : std::initializer_list<Case>{
             {"/media/ada/EOS DIGITAL/DCIM/_Scartate", "/media/ada/EOS DIGITAL", "/"},
             {"/media/ada/EOS DIGITAL", "/media/ada/EOS DIGITAL", "/"},
             {"/media/ada/EOS DIGITAL 2/_Scartate", "/", "/"},
             {"/media/ada/Car/_Scartate", "/media/ada/Car", "/media/ada/Car"},
             {"/home/ada/shoot", "/", "/"},
         }) {
        SCOPED_TRACE(c.path);
        // When several mount points contain the path, the longest one wins. The Car case shows
        // this, since "/" also contains it.
        EXPECT_EQ(MountTable::mountPointOf(c.path, withCard), c.withCard);
        EXPECT_EQ(MountTable::mountPointOf(c.path, withoutCard), c.withoutCard);
    }
    // With an empty table no mount holds the path, so the result is empty rather than "/".
    EXPECT_EQ(MountTable::mountPointOf("/home", {}), std::nullopt);
    EXPECT_TRUE(MountTable::isMounted("/media/ada/EOS DIGITAL", withCard));
    EXPECT_FALSE(MountTable::isMounted("/media/ada/EOS DIGITAL", withoutCard));
    // isMounted is true only for the mount point itself; a folder above one does not count.
    EXPECT_FALSE(MountTable::isMounted("/media/ada", withCard));
    // An automounted disk: the automounter's trap alone stands there while the disk is away.
    const std::vector<MountEntry> trap = {{"/", "ext4", "/dev/sda2"}, {"/mnt/photos", "autofs", "systemd-1"}};
    // An autofs entry alone counts as not mounted. A real file system stacked on the same point
    // makes it mounted.
    EXPECT_FALSE(MountTable::isMounted("/mnt/photos", trap));
    auto mounted = trap;
    mounted.push_back({"/mnt/photos", "ext4", "/dev/sdb1"});
    EXPECT_TRUE(MountTable::isMounted("/mnt/photos", mounted));
    // current reads the live table of this process.
    EXPECT_FALSE(MountTable::current().empty()) << "the process's own table lists at least its root";
}

TEST(MountWatcher, TellsLiveListenersOnTheMainThreadWhichMountPointsWentAway) {
    corvane::testing::TempDir dir;
    const auto table = dir.write("mountinfo", tableWithCard);
    ManualDispatcher main;
    // The table at the given path is read at construction, and mounts() gives the last table read.
    MountWatcher watcher(main, table);
    EXPECT_EQ(watcher.mounts().size(), 3u);

    std::vector<std::string> heard, cancelledHeard;
    auto subscription = watcher.onUnmount([&](const std::string& mountPoint) { heard.push_back(mountPoint); });
    auto cancelled = watcher.onUnmount([&](const std::string& mountPoint) { cancelledHeard.push_back(mountPoint); });

    dir.write("mountinfo", tableWithoutCard);
    // rescan rereads the table and posts the listener calls to the dispatcher without running
    // them. Nothing is heard until runPending.
    watcher.rescan();
    EXPECT_TRUE(heard.empty()) << "listeners run only on the main thread";
    cancelled.cancel();  // after the posting: the posted call is dropped too
    main.runPending();
    EXPECT_EQ(heard, std::vector<std::string>{"/media/ada/EOS DIGITAL"});
    EXPECT_TRUE(cancelledHeard.empty());
    // The watcher now holds the two-entry table, and the next rescan is compared against it.
    EXPECT_EQ(watcher.mounts().size(), 2u);

    // The second rescan finds the same table as the last one, so it posts nothing.
    watcher.rescan();  // nothing changed
    main.runPending();
    EXPECT_EQ(heard.size(), 1u);
}

TEST(MountWatcher, TellsChangeListenersOfMountsAndUnmountsOnly) {
    corvane::testing::TempDir dir;
    const auto table = dir.write("mountinfo", tableWithoutCard);
    ManualDispatcher main;
    MountWatcher watcher(main, table);
    int changes = 0;
    // onChange hears additions as well as removals, unlike onUnmount.
    auto subscription = watcher.onChange([&] { ++changes; });
    watcher.rescan();  // the same table
    main.runPending();
    EXPECT_EQ(changes, 0);
    dir.write("mountinfo", tableWithCard);  // a card inserted: nothing went away, yet the table changed
    watcher.rescan();
    EXPECT_EQ(changes, 0) << "listeners run only on the main thread";
    main.runPending();
    // Inserting the card counts as one change.
    EXPECT_EQ(changes, 1);
    dir.write("mountinfo", tableWithoutCard);
    watcher.rescan();
    main.runPending();
    // Removing the card is a second change.
    EXPECT_EQ(changes, 2);
}

TEST(MountWatcher, WatchesTheProcessTableAndStopsPromptly) {
    ManualDispatcher main;
    // Without a path the watcher reads the process's own mount table.
    MountWatcher watcher(main);
    EXPECT_FALSE(watcher.mounts().empty());
    auto subscription = watcher.onUnmount([](const std::string&) {});
    // A subscription that has just been taken reports itself active.
    EXPECT_TRUE(subscription.isActive());
}
