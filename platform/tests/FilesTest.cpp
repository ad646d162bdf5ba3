// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/AppFolders.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

using namespace corvane::platform;
using corvane::testing::TempDir;

// Mode 0604 is set on the old file so the check below shows the new content takes over the old
// file's permissions rather than the mode a newly made file would get.
TEST(AtomicFile, ReplacesTheWholeFileAndKeepsItsPermissions) {
    TempDir dir;
    const std::string file = dir.write("a.xmp", "old text");
    ::chmod(file.c_str(), 0604);
    ASSERT_TRUE(AtomicFile::write(file, "new").ok());
    EXPECT_EQ(*Files::readAll(file), "new");
    EXPECT_EQ(Files::attributes(file)->mode, 0604u);
    EXPECT_EQ(Files::list(dir.path())->size(), 1u);  // no temporary file left behind
}

TEST(AtomicFile, NamedTemporaryAndFailureLeavesTheOldFile) {
    TempDir dir;
    const std::string file = dir.write("b.xmp", "old");
    // The third argument names the temporary file; the final file still gets the new content under
    // its own name.
    ASSERT_TRUE(AtomicFile::write(file, "new", ".b.xmp.corvane-X.tmp").ok());
    EXPECT_EQ(*Files::readAll(file), "new");
    // A folder that cannot be written into: the write fails and the old file stays.
    ::chmod(dir.path().c_str(), 0500);
    // The root user can write into a folder without write permission, so the failing write is only
    // checked for other users. The folder is set back to 0700 afterwards so it can be written into
    // again.
    if (::geteuid() != 0) {
        EXPECT_FALSE(AtomicFile::write(file, "newer").ok());
        EXPECT_EQ(*Files::readAll(file), "new");
    }
    ::chmod(dir.path().c_str(), 0700);
}

TEST(Files, AttributesAndCreateDirectories) {
    TempDir dir;
    // A path that does not exist gives an empty result, not an error value.
    EXPECT_FALSE(Files::attributes(dir.path() + "/missing"));
    const std::string deep = dir.path() + "/x/y/z";
    ASSERT_TRUE(Files::createDirectories(deep).ok());
    EXPECT_TRUE(Files::isDirectory(deep));
    // Making directories that already exist still succeeds.
    EXPECT_TRUE(Files::createDirectories(deep).ok());
    const std::string file = dir.write("f.bin", "12345");
    const auto a = Files::attributes(file);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->size, 5);
    EXPECT_TRUE(a->isRegular);
}

TEST(Files, ListEntriesTellsWhatEachIs) {
    TempDir dir;
    dir.write("photo.jpg", "x");
    ASSERT_TRUE(Files::createDirectories(dir.path() + "/sub").ok());
    // The link's target "sub" is relative, so it resolves inside the temporary folder. The listing
    // must report it as a symlink, not follow it to a directory.
    ASSERT_EQ(::symlink("sub", (dir.path() + "/link").c_str()), 0);
    auto entries = Files::listEntries(dir.path());
    ASSERT_TRUE(entries);
    // Sorting by name makes the comparison independent of the order the listing returns.
    std::sort(entries->begin(), entries->end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    using Kind = Files::Entry::Kind;
    EXPECT_EQ(*entries, (std::vector<Files::Entry>{{"link", Kind::symlink}, {"photo.jpg", Kind::file}, {"sub", Kind::directory}}));
    // Listing a missing folder gives an empty result.
    EXPECT_FALSE(Files::listEntries(dir.path() + "/missing"));
}

TEST(AppFolders, FollowTheXdgVariables) {
    // The test main points every XDG folder into the test's own temporary home.
    EXPECT_EQ(AppFolders::applicationSupport(), std::string(getenv("XDG_DATA_HOME")) + "/Corvane Tessora");
    EXPECT_EQ(AppFolders::sharedCorvane(), std::string(getenv("XDG_DATA_HOME")) + "/Corvane");
    EXPECT_EQ(AppFolders::logs("Corvane Tessora"), std::string(getenv("XDG_STATE_HOME")) + "/Corvane Tessora");
    EXPECT_EQ(AppFolders::settingsFile(), std::string(getenv("XDG_CONFIG_HOME")) + "/Corvane Tessora/settings.json");
    const auto temp = AppFolders::privateTemporary();
    ASSERT_TRUE(temp);
    // Neither the group nor others get any permission on the private temporary folder.
    EXPECT_EQ(Files::attributes(*temp)->mode & 077, 0u);
}

TEST(AppFolders, SharedFolderIgnoresHomeWithoutXdgData) {
    // The value is copied into a std::string before unsetenv, and it is set back at the end so
    // later tests still find it.
    const std::string saved = getenv("XDG_DATA_HOME");
    ::unsetenv("XDG_DATA_HOME");
    // Without XDG_DATA_HOME the shared folder is built from realUserHome, while dataHome falls
    // back to HOME; the two are compared against different sources.
    EXPECT_EQ(AppFolders::sharedCorvane(), AppFolders::realUserHome() + "/.local/share/Corvane");
    EXPECT_EQ(AppFolders::dataHome(), std::string(getenv("HOME")) + "/.local/share");
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}
