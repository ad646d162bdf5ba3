// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/rejects/DiscardGroup.h"

#include "platform/FileMoves.h"
#include "platform/Files.h"
#include "platform/Unicode.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <thread>

using namespace corvane;

namespace {

std::vector<std::string> names(const DiscardGroup& group) {
    std::vector<std::string> out;
    for (const std::string& file : group.files) out.push_back(file.substr(file.rfind('/') + 1));
    return out;
}

MarksLookup storeOf(std::map<std::string, Marks> marks) {
    return [marks = std::move(marks)](const std::string& path) {
        const auto found = marks.find(path);
        return found == marks.end() ? Marks::empty() : found->second;
    };
}

const Marks rejected(0, std::nullopt, Flag::reject);

std::string sidecarWith(const std::string& properties) {
    return "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
           "<rdf:Description xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:xmpDM=\"http://ns.adobe.com/xmp/1.0/DynamicMedia/\" " +
           properties + "/></rdf:RDF></x:xmpmeta>";
}

}  // namespace

TEST(DiscardGroups, TwinsAndSidecarsOfOneBaseNameInNameOrder) {
    corvane::testing::TempDir dir;
    for (const char* name : {"IMG_1.CR3", "img_1.jpg", "IMG_1.xmp", "IMG_1.CR3.xmp", "img_1.JPG.xmp", "._IMG_1.CR3",
                             "IMG_1.TXT", "IMG_10.CR3", "IMG_2.NEF"})
        dir.write(name, "x");
    const std::string raw = dir.file("IMG_1.CR3");
    auto groups = discardGroups({raw, dir.file("img_1.jpg")}, storeOf({}));
    ASSERT_EQ(groups.size(), 1u);  // both twins rejected: still one group
    EXPECT_EQ(names(groups[0]),
              (std::vector<std::string>{"IMG_1.CR3", "IMG_1.CR3.xmp", "IMG_1.xmp", "img_1.JPG.xmp", "img_1.jpg"}));
    EXPECT_EQ(groups[0].files[0], raw);

    // A kept twin keeps the group; the key stays taken for the other twin.
    groups = discardGroups({dir.file("img_1.jpg"), raw, dir.file("IMG_2.NEF")},
                           storeOf({{raw, Marks(3, std::nullopt, Flag::none)}}));
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(names(groups[0]), (std::vector<std::string>{"IMG_2.NEF"}));

    // Gone, or set aside already at any depth: no group.
    dir.write("_Scartate/deeper/IMG_5.CR3", "x");
    EXPECT_TRUE(discardGroups({dir.file("IMG_4.CR3"), dir.file("_Scartate/deeper/IMG_5.CR3")}, storeOf({})).empty());
}

// The store keeps composed names; a folder written by another system may hold decomposed ones.
TEST(DiscardGroups, NamesOnDiskInDecomposedFormStillGroup) {
    corvane::testing::TempDir dir;
    const std::string composed = "Caff\u00e8.NEF";
    const std::string decomposed = platform::Unicode::nfd(composed);
    ASSERT_NE(composed, decomposed);
    dir.write(decomposed, "raw");
    dir.write(platform::Unicode::nfd("CAFF\u00c8.xmp"), "xmp");
    const auto groups = discardGroups({dir.file(composed)}, storeOf({}));
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].files.size(), 2u);
    // Named as the folder spells them, so they can be moved.
    EXPECT_EQ(groups[0].files[1], dir.file(decomposed));
    EXPECT_TRUE(platform::Files::exists(groups[0].files[0]));
}

TEST(DiscardGroups, SidecarsKeepTheirGroup) {
    corvane::testing::TempDir dir;
    struct Row {
        const char* sidecar;  // IMG_1.xmp's properties; nullptr: no sidecar
        bool rejectedRaw;     // the RAW is one of the rejected photos
        bool keeps;
    };
    const Row rows[] = {
        {"xmpDM:pick=\"1\"", false, true},
        {"xmp:Rating=\"2\"", false, true},
        {"xmp:Rating=\"0\"", true, true},   // the rejected RAW no longer shows its reject
        {"xmp:Rating=\"-1\"", true, false},
        {"xmpDM:pick=\"-1\"", true, false},
        {"", true, false},                  // no mark property keeps nothing
        {nullptr, true, false},
    };
    for (const Row& row : rows) {
        corvane::testing::TempDir folder;
        const std::string raw = folder.write("IMG_1.CR3", "raw");
        const std::string jpeg = folder.write("IMG_1.JPG", "jpeg");
        if (row.sidecar) folder.write("IMG_1.xmp", sidecarWith(row.sidecar));
        const auto groups = discardGroups({raw}, storeOf({}));
        ASSERT_EQ(groups.size(), 1u);
        const std::unordered_set<std::string> paths{row.rejectedRaw ? raw : jpeg};
        EXPECT_EQ(sidecarShowsKeep(raw, groups[0], paths), row.keeps) << (row.sidecar ? row.sidecar : "none");
        EXPECT_FALSE(sidecarShowsKeep(jpeg, groups[0], paths));  // a JPEG has no sidecar of its own
        EXPECT_EQ(dropKeptGroups(groups, paths).empty(), row.keeps);
    }
}

TEST(DiscardGroups, FreeNamesShareOneNumber) {
    corvane::testing::TempDir dir;
    const std::string into = dir.path() + "/_Scartate";
    const std::vector<std::string> group{dir.file("IMG_1.CR3"), dir.file("IMG_1.xmp")};
    EXPECT_EQ(freeNames(group, into), (std::vector<std::string>{into + "/IMG_1.CR3", into + "/IMG_1.xmp"}));
    dir.write("_Scartate/IMG_1.xmp", "");
    EXPECT_EQ(freeNames(group, into), (std::vector<std::string>{into + "/IMG_1 2.CR3", into + "/IMG_1 2.xmp"}));
    ASSERT_EQ(::mkdir((into + "/IMG_1 2.CR3").c_str(), 0755), 0);  // an entry of any kind takes the name
    EXPECT_EQ(freeNames(group, into), (std::vector<std::string>{into + "/IMG_1 3.CR3", into + "/IMG_1 3.xmp"}));
    dir.write("_Scartate/README", "");
    dir.write("_Scartate/A.B.C.jpg", "");
    EXPECT_EQ(freeNames({dir.file("README"), dir.file("A.B.C.jpg"), dir.file("IMG_1.CR3.xmp")}, into),
              (std::vector<std::string>{into + "/README 2", into + "/A 2.B.C.jpg", into + "/IMG_1 2.CR3.xmp"}));
    EXPECT_TRUE(freeNames({}, into).empty());
}

// The fault: names were compared byte by byte, so a composed "Caffè" landed beside a decomposed
// one already set aside, two entries a person (and the grouping) takes for one name.
TEST(DiscardGroups, FreeNamesTakeOtherUnicodeFormsAndCasesAsTaken) {
    corvane::testing::TempDir dir;
    const std::string into = dir.path() + "/_Scartate";
    const std::string composed = "Caff\u00e8_01.JPG";     // è as one character
    const std::string decomposed = "Caffe\u0300_01.JPG";  // e and a combining grave accent
    dir.write("_Scartate/" + decomposed, "an earlier reject");
    EXPECT_EQ(freeNames({dir.file(composed)}, into), (std::vector<std::string>{into + "/Caff\u00e8_01 2.JPG"}))
        << "names differ in form only";
    dir.write("_Scartate/img_2.jpg", "");
    EXPECT_EQ(freeNames({dir.file("IMG_2.JPG")}, into), (std::vector<std::string>{into + "/IMG_2 2.JPG"}));
}

TEST(DiscardGroups, OwnNewSidecars) {
    corvane::testing::TempDir dir;
    const std::string own = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\" x:xmptk=\"Corvane Tessora\">";
    auto padded = [&](std::size_t size) { return own + std::string(size - own.size(), ' '); };
    EXPECT_TRUE(isOwnNewSidecar(dir.write("a.xmp", padded(65535)), std::nullopt));
    EXPECT_FALSE(isOwnNewSidecar(dir.write("b.xmp", padded(65536)), std::nullopt));
    EXPECT_FALSE(isOwnNewSidecar(dir.write("c.xmp", "<x:xmpmeta x:xmptk=\"Adobe XMP Core\">"), std::nullopt));
    EXPECT_FALSE(isOwnNewSidecar(dir.write("d.xmp", own + " crs:Exposure=\"1\""), std::nullopt));
    EXPECT_FALSE(isOwnNewSidecar(dir.write("e.xmp", own + "\xff"), std::nullopt));
    EXPECT_FALSE(isOwnNewSidecar(dir.file("absent.xmp"), std::nullopt));

    const std::string fresh = dir.write("f.xmp", own);
    const auto born = platform::FileMoves::birthTime(fresh);
    if (!born) {
        // No creation time kept: never taken for our own new sidecar.
        EXPECT_FALSE(isOwnNewSidecar(fresh, platform::Clock::now()));
        return;
    }
    EXPECT_TRUE(isOwnNewSidecar(fresh, *born + std::chrono::milliseconds(1500)));
    EXPECT_FALSE(isOwnNewSidecar(fresh, *born + std::chrono::seconds(3)));
}
