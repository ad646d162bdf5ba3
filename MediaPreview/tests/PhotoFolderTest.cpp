// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/PhotoFolder.h"
#include "platform/Files.h"
#include "platform/ManualDispatcher.h"
#include "platform/Unicode.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

using namespace corvane;
using corvane::testing::TempDir;

namespace {

using Names = std::vector<std::string>;

// A folder tree made of empty files; a name ending in "/" is a folder.
void make(const TempDir& dir, const Names& entries) {
    for (const auto& entry : entries) {
        if (entry.back() == '/')
            ASSERT_TRUE(platform::Files::createDirectories(dir.path() + "/" + entry).ok());
        else
            dir.write(entry, "");
    }
}

// The listed paths relative to the temporary folder.
Names relative(const TempDir& dir, const Names& paths) {
    Names out;
    for (const auto& path : paths) out.push_back(path.substr(dir.path().size() + 1));
    return out;
}

}  // namespace

TEST(PhotoFolder, WhatCountsAsAPhoto) {
    const std::pair<const char*, bool> cases[] = {
        {"IMG_0001.CR3", true},  {"/a/img_0001.cr3", true}, {"x.JPEG", true},    {"x.tiff", true},      {"x.dng", true},
        {"x.heif", true},        {"x.3FR", true},           {"._IMG_0001.CR3", false}, {"/a/._x.jpg", false},
        {"IMG_0001.xmp", false}, {"IMG_0001", false},       {"x.", false},       {"x.srw", false},      {"jpg", false},
    };
    for (const auto& [name, photo] : cases) EXPECT_EQ(PhotoFolder::isPhoto(name), photo) << name;
    EXPECT_EQ(photoExtensions().size(), 23u);
}

TEST(PhotoFolder, FlatListingInNameOrderWithoutHiddenSidecarsOrRejects) {
    TempDir dir;
    make(dir, {"IMG_10.jpg", "IMG_9.jpg", "img_1.jpg", "._IMG_9.jpg", ".IMG_0001.CR3", "IMG_9.xmp", "README", "sub/", "sub/IMG_5.jpg",
               "_Scartate/", "_Scartate/IMG_2.jpg", "Città.NEF", "Citta.NEF"});
    const auto folder = PhotoFolder::open(dir.path(), false);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->folder, dir.path());
    EXPECT_EQ(relative(dir, folder->files), (Names{"Citta.NEF", "Città.NEF", "img_1.jpg", "IMG_9.jpg", "IMG_10.jpg"}));
    EXPECT_EQ(folder->index, 0);
    EXPECT_TRUE(folder->subfolders.empty()) << "subfolders are named only for a folder without photos";
}

// The same accented name written composed and decomposed collates as equal; the listing still
// keeps one fixed order (byte order between the two) and keeps each folder's photos together.
TEST(PhotoFolder, NamesTheCollationCallsEqualKeepAFixedOrder) {
    const std::string composed = "Citt\xC3\xA0", decomposed = "Citta\xCC\x80";
    ASSERT_EQ(platform::Unicode::compareNumeric(composed, decomposed), 0);
    TempDir dir;
    make(dir, {composed + ".jpg", decomposed + ".jpg", composed + "/", composed + "/a.jpg", composed + "/z.jpg", decomposed + "/",
               decomposed + "/a.jpg", decomposed + "/z.jpg"});
    EXPECT_EQ(relative(dir, PhotoFolder::open(dir.path(), false)->files), (Names{decomposed + ".jpg", composed + ".jpg"}));
    EXPECT_EQ(relative(dir, PhotoFolder::open(dir.path(), true)->files),
              (Names{decomposed + "/a.jpg", decomposed + "/z.jpg", composed + "/a.jpg", composed + "/z.jpg", decomposed + ".jpg",
                     composed + ".jpg"}));
}

TEST(PhotoFolder, OpeningAFileListsItsFolderAtThatFile) {
    TempDir dir;
    make(dir, {"DSC_0002.NEF", "DSC_0001.NEF", "DSC_0001.xmp", "deeper/", "deeper/DSC_0003.NEF"});
    struct Case {
        std::string path;
        bool includeSubfolders;
        std::int64_t index;
    };
    const Case cases[] = {
        {dir.path() + "/DSC_0002.NEF", false, 1},
        {dir.path() + "/DSC_0002.NEF", true, 1},  // a file is listed flat, whatever the switch
        {dir.path() + "/./deeper/../DSC_0002.NEF", false, 1},
        {dir.path() + "/DSC_0001.xmp", false, 0},  // not a photo: the folder from its start
    };
    for (const Case& c : cases) {
        const auto folder = PhotoFolder::open(c.path, c.includeSubfolders);
        ASSERT_TRUE(folder) << c.path;
        EXPECT_EQ(folder->folder, dir.path()) << c.path;
        EXPECT_EQ(relative(dir, folder->files), (Names{"DSC_0001.NEF", "DSC_0002.NEF"})) << c.path;
        EXPECT_EQ(folder->index, c.index) << c.path;
    }
    EXPECT_FALSE(PhotoFolder::open(dir.path() + "/missing.NEF", false));
    EXPECT_FALSE(PhotoFolder::open(dir.path() + "/missing", true));
}

TEST(PhotoFolder, AFolderWithoutPhotosNamesItsSubfolders) {
    TempDir dir;
    make(dir, {"notes.txt", "Day 10/", "Day 2/", "Day 2/a.jpg", "_Scartate/", ".cache/", "Alpha/"});
    ASSERT_EQ(::symlink("Alpha", (dir.path() + "/Linked").c_str()), 0);
    const auto flat = PhotoFolder::open(dir.path(), false);
    ASSERT_TRUE(flat);
    EXPECT_TRUE(flat->files.empty());
    EXPECT_EQ(flat->subfolders, (Names{"Alpha", "Day 2", "Day 10"}));

    // The same folder with its tree: it has a photo, so no subfolder names.
    const auto tree = PhotoFolder::open(dir.path(), true);
    ASSERT_TRUE(tree);
    EXPECT_EQ(relative(dir, tree->files), (Names{"Day 2/a.jpg"}));
    EXPECT_TRUE(tree->subfolders.empty());
}

// A photo is a regular file, or a link that leads to one: a folder, a FIFO, a dangling link or a
// link loop never is, whatever its name, in the flat listing and in the tree alike.
TEST(PhotoFolder, OnlyRegularFilesAndLinksToThemArePhotos) {
    TempDir dir;
    make(dir, {"Day 1.JPG/", "Day 1.JPG/a.txt", "real.jpg", "Other/"});
    const std::string root = dir.path() + "/";
    ASSERT_EQ(::mkfifo((root + "pipe.JPG").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("real.jpg", (root + "linked.jpg").c_str()), 0);
    ASSERT_EQ(::symlink("missing.jpg", (root + "dangling.jpg").c_str()), 0);
    ASSERT_EQ(::symlink("loop.jpg", (root + "loop.jpg").c_str()), 0);
    ASSERT_EQ(::symlink("Other", (root + "folder.nef").c_str()), 0);

    const auto flat = PhotoFolder::open(dir.path(), false);
    ASSERT_TRUE(flat);
    EXPECT_EQ(relative(dir, flat->files), (Names{"linked.jpg", "real.jpg"}));
    const auto tree = PhotoFolder::open(dir.path(), true);
    ASSERT_TRUE(tree);
    EXPECT_EQ(relative(dir, tree->files), (Names{"linked.jpg", "real.jpg"}));
    // Opening a non-photo by its path lists its folder from the start.
    const auto fifo = PhotoFolder::open(root + "pipe.JPG", false);
    ASSERT_TRUE(fifo);
    EXPECT_EQ(fifo->index, 0);

    // Without real photos the folder names its subfolders: the folder named like a photo among them.
    ASSERT_EQ(::unlink((root + "real.jpg").c_str()), 0);
    const auto bare = PhotoFolder::open(dir.path(), false);
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->files.empty());
    EXPECT_EQ(bare->subfolders, (Names{"Day 1.JPG", "Other"}));
    // Every visible entry still counts toward a walk's limit, photo or not.
    const auto walk = PhotoFolder::listRecursively(dir.path(), 4);
    EXPECT_TRUE(walk.photos.empty());
    EXPECT_FALSE(walk.complete);
}

TEST(PhotoFolder, TreeListingInPathOrderNeverEntersRejectsOrHiddenFolders) {
    TempDir dir;
    make(dir, {"B.jpg", "A.jpg", "B/", "B/C.jpg", "IMG_10/", "IMG_10/x.jpg", "IMG_9/", "IMG_9/x.jpg", "deep/", "deep/_Scartate/",
               "deep/_Scartate/r.jpg", "deep/er/", "deep/er/_Scartate/", "deep/er/_Scartate/r.jpg", "deep/er/k.png", ".hidden/",
               ".hidden/h.jpg", "deep/._k.png"});
    ASSERT_EQ(::symlink(dir.path().c_str(), (dir.path() + "/deep/loop").c_str()), 0);  // a link back up is not followed
    const auto tree = PhotoFolder::open(dir.path(), true);
    ASSERT_TRUE(tree);
    // In one folder its photos and the contents of its subfolders mix by name: "B" sorts before "B.jpg".
    EXPECT_EQ(relative(dir, tree->files), (Names{"A.jpg", "B/C.jpg", "B.jpg", "deep/er/k.png", "IMG_9/x.jpg", "IMG_10/x.jpg"}));
}

TEST(PhotoFolder, SubfolderCountsStopAtTheLimit) {
    TempDir dir;
    make(dir, {"four/", "four/a.jpg", "four/b.txt", "four/c.jpg", "four/d.jpg", "three/", "three/a.jpg", "three/b.txt", "three/c.jpg",
               "junk/", "junk/notes.txt", "junk/._x.jpg", "nested/", "nested/in/", "nested/in/a.jpg", "_Scartate/", "_Scartate/a.jpg"});
    using Sub = PhotoFolder::Subfolder;
    EXPECT_EQ(PhotoFolder::subfolderCounts(dir.path(), 3),
              (std::vector<Sub>{{"four", 2, false}, {"junk", 0, true}, {"nested", 1, true}, {"three", 2, false}}));
    // A folder entry counts as a visited entry too.
    EXPECT_EQ(PhotoFolder::subfolderCounts(dir.path(), 1)[2], (Sub{"nested", 0, false}));
    EXPECT_TRUE(PhotoFolder::subfolderCounts(dir.path() + "/four", 3).empty());

    const auto walk = PhotoFolder::listRecursively(dir.path() + "/missing", 3);
    EXPECT_TRUE(walk.photos.empty());
    EXPECT_TRUE(walk.complete);
}

TEST(PhotoFolder, UnreadableFoldersArePassedOver) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    TempDir dir;
    make(dir, {"a.jpg", "locked/", "locked/b.jpg", "open/", "open/c.jpg"});
    ::chmod((dir.path() + "/locked").c_str(), 0);
    const auto tree = PhotoFolder::open(dir.path(), true);
    ::chmod((dir.path() + "/locked").c_str(), 0700);
    ASSERT_TRUE(tree);
    EXPECT_EQ(relative(dir, tree->files), (Names{"a.jpg", "open/c.jpg"}));
}

TEST(PhotoFolder, LoadDeliversOnTheMainThread) {
    TempDir dir;
    make(dir, {"IMG_2.jpg", "IMG_1.jpg"});
    platform::ManualDispatcher main;
    std::optional<std::optional<PhotoFolder>> found, missing;
    PhotoFolder::load(dir.path() + "/IMG_2.jpg", true, main, [&](std::optional<PhotoFolder> folder) {
        EXPECT_TRUE(main.isMainThread());
        found = std::move(folder);
    });
    PhotoFolder::load(dir.path() + "/nothing", false, main, [&](std::optional<PhotoFolder> folder) { missing = std::move(folder); });
    ASSERT_TRUE(main.runUntil([&] { return found && missing; }));
    ASSERT_TRUE(*found);
    EXPECT_EQ((*found)->index, 1);
    EXPECT_EQ((*found)->files.size(), 2u);
    EXPECT_FALSE(*missing);
}
