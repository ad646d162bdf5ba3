// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CullCore/NameList.h"

#include <gtest/gtest.h>

using namespace corvane;
using Names = std::vector<std::string>;

// The text is split on commas, semicolons, whitespace, line and paragraph separators and no-break
// spaces. Straight and curly quotes are stripped and "or" is dropped. Names are lowercased and
// deduplicated by base, keeping first order. A dot suffix is dropped as an extension unless it is
// too long, contains a hyphen or is empty. So "shot2.1" gives shot2, while "archive.toolong",
// "a.b-c" and "abc." stay whole. Composed and decomposed "à" count as one name.
TEST(NameList, ParseSplitsCleansAndDeduplicates) {
    struct Row {
        const char* text;
        Names names;
    };
    const Row rows[] = {
        {"IMG_0123.jpg, IMG_0131; 142 or 155", {"img_0123", "img_0131", "142", "155"}},
        {"\"a\"\n\t\u201Cb\u201D \u2018c\u2019 'd'\r\ne\u2028f", {"a", "b", "c", "d", "e", "f"}},
        {"a.jpg A.CR3 b a", {"a", "b"}},
        {".hidden photo.final.jpg shot2.1 archive.toolong a.b-c abc.", {".hidden", "photo.final", "shot2", "archive.toolong", "a.b-c", "abc."}},
        {"OR or or.txt", {}},
        {"", {}},
        {" ,;\n", {}},
        {"x/y-z.NEF DSC\u00A0001", {"x/y-z", "dsc", "001"}},
        {"Città.jpg CITTA\xCC\x80.cr3 città.ΑΒΓ", {"città"}},  // canonical equivalents and Greek extension
    };
    for (const Row& row : rows) EXPECT_EQ(NameList::parse(row.text), row.names) << row.text;
}

// Every extension of a matched base is found, and queries finding nothing are listed as unmatched.
TEST(NameList, WordsMatchWholeBasesNumbersMatchTrailingNumbers) {
    const Names photos = {"/p/IMG_0123.CR3", "/p/IMG_0123.JPG", "/p/IMG_0155.ARW", "/p/IMG_0156.ARW"};
    EXPECT_EQ(NameList::match({"img_0123", "155"}, photos),
              (NameList::Result{{"/p/IMG_0123.CR3", "/p/IMG_0123.JPG", "/p/IMG_0155.ARW"}, {}}));
    EXPECT_EQ(NameList::match({"img_0123", "155"}, {"/p/IMG_0200.ARW"}),
              (NameList::Result{{}, {"img_0123", "155"}}));

    // 123 and 0123 find the same photos; a word never matches part of a base.
    const Names more = {"/q/IMG_0123.jpg", "/q/DSC00123.ARW", "/q/123.jpg", "/q/IMG_1230.jpg", "/q/IMG_01234.jpg"};
    // "0123" is compared as trailing number 123, which IMG_1230 (1230) and IMG_01234 (1234) do not
    // have.
    EXPECT_EQ(NameList::match({"0123"}, more).found, (Names{"/q/IMG_0123.jpg", "/q/DSC00123.ARW", "/q/123.jpg"}));
    EXPECT_EQ(NameList::match({"img_0123"}, more).found, (Names{"/q/IMG_0123.jpg"}));

    // No extension, or one too long to be an extension, compares the whole name.
    EXPECT_EQ(NameList::match({"readme", "notes.backup"}, {"/r/README", "/r/Notes.backup"}).found,
              (Names{"/r/README", "/r/Notes.backup"}));
}

// Only the last 18 digits are kept, so the 19-digit run loses its leading 1. Leading zeros vanish,
// so "a007" gives 7, and no digits gives nothing.
TEST(NameList, OnlyTheLast18DigitsCount) {
    const std::string digits19 = "1234567890123456789";
    const std::string photo = "/p/IMG_" + digits19 + ".jpg";
    EXPECT_EQ(NameList::trailingNumber("img_" + digits19), 234567890123456789);
    EXPECT_EQ(NameList::trailingNumber("img_"), std::nullopt);
    EXPECT_EQ(NameList::trailingNumber("a007"), 7);

    // A 19-digit query finds nothing, while its last 18 digits find the photo.
    EXPECT_TRUE(NameList::match({digits19}, {photo}).found.empty());
    EXPECT_EQ(NameList::match({digits19.substr(1)}, {photo}).found, (Names{photo}));
    // A 20-digit query finds nothing, even against a file with the same name, and is reported
    // unmatched.
    const auto twenty = NameList::match({"12345678901234567890"}, {"/p/12345678901234567890.jpg"});
    EXPECT_TRUE(twenty.found.empty());
    EXPECT_EQ(twenty.unmatched, (Names{"12345678901234567890"}));
}
