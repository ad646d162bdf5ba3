// SPDX-License-Identifier: LicenseRef-Proprietary
#include "navigator/FolderKey.h"
#include "navigator/FolderListing.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Tests of the folder-listing and folder-key helpers against real folders in a temporary
// directory: which entries a listing keeps and in what order, when it yields nothing rather than
// an empty list, and how a key makes a link, dot segments and missing tails equal to the real
// path.
TEST(FolderListing, ListsVisibleSubfoldersInNameOrder) {
    testing::TempDir dir;
    for (const char* name : {"IMG10", "img2", "._img3", ".Trashes", ".hidden", "_Scartate"})
        fs::create_directories(dir.file(name));
    dir.write("a.jpg", "x");
    fs::create_directory_symlink(dir.file("IMG10"), dir.file("link"));
    const auto listed = FolderListing::subfolders(dir.path() + "/./");
    ASSERT_TRUE(listed);
    // The dot-named folders and the link are left out, the trailing "/./" is folded away, and img2
    // comes before IMG10, so case is ignored and digits compare as numbers.
    EXPECT_EQ(*listed, (std::vector<std::string>{dir.path() + "/_Scartate", dir.path() + "/img2", dir.path() + "/IMG10"}));
}

TEST(FolderListing, NothingForAFileOrAMissingFolderAndEmptyForAnEmptyFolder) {
    testing::TempDir dir;
    EXPECT_EQ(FolderListing::subfolders(dir.write("a.jpg", "x")), std::nullopt);
    EXPECT_EQ(FolderListing::subfolders(dir.file("gone")), std::nullopt);
    fs::create_directories(dir.file("empty"));
    EXPECT_EQ(FolderListing::subfolders(dir.file("empty")), std::vector<std::string>{});
}

TEST(FolderKey, SameFolderThroughALinkOrDotsAndMissingTails) {
    testing::TempDir dir;
    fs::create_directories(dir.file("real/sub"));
    fs::create_directory_symlink(dir.file("real"), dir.file("link"));
    const std::string real = FolderKey::key(dir.file("real"));
    EXPECT_EQ(FolderKey::key(dir.file("link")), real);
    EXPECT_EQ(FolderKey::key(dir.path() + "/link/sub/../."), real);
    // Tail segments that do not exist are appended unchanged to the key of the deepest existing
    // folder.
    EXPECT_EQ(FolderKey::key(dir.path() + "/link/missing/deeper"), real + "/missing/deeper");
    EXPECT_EQ(FolderKey::key("/"), "/");
}

}  // namespace
}  // namespace corvane
