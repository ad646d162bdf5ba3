// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/Sidecar.h"

#include "platform/Files.h"
#include "testsupport/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

using namespace corvane;
using corvane::testing::TempDir;

TEST(Sidecar, OnlyRawPhotosHaveSidecars) {
    // The extension is matched in any case. DNG, JPEG and HEIC are excluded. A name with no
    // extension, a hidden name like ".nef" with no base, and a name whose last extension is .jpg
    // all count as no raw photo.
    for (const char* yes : {"/p/A.ARW", "/p/b.3fr", "/p/c.Cr3", "/p/d.iiq", "/p/e.rw2"}) EXPECT_TRUE(Sidecar::supports(yes)) << yes;
    for (const char* no : {"/p/c.dng", "/p/d.jpg", "/p/e.HEIC", "/p/f", "/p/.nef", "/p/g.nef.jpg"})
        EXPECT_FALSE(Sidecar::supports(no)) << no;
}

TEST(Sidecar, FindsTheBaseNameFormFirstInAnyCase) {
    TempDir dir;
    const std::string photo = dir.write("IMG_7.CR3", "raw");
    // With only the long form "photo.ext.xmp" present, that form is found, its case differing from
    // the photo's. Once a base-form sidecar exists it wins, and url and findAll give the same
    // answer.
    dir.write("IMG_7.cr3.xmp", "long form");
    EXPECT_EQ(Sidecar::find(photo), dir.path() + "/IMG_7.cr3.xmp");
    dir.write("IMG_7.XMP", "base form");
    EXPECT_EQ(Sidecar::find(photo), dir.path() + "/IMG_7.XMP");
    EXPECT_EQ(Sidecar::url(photo), dir.path() + "/IMG_7.XMP");
    EXPECT_EQ(Sidecar::findAll({photo}), (std::unordered_map<std::string, std::string>{{photo, dir.path() + "/IMG_7.XMP"}}));
}

TEST(Sidecar, IgnoresResourceForksAndNamesNewSidecarsAfterTheBase) {
    TempDir dir;
    const std::string photo = dir.write("IMG_9.NEF", "raw");
    // A "._" file is not a sidecar, so nothing is found. url then names a new sidecar after the
    // base with ".xmp", even for a folder that doesn't exist.
    dir.write("._IMG_9.xmp", "fork");
    EXPECT_EQ(Sidecar::find(photo), std::nullopt);
    EXPECT_TRUE(Sidecar::findAll({photo}).empty());
    EXPECT_EQ(Sidecar::url(photo), dir.path() + "/IMG_9.xmp");
    EXPECT_EQ(Sidecar::url("/nowhere/IMG_1.ORF"), "/nowhere/IMG_1.xmp");
}

TEST(Sidecar, MatchesDecomposedAndPrecomposedNames) {
    TempDir dir;
    // The photo's name is precomposed and the sidecar's is decomposed and in capitals; they still
    // match, and the path returned keeps the sidecar's spelling on disk.
    const std::string photo = dir.write("Citt\xC3\xA0.nef", "raw");     // precomposed à
    dir.write("CITTA\xCC\x80.XMP", "sidecar");                           // A + combining grave
    EXPECT_EQ(Sidecar::find(photo), dir.path() + "/CITTA\xCC\x80.XMP");
}

TEST(Sidecar, FindAllAnswersPerPhotoAcrossFolders) {
    TempDir dir;
    const std::string raw = dir.write("a/DSC_1.NEF", "raw");
    const std::string jpeg = dir.write("a/DSC_1.JPG", "jpeg");
    const std::string other = dir.write("b/DSC_1.NEF", "raw");
    const std::string lone = dir.write("b/DSC_2.NEF", "raw");
    dir.write("a/DSC_1.xmp", "");
    dir.write("a/dsc_1.nef.xmp", "");
    dir.write("b/DSC_1.NEF.XMP", "");
    // The JPEG gets no entry though a/DSC_1.xmp exists, because it has no sidecar support. In a/
    // the base form wins over the long form. DSC_2 has no sidecar, and the photo in the missing
    // folder is skipped, so neither appears in the map.
    const auto found = Sidecar::findAll({raw, jpeg, other, lone, dir.path() + "/missing/X.NEF"});
    EXPECT_EQ(found, (std::unordered_map<std::string, std::string>{{raw, dir.path() + "/a/DSC_1.xmp"},
                                                                   {other, dir.path() + "/b/DSC_1.NEF.XMP"}}));
    // Every answer equals the single lookup.
    for (const auto& [photo, sidecar] : found) EXPECT_EQ(Sidecar::find(photo), sidecar);
}

// A write killed between its temporary file and the rename leaves the temporary file behind.
// Reading a folder's sidecars removes those of ours (exactly our name pattern) that are older than
// a minute, and nothing else: a younger one may belong to a write still running.
TEST(Sidecar, ReadingAFolderRemovesOurStaleTemporaryFiles) {
    TempDir dir;
    const std::string photo = dir.write("IMG_1.NEF", "raw");
    const std::string uuid = "E621E1F8-C36C-495A-93FC-0C247A3E6E5F";
    // age creates the file if it is absent, then sets both access and modification times to the
    // given number of seconds ago. AT_SYMLINK_NOFOLLOW ages the link itself rather than IMG_1.NEF.
    const auto age = [&](const std::string& name, int seconds) {
        const std::string path = dir.path() + "/" + name;
        if (!platform::Files::exists(path)) dir.write(name, "partial");
        const timespec when[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), when, AT_SYMLINK_NOFOLLOW), 0) << name;
    };
    const std::string stale = ".IMG_1.xmp.corvane-" + uuid + ".tmp";
    age(stale, 120);
    // A different base name and an upper-case XMP extension still match the pattern, so an
    // hour-old file like this one is removed.
    age(".Other.XMP.corvane-" + uuid + ".tmp", 3600);
    const std::vector<std::string> kept = {
        ".IMG_2.xmp.corvane-" + uuid + ".tmp",                  // 10 s old: its write may still be running
        ".IMG_1.xmp.corvane-" + uuid.substr(1) + ".tmp",        // not a whole UUID
        ".IMG_1.xmp.corvane-e621e1f8-c36c-495a-93fc-0c247a3e6e5f.tmp",  // not how ours are spelled
        "IMG_1.xmp.corvane-" + uuid + ".tmp",                   // not hidden
        ".IMG_1.xmp.other-" + uuid + ".tmp",
        ".IMG_1.xmp.corvane-" + uuid + ".tmp.bak",
        ".IMG_1.jpg.corvane-" + uuid + ".tmp",                  // not a sidecar's
        ".IMG_3.xmp.corvane-" + uuid + ".tmp",                  // a folder
        ".IMG_4.xmp.corvane-" + uuid + ".tmp",                  // a link
    };
    // kept[7] is made a directory and kept[8] a symbolic link before aging, so both exist under
    // names that otherwise fit the pattern.
    ASSERT_TRUE(platform::Files::createDirectories(dir.path() + "/" + kept[7]).ok());
    ASSERT_EQ(::symlink("IMG_1.NEF", (dir.path() + "/" + kept[8]).c_str()), 0);
    // Only kept[0] is young (10 s); the rest are an hour old, so only their names or their kind
    // keep them.
    for (std::size_t i = 0; i < kept.size(); ++i) age(kept[i], i == 0 ? 10 : 3600);

    // No temporary file counts as a sidecar. The cleanup runs as part of this read.
    EXPECT_TRUE(Sidecar::findAll({photo}).empty());
    EXPECT_FALSE(platform::Files::attributes(dir.path() + "/" + stale));
    EXPECT_FALSE(platform::Files::attributes(dir.path() + "/.Other.XMP.corvane-" + uuid + ".tmp"));
    for (const std::string& name : kept) EXPECT_TRUE(platform::Files::attributes(dir.path() + "/" + name)) << name;
    // The photo the link points to is still there after the cleanup.
    EXPECT_TRUE(platform::Files::exists(photo));
}
