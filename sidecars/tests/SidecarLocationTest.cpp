// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/Sidecar.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::testing::TempDir;

TEST(Sidecar, OnlyRawPhotosHaveSidecars) {
    for (const char* yes : {"/p/A.ARW", "/p/b.3fr", "/p/c.Cr3", "/p/d.iiq", "/p/e.rw2"}) EXPECT_TRUE(Sidecar::supports(yes)) << yes;
    for (const char* no : {"/p/c.dng", "/p/d.jpg", "/p/e.HEIC", "/p/f", "/p/.nef", "/p/g.nef.jpg"})
        EXPECT_FALSE(Sidecar::supports(no)) << no;
}

TEST(Sidecar, FindsTheBaseNameFormFirstInAnyCase) {
    TempDir dir;
    const std::string photo = dir.write("IMG_7.CR3", "raw");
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
    dir.write("._IMG_9.xmp", "fork");
    EXPECT_EQ(Sidecar::find(photo), std::nullopt);
    EXPECT_TRUE(Sidecar::findAll({photo}).empty());
    EXPECT_EQ(Sidecar::url(photo), dir.path() + "/IMG_9.xmp");
    EXPECT_EQ(Sidecar::url("/nowhere/IMG_1.ORF"), "/nowhere/IMG_1.xmp");
}

TEST(Sidecar, MatchesDecomposedAndPrecomposedNames) {
    TempDir dir;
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
    const auto found = Sidecar::findAll({raw, jpeg, other, lone, dir.path() + "/missing/X.NEF"});
    EXPECT_EQ(found, (std::unordered_map<std::string, std::string>{{raw, dir.path() + "/a/DSC_1.xmp"},
                                                                   {other, dir.path() + "/b/DSC_1.NEF.XMP"}}));
    // Every answer equals the single lookup.
    for (const auto& [photo, sidecar] : found) EXPECT_EQ(Sidecar::find(photo), sidecar);
}
