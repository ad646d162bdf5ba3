// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/FileMoves.h"

#include "platform/Files.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

using namespace corvane;
using namespace corvane::platform;

TEST(FileMoves, MovesButNeverReplaces) {
    corvane::testing::TempDir dir;
    const std::string a = dir.write("a.CR3", "first");
    const std::string b = dir.write("b.CR3", "second");
    const Status clash = FileMoves::moveNoReplace(a, b);
    EXPECT_EQ(clash.code, EEXIST);
    EXPECT_EQ(Files::readAll(a), "first");
    EXPECT_EQ(Files::readAll(b), "second");
    // A symbolic link, even a dangling one, is an entry that takes the name.
    ASSERT_EQ(::symlink("/nowhere", dir.file("link").c_str()), 0);
    EXPECT_EQ(FileMoves::moveNoReplace(a, dir.file("link")).code, EEXIST);
    ASSERT_TRUE(FileMoves::moveNoReplace(a, dir.file("c.CR3")).ok());
    EXPECT_FALSE(Files::exists(a));
    EXPECT_EQ(Files::readAll(dir.file("c.CR3")), "first");
    EXPECT_EQ(FileMoves::moveNoReplace(a, dir.file("d.CR3")).code, ENOENT);
}

// Across file systems the file is copied with its modification time, so its identity (size and
// modification second) still proves it is the same file; a taken name still refuses.
TEST(FileMoves, AcrossFileSystemsCopiesVerifiesAndKeepsTheModificationTime) {
    corvane::testing::TempDir dir;
    struct stat here {}, shm {};
    if (::stat(dir.path().c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
        GTEST_SKIP() << "no second file system (/dev/shm) is available";
    char pattern[] = "/dev/shm/corvane-moves-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string other = pattern;
    const std::string photo = dir.write("IMG_1.CR3", std::string(200000, 'r'));
    const timespec times[2] = {{1'600'000'000, 0}, {1'600'000'123, 500'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, photo.c_str(), times, 0), 0);
    ASSERT_EQ(::chmod(photo.c_str(), 0640), 0);

    const std::string away = other + "/IMG_1.CR3";
    ASSERT_TRUE(FileMoves::moveNoReplace(photo, away).ok());
    EXPECT_FALSE(Files::exists(photo));
    const auto moved = Files::attributes(away);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->size, 200000);
    EXPECT_EQ(moved->modifiedSeconds, 1'600'000'123);
    EXPECT_EQ(moved->mode & 0777, 0640u);

    dir.write("IMG_1.CR3", "a new photo");
    EXPECT_EQ(FileMoves::moveNoReplace(away, photo).code, EEXIST);
    EXPECT_EQ(Files::readAll(photo), "a new photo");
    EXPECT_TRUE(Files::exists(away));
    ASSERT_TRUE(FileMoves::moveNoReplace(away, dir.file("IMG_1 2.CR3")).ok());
    EXPECT_EQ(Files::readAll(dir.file("IMG_1 2.CR3")), std::string(200000, 'r'));
    ::rmdir(other.c_str());
}

TEST(FileMoves, BirthTimeWhereTheFileSystemKeepsOne) {
    corvane::testing::TempDir dir;
    const auto before = Clock::now() - std::chrono::seconds(1);
    const std::string file = dir.write("a.xmp", "x");
    const auto born = FileMoves::birthTime(file);
    if (!born) GTEST_SKIP() << "this file system keeps no creation time";
    EXPECT_GE(*born, before);
    EXPECT_LE(*born, Clock::now() + std::chrono::seconds(1));
    EXPECT_FALSE(FileMoves::birthTime(dir.file("absent")));
}
