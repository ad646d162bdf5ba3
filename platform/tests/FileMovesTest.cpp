// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/FileMoves.h"

#include "platform/Files.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

using namespace corvane;
using namespace corvane::platform;

// A taken destination, even a dangling symbolic link, refuses with EEXIST and leaves both files as
// they were.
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
    // a has already moved to c.CR3, so a missing source reports ENOENT.
    EXPECT_EQ(FileMoves::moveNoReplace(a, dir.file("d.CR3")).code, ENOENT);
}

// Across file systems the file is copied with its modification time, so its identity (size and
// modification second) still proves it is the same file; a taken name still refuses.
TEST(FileMoves, AcrossFileSystemsCopiesVerifiesAndKeepsTheModificationTime) {
    corvane::testing::TempDir dir;
    struct stat here {}, shm {};
    // Skipped unless /dev/shm can be examined and lies on a different device (st_dev) from the
    // temporary folder.
    if (::stat(dir.path().c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
        GTEST_SKIP() << "no second file system (/dev/shm) is available";
    char pattern[] = "/dev/shm/corvane-moves-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string other = pattern;
    const std::string photo = dir.write("IMG_1.CR3", std::string(200000, 'r'));
    // Access time 1600000000 and modification time 1600000123.5. The move must carry the
    // modification second, 1600000123.
    const timespec times[2] = {{1'600'000'000, 0}, {1'600'000'123, 500'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, photo.c_str(), times, 0), 0);
    // The permission bits, checked below through mode & 0777, must survive the copy too.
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
    // Across file systems a taken name still refuses, and neither file is touched.
    EXPECT_EQ(FileMoves::moveNoReplace(away, photo).code, EEXIST);
    EXPECT_EQ(Files::readAll(photo), "a new photo");
    EXPECT_TRUE(Files::exists(away));
    ASSERT_TRUE(FileMoves::moveNoReplace(away, dir.file("IMG_1 2.CR3")).ok());
    EXPECT_EQ(Files::readAll(dir.file("IMG_1 2.CR3")), std::string(200000, 'r'));
    // The other folder ends up empty and the home folder holds exactly the new photo and "IMG_1
    // 2.CR3".
    EXPECT_EQ(Files::list(other)->size(), 0u);  // no temporary copy left beside
    EXPECT_EQ(Files::list(dir.path())->size(), 2u);
    ::rmdir(other.c_str());
}

// The fault: a copy across file systems was written straight under its final name, so a process
// killed in the middle left part of a photo under the photo's own name. A child moving a large file
// back and forth is killed at random moments: each name holds the whole file or nothing, and the
// original goes only once the copy is whole.
TEST(FileMoves, AKilledCopyAcrossFileSystemsNeverLeavesPartOfAFileUnderItsName) {
    corvane::testing::TempDir dir;
    struct stat here {}, shm {};
    if (::stat(dir.path().c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev ||
        ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second file system (/dev/shm) is available";
    char pattern[] = "/dev/shm/corvane-killcopy-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string other = pattern;
    struct Cleanup {
        std::string folder;
        ~Cleanup() { std::filesystem::remove_all(folder); }
    } cleanup{other};
    // 8 MiB of varying bytes, so a copy cut short or shifted differs from the original.
    std::string content(8 << 20, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>((i * 7919) >> 8);
    const std::string home = dir.write("IMG_1.CR3", content);
    const std::string away = other + "/IMG_1.CR3";
    // A fixed seed makes the kill delays the same on every run.
    std::mt19937 random(5);
    int leftovers = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child moves the file back and forth until it is killed; it never leaves this
            // loop.
            for (;;) {
                (void)FileMoves::moveNoReplace(home, away);
                (void)FileMoves::moveNoReplace(away, home);
            }
        }
        // Up to 60 ms pass before the kill, so it lands at varying points of a copy.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 60'000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        int whole = 0;
        for (const std::string& path : {home, away}) {
            const auto bytes = Files::readAll(path);
            if (!bytes) continue;
            // Any name that exists must hold the whole content; a partial file fails the round.
            ASSERT_TRUE(*bytes == content) << path << " holds " << bytes->size() << " of " << content.size() << " bytes";
            ++whole;
        }
        ASSERT_GE(whole, 1) << "the file is lost";
        // A whole copy beside its original: the move was cut short just before the original went.
        if (whole == 2) ASSERT_TRUE(Files::remove(away).ok());
        for (const std::string& folder : {dir.path(), other}) {
            const auto names = Files::list(folder).value_or(std::vector<std::string>{});
            // Leftovers are counted before they are removed; they show that a kill landed
            // mid-copy.
            leftovers += static_cast<int>(std::count_if(names.begin(), names.end(), FileMoves::isLeftoverCopy));
            FileMoves::removeLeftoverCopies(folder);
        }
        // The next round needs the file back at home, so it is moved home from the other folder
        // when missing.
        if (!Files::exists(home)) ASSERT_TRUE(FileMoves::moveNoReplace(away, home).ok());
        // Each round must end with the other folder empty and the home folder holding only the
        // photo.
        EXPECT_EQ(Files::list(other)->size(), 0u);
        EXPECT_EQ(Files::list(dir.path())->size(), 1u);
    }
    RecordProperty("temporaryCopiesLeft", leftovers);
    // In 30 rounds at least one kill must have interrupted a copy; otherwise the test exercised
    // nothing.
    EXPECT_GT(leftovers, 0) << "no kill landed in the middle of a copy";
}

// A first file that is a prefix of the second is firstIsPart, and the reverse, including an empty
// second or a 65536-byte prefix, is secondIsPart. A differing byte at 70000, a missing file or a
// folder counts as unrelated.
TEST(FileMoves, CompareCopiesTellsAPartFromAnotherFile) {
    corvane::testing::TempDir dir;
    const std::string big(200'000, 'b');
    struct Row {
        std::string first, second;
        FileMoves::CopyRelation relation;
    };
    const Row rows[] = {
        {big, big, FileMoves::CopyRelation::same},
        {big.substr(0, 70'000), big, FileMoves::CopyRelation::firstIsPart},
        {big, "", FileMoves::CopyRelation::secondIsPart},
        {big, big.substr(0, 65'536), FileMoves::CopyRelation::secondIsPart},
        {big.substr(0, 70'000) + "x", big, FileMoves::CopyRelation::unrelated},
        {"abc", "abd", FileMoves::CopyRelation::unrelated},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.first.size()) + " and " + std::to_string(row.second.size()) + " bytes");
        EXPECT_EQ(FileMoves::compareCopies(dir.write("a", row.first), dir.write("b", row.second)), row.relation);
    }
    EXPECT_EQ(FileMoves::compareCopies(dir.file("a"), dir.file("absent")), FileMoves::CopyRelation::unrelated);
    ASSERT_TRUE(Files::createDirectories(dir.file("folder")).ok());
    EXPECT_EQ(FileMoves::compareCopies(dir.file("folder"), dir.file("folder")), FileMoves::CopyRelation::unrelated);
}

// Only names with a leading dot, ".corvane-copy-" and a six-character suffix count. The two such
// files are removed; the four kept files and the matching folder remain, 5 entries.
TEST(FileMoves, OnlyTemporaryCopiesCountAsLeftovers) {
    corvane::testing::TempDir dir;
    for (const char* name : {".IMG_1.CR3.corvane-copy-a1B2c3", ".x.corvane-copy-ZZZZZZ"}) {
        EXPECT_TRUE(FileMoves::isLeftoverCopy(name)) << name;
        dir.write(name, "part");
    }
    for (const char* name : {"IMG_1.CR3", "IMG_1.CR3.corvane-copy-a1B2c3", ".IMG_1.CR3.corvane-copy-a1B2", ".IMG_1.CR3.tmp"}) {
        EXPECT_FALSE(FileMoves::isLeftoverCopy(name)) << name;
        dir.write(name, "kept");
    }
    ASSERT_TRUE(Files::createDirectories(dir.file(".folder.corvane-copy-abcdef")).ok());
    FileMoves::removeLeftoverCopies(dir.path());
    EXPECT_EQ(Files::list(dir.path())->size(), 5u);  // the four kept files and the folder
}

// A second of slack on each side allows for clocks that keep coarse times. A file system without
// creation times skips the test, and an absent file gives nothing.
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
