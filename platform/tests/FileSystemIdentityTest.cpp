// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/FileSystemIdentity.h"

#include "platform/Files.h"
#include "platform/MountWatcher.h"
#include "platform/Paths.h"
#include "testsupport/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <vector>

extern char** environ;

using namespace corvane::platform;

namespace {

// Runs a program with its arguments, its output dropped; true when it exits with status 0.
bool run(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Disk images mounted one at a time at one mount point, as cards of one label are; nothing stays
// mounted once it goes.
struct Cards {
    std::string point;
    ~Cards() { unmount(); }
    bool mount(const std::string& image) { return run({"mount", "-o", "loop", image, point}); }
    void unmount() {
        while (MountTable::isMounted(point, MountTable::current()))
            if (!run({"umount", point}) && !run({"umount", "-l", point})) break;
    }
};

std::string image(const corvane::testing::TempDir& dir, const std::string& name) {
    const std::string path = dir.path() + "/" + name;
    std::ofstream(path, std::ios::binary).close();
    std::filesystem::resize_file(path, 8 << 20);
    return path;
}

}  // namespace

// A link in a folder such as /dev/disk/by-uuid names the block device it leads to; links to other
// devices, to files and to nothing name nothing.
TEST(FileSystemIdentity, NamesTheLinkToADevice) {
    std::optional<std::string> device;
    for (const std::string& name : Files::list("/dev").value_or(std::vector<std::string>{})) {
        struct stat status {};
        if (::stat(("/dev/" + name).c_str(), &status) == 0 && S_ISBLK(status.st_mode)) {
            device = "/dev/" + name;
            break;
        }
    }
    if (!device) GTEST_SKIP() << "this machine shows no block device in /dev";
    corvane::testing::TempDir dir;
    const std::string file = dir.write("a file", "not a device");
    ASSERT_EQ(::symlink(file.c_str(), (dir.path() + "/AAAA-1111").c_str()), 0);
    ASSERT_EQ(::symlink((dir.path() + "/nothing").c_str(), (dir.path() + "/BBBB-2222").c_str()), 0);
    ASSERT_EQ(::symlink(device->c_str(), (dir.path() + "/1A2B-3C4D").c_str()), 0);
    struct stat status {};
    ASSERT_EQ(::stat(device->c_str(), &status), 0);
    EXPECT_EQ(FileSystemIdentity::linkNameOfDevice(dir.path(), status.st_rdev), "1A2B-3C4D");
    EXPECT_EQ(FileSystemIdentity::linkNameOfDevice(dir.path(), status.st_rdev + 1), std::nullopt);
    EXPECT_EQ(FileSystemIdentity::linkNameOfDevice(dir.path() + "/no folder", status.st_rdev), std::nullopt);
}

// Read again the way it was read, an identity is the same; a way this reader does not know, or a
// folder that is not there, tells nothing.
TEST(FileSystemIdentity, ReadsTheWayItWasReadOrNotAtAll) {
    corvane::testing::TempDir dir;
    const auto identity = FileSystemIdentity::read(dir.path());
    if (identity) {
        EXPECT_NE(identity->find(':'), std::string::npos) << *identity;
        EXPECT_EQ(FileSystemIdentity::read(dir.path(), identity), identity);
    }
    EXPECT_EQ(FileSystemIdentity::read(dir.path(), std::string("label:EOS_DIGITAL")), std::nullopt);
    EXPECT_EQ(FileSystemIdentity::read(dir.path(), std::string("no way")), std::nullopt);
    EXPECT_EQ(FileSystemIdentity::read(dir.path() + "/not there"), std::nullopt);
}

// Two cards made alike and mounted in turn at one mount point, on a loop device (as root only):
// each reads as itself, every time it is mounted, the other as another, through the kernel and
// through a device link alike. FAT cards too, where the kernel mounts FAT.
TEST(FileSystemIdentity, TellsTwoCardsMountedInTurnAtOnePlaceApart) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting disk images on loop devices needs root";
    struct Kind {
        const char* fileSystem;
        std::vector<std::string> makeA, makeB;  // mkfs arguments, the image last
        std::vector<std::string> expectedA;     // what card A may read as, by kernel and kind
        std::string alsoWay;                    // a way that must tell them apart too, when read
    };
    const Kind kinds[] = {
        {"ext4",
         {"mkfs.ext4", "-q", "-F", "-U", "af911df0-75dc-4eb2-903f-f61bc2bc15cd"},
         {"mkfs.ext4", "-q", "-F", "-U", "0b7e3c55-2f1a-4c8e-9d6b-1e2f3a4b5c6d"},
         {"uuid:af911df0-75dc-4eb2-903f-f61bc2bc15cd", "fsid:"},
         "fsid:"},
        {"vfat", {"mkfs.vfat", "-i", "1A2B3C4D"}, {"mkfs.vfat", "-i", "5E6F7A8B"}, {"fat:1A2B-3C4D", "uuid:"}, "fat:"},
    };
    int tried = 0;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.fileSystem);
        corvane::testing::TempDir dir;
        const std::string a = image(dir, "A.img");
        const std::string b = image(dir, "B.img");
        std::vector<std::string> makeA = kind.makeA, makeB = kind.makeB;
        makeA.push_back(a);
        makeB.push_back(b);
        if (!run(makeA) || !run(makeB)) continue;  // no such mkfs here
        Cards cards{std::filesystem::canonical(dir.path()).string() + "/M"};
        ASSERT_TRUE(Files::createDirectories(cards.point).ok());
        if (!cards.mount(a)) continue;  // a file system this kernel does not mount
        ++tried;
        const auto first = FileSystemIdentity::read(cards.point);
        ASSERT_TRUE(first);
        bool expected = false;
        for (const std::string& start : kind.expectedA) expected = expected || first->starts_with(start);
        EXPECT_TRUE(expected) << *first;
        // The device link udev would make, in a folder of the test's own.
        struct stat mounted {};
        ASSERT_EQ(::stat(cards.point.c_str(), &mounted), 0);
        std::string source;
        for (const MountEntry& entry : MountTable::current())
            if (entry.mountPoint == cards.point) source = entry.source;
        const std::string links = dir.path() + "/by-uuid";
        ASSERT_TRUE(Files::createDirectories(links).ok());
        ASSERT_EQ(::symlink(source.c_str(), (links + "/CARD-A").c_str()), 0) << source;
        EXPECT_EQ(FileSystemIdentity::linkNameOfDevice(links, mounted.st_dev), "CARD-A");

        const auto firstAlso = FileSystemIdentity::read(cards.point, kind.alsoWay);
        ASSERT_TRUE(firstAlso) << kind.alsoWay;

        cards.unmount();
        ASSERT_TRUE(cards.mount(b));
        const auto other = FileSystemIdentity::read(cards.point, first);
        ASSERT_TRUE(other) << "card B reads the way card A did";
        EXPECT_NE(*other, *first);
        EXPECT_NE(FileSystemIdentity::read(cards.point, kind.alsoWay), firstAlso);
        cards.unmount();
        ASSERT_TRUE(cards.mount(a));
        EXPECT_EQ(FileSystemIdentity::read(cards.point, first), first);
        EXPECT_EQ(FileSystemIdentity::read(cards.point), first);
        EXPECT_EQ(FileSystemIdentity::read(cards.point, kind.alsoWay), firstAlso);
    }
    if (tried == 0) GTEST_SKIP() << "no disk image could be made and mounted on a loop device here";
}
