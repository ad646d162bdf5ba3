// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Unicode.h"
#include "platform/Uuid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace corvane::platform;

TEST(Unicode, NumericCompareOrdersNumbersByValue) {
    std::vector<std::string> names = {"IMG_10.CR3", "IMG_2.CR3", "img_1.cr3", "IMG_100.CR3", "DSC_0001.NEF"};
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return Unicode::compareNumeric(a, b) < 0; });
    EXPECT_EQ(names, (std::vector<std::string>{"DSC_0001.NEF", "img_1.cr3", "IMG_2.CR3", "IMG_10.CR3", "IMG_100.CR3"}));
}

TEST(Unicode, NumericSortKeysOrderAsTheComparison) {
    const std::vector<std::string> names = {"IMG_10.CR3", "IMG_2.CR3", "img_1.cr3", "IMG_100.CR3", "DSC_0001.NEF", "Città.jpg",
                                            "Citta.jpg",  "citta.jpg", "Z.jpg",     "a.jpg",       "IMG_2.cr3",    ""};
    for (const auto& a : names) {
        for (const auto& b : names) {
            // Every ordered pair is checked, including each name against itself and the empty
            // string. Plain byte comparison of the keys must order each pair as compareNumeric
            // does, ties included.
            const int keys = Unicode::numericSortKey(a).compare(Unicode::numericSortKey(b));
            EXPECT_EQ(keys < 0, Unicode::compareNumeric(a, b) < 0) << a << " / " << b;
            EXPECT_EQ(keys == 0, Unicode::compareNumeric(a, b) == 0) << a << " / " << b;
        }
    }
}

TEST(Unicode, Normalization) {
    const std::string decomposed = "Citta\xCC\x80";  // a + combining grave
    EXPECT_EQ(Unicode::nfc(decomposed), "Città");
    EXPECT_EQ(Unicode::nfd("Città"), decomposed);
    // compareScalars treats the decomposed and composed forms as equal, so it compares normalised
    // text.
    EXPECT_EQ(Unicode::compareScalars(decomposed, "Città"), 0);
    // It keeps case: Z (U+005A) sorts before a (U+0061).
    EXPECT_LT(Unicode::compareScalars("Z", "a"), 0);
}

TEST(Unicode, SearchFoldingIgnoresCaseAccentsAndWidth) {
    EXPECT_EQ(Unicode::foldForSearch("Città"), "citta");
    EXPECT_EQ(Unicode::foldForSearch("ÉLAN"), "elan");
    EXPECT_EQ(Unicode::foldForSearch("Ｃａｎｏｎ"), "canon");
    // ß folds to ss, so the folded text can have more characters than the input.
    EXPECT_EQ(Unicode::foldForSearch("Straße"), "strasse");
    // lowercase keeps the accent that foldForSearch removes.
    EXPECT_EQ(Unicode::lowercase("ÀB"), "àb");
    // The emoji needs a surrogate pair, so a followed by 😀 is 3 UTF-16 units.
    EXPECT_EQ(Unicode::utf16Length("a😀"), 3u);
}

TEST(Unicode, PrefixCountsUserPerceivedCharacters) {
    const std::string flag = "\xF0\x9F\x87\xAE\xF0\x9F\x87\xB9";  // one flag, two code points
    const std::string accented = "e\xCC\x81";                      // e + combining acute
    EXPECT_EQ(Unicode::prefixCharacters("abc", 2), "ab");
    EXPECT_EQ(Unicode::prefixCharacters("abc", 10), "abc");
    // The flag's two regional indicators form one character and e with its combining accent
    // another, so the first two characters take all of flag + accented.
    EXPECT_EQ(Unicode::prefixCharacters(flag + accented + "x", 2), flag + accented);
    // CR LF is a single character, so the second character ends after the line feed.
    EXPECT_EQ(Unicode::prefixCharacters("a\r\nb", 2), "a\r\n");
    EXPECT_EQ(Unicode::prefixCharacters("", 3), "");
}

TEST(Unicode, RecognisesWellFormedUtf8) {
    const std::pair<std::string, bool> cases[] = {
        {"plain", true}, {"Citt\xC3\xA0 \xF0\x9F\x98\x80", true}, {"", true},
        {"\xFF", false},                // never valid
        {"\xC3", false},                // cut short
        {"\xC0\xAF", false},            // overlong "/"
        {"\xED\xA0\x80", false},        // a surrogate
        {"\xF4\x90\x80\x80", false},    // past U+10FFFF
    };
    // Each row's bytes are streamed into the failure message so the failing row can be identified.
    for (const auto& [bytes, valid] : cases) EXPECT_EQ(Unicode::isValidUtf8(bytes), valid) << bytes;
}

TEST(Uuid, RandomVersionFourText) {
    const std::string a = Uuid::random();
    ASSERT_EQ(a.size(), 36u);
    // Index 14 is the first digit of the third group, where a version 4 UUID carries 4.
    EXPECT_EQ(a[14], '4');
    EXPECT_NE(a, Uuid::random());
    // No lowercase hex letters appear, so any letters are uppercase.
    EXPECT_EQ(a.find_first_of("abcdef"), std::string::npos);
}
