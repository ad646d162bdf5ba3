// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sequences/FolderFile.h"
#include "sequences/StackKeywordRecord.h"

#include "platform/Files.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::testing::TempDir;

namespace {

const StackKeywordRecord recordSample{{{"/shoot/a/IMG_1.CR2", "Corvane|HDR|HDR-0001"}, {"/shoot/IMG_9.NEF", "Corvane|Pano|PANO-0012"}},
                                {{"hdr", 2}, {"panorama", 13}}};

}  // namespace

TEST(StackKeywordRecord, EncodesBothKeysAndDecodesBack) {
    const std::string text = recordSample.encoded();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find("\"written\""), std::string::npos);
    EXPECT_NE(text.find("\"next\""), std::string::npos);
    EXPECT_EQ(StackKeywordRecord::decode(text), recordSample);
    EXPECT_EQ(StackKeywordRecord::decode(StackKeywordRecord{}.encoded()), StackKeywordRecord{});
    // What frames carried before is kept only when there is any; a record without it reads as before.
    EXPECT_EQ(text.find("\"previous\""), std::string::npos);
    StackKeywordRecord withPrevious = recordSample;
    withPrevious.previous = {{"/shoot/IMG_2.CR2", "Corvane|HDR|HDR-0001"}};
    EXPECT_EQ(StackKeywordRecord::decode(withPrevious.encoded()), withPrevious);
    // Another program's spelling: slashes unescaped, spaces, keys in another order.
    EXPECT_EQ(StackKeywordRecord::decode(R"( { "next" : {"hdr": 2, "panorama": 13},
        "written": {"/shoot/IMG_9.NEF": "Corvane|Pano|PANO-0012", "/shoot/a/IMG_1.CR2": "Corvane|HDR|HDR-0001"} } )"),
              recordSample);
}

TEST(StackKeywordRecord, ATextLackingAKeyOrOfTheWrongShapeDoesNotDecode) {
    for (const char* text : {
             "", "not json", "[]", "{}",
             R"({"written": {}})",
             R"({"next": {}})",
             R"({"written": [], "next": {}})",
             R"({"written": {}, "next": []})",
             R"({"written": {"/a.CR2": 7}, "next": {}})",
             R"({"written": {}, "next": {"hdr": "2"}})",
             R"({"written": {}, "next": {"hdr": 2.5}})",
             R"({"written": {}, "next": {"hdr": 2})",
             R"({"written": {}, "next": {}, "previous": []})",
             R"({"written": {}, "next": {}, "previous": {"/a.CR2": 1}})",
         }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(StackKeywordRecord::decode(text), std::nullopt);
    }
}

TEST(FolderFile, SavesAndLoadsOneFilePerFolder) {
    TempDir dir;
    const FolderFile<StackKeywordRecord> store{dir.path() + "/Corvane Tessora/Stack Keywords"};
    EXPECT_EQ(store.load("/shoot"), std::nullopt);
    ASSERT_TRUE(store.save(recordSample, "/shoot").ok());  // creates the folders on the way
    EXPECT_EQ(store.load("/shoot"), recordSample);
    EXPECT_EQ(store.load("/shoot/./a/.."), recordSample);  // another spelling of the same folder
    EXPECT_EQ(store.load("/other"), std::nullopt);
    EXPECT_EQ(platform::Files::readAll(store.fileOf("/shoot")), recordSample.encoded());

    // A damaged file loads as nothing; the next save replaces it.
    ASSERT_TRUE(platform::AtomicFile::write(store.fileOf("/shoot"), "{\"written\": {").ok());
    EXPECT_EQ(store.load("/shoot"), std::nullopt);
    ASSERT_TRUE(store.save(StackKeywordRecord{}, "/shoot").ok());
    EXPECT_EQ(store.load("/shoot"), StackKeywordRecord{});
}

TEST(FolderFile, AFailedSaveIsReturnedAndLeavesNothingBehind) {
    TempDir dir;
    // The directory's place is taken by a file: neither the folder nor the file can be made.
    const std::string blocked = dir.write("Stack Keywords", "not a folder");
    const FolderFile<StackKeywordRecord> store{blocked};
    const platform::Status status = store.save(recordSample, "/shoot");
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(status.message.empty());
    EXPECT_EQ(platform::Files::readAll(blocked), "not a folder");
    EXPECT_EQ(store.load("/shoot"), std::nullopt);
}
