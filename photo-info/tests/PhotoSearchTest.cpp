// SPDX-License-Identifier: LicenseRef-Proprietary
#include "photo-info/PhotoDetails.h"
#include "photo-info/PhotoSearch.h"

#include <gtest/gtest.h>

using namespace corvane;

// Words are lower-cased, stripped of accents and full-width forms, and split on any white space
// including the ideographic space U+3000. Duplicates stay, and blank input gives no words.
TEST(PhotoSearch, WordsAreFoldedAndCutAtAnyWhiteSpace) {
    EXPECT_EQ(PhotoSearch::words("  Città \t Duomo\n"), (std::vector<std::string>{"citta", "duomo"}));
    EXPECT_EQ(PhotoSearch::words("ＣＡＮＯＮ\u3000Ｒ５ a a"), (std::vector<std::string>{"canon", "r5", "a", "a"}));
    EXPECT_TRUE(PhotoSearch::words(" \t\n").empty());
}

// The text is the file name without its folder, then one line per detail and keyword, all folded.
// A query matches when each of its words lies inside some single line, so an empty query matches
// and "sonyduomo" does not.
TEST(PhotoSearch, TextJoinsFileNameDetailsAndKeywords) {
    PhotoDetails d;
    d.city = "Città";
    d.keywords = {"Duomo", "Piazza"};
    d.make = "SONY";
    const std::string text = PhotoSearch::text("/shoot/DSC_1234.ARW", &d);
    EXPECT_EQ(text, "dsc_1234.arw\ncitta\nsony\nduomo\npiazza");
    const struct {
        const char* query;
        bool matches;
    } cases[] = {
        {"Città Duomo", true}, {"1234", true}, {".arw", true}, {"", true}, {"   ", true},
        {"sony duomo", true},  {"arw citta", true}, {"nikon", false}, {"arw\ncitta", true}, {"sonyduomo", false},
    };
    for (const auto& c : cases) EXPECT_EQ(PhotoSearch::matches(text, PhotoSearch::words(c.query)), c.matches) << c.query;
}

// With no details only the file name is searched, so a second word with nothing to match fails the
// whole query.
TEST(PhotoSearch, WithoutDetailsOnlyTheFileNameCounts) {
    const std::string text = PhotoSearch::text("/shoot/duomo.jpg", nullptr);
    EXPECT_EQ(text, "duomo.jpg");
    EXPECT_TRUE(PhotoSearch::matches(text, PhotoSearch::words("Duomo")));
    EXPECT_FALSE(PhotoSearch::matches(text, PhotoSearch::words("duomo citta")));
    // A word never spans two parts of the text.
    PhotoDetails d;
    d.title = "alpha";
    d.caption = "beta";
    EXPECT_FALSE(PhotoSearch::matches(PhotoSearch::text("/x.jpg", &d), PhotoSearch::words("alphabeta")));
}
