// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Unicode.h"

#include <gtest/gtest.h>

using namespace corvane::platform;

TEST(UnicodeText, TrimmingWhiteSpaceAndBlanks) {
    EXPECT_EQ(Unicode::trimWhitespace(" \t\n Canon \r\n\u00a0"), "Canon");
    EXPECT_EQ(Unicode::trimWhitespace("\u3000x y\u2028"), "x y");
    // Text made only of white space trims to an empty string.
    EXPECT_EQ(Unicode::trimWhitespace(" \n "), "");
    EXPECT_EQ(Unicode::trimWhitespace("plain"), "plain");
    EXPECT_EQ(Unicode::trimWhitespace("\xff abc"), "\xff abc");  // malformed bytes count as content
}

TEST(UnicodeText, SplittingNumbersAndCharacters) {
    // Runs of white space, including the no-break space, separate words and leave no empty pieces.
    EXPECT_EQ(Unicode::splitWhitespace("  a\tb\u00a0c\nd  "), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A paragraph separator between spaces leaves no words at all.
    EXPECT_TRUE(Unicode::splitWhitespace(" \u2029 ").empty());
    EXPECT_TRUE(Unicode::isNumeric("0123"));
    EXPECT_TRUE(Unicode::isNumeric("\u0663\u00bd"));  // an Arabic-Indic three and a half
    // A trailing space makes the whole string non-numeric.
    EXPECT_FALSE(Unicode::isNumeric("12 "));
    // The empty string is not numeric.
    EXPECT_FALSE(Unicode::isNumeric(""));
    EXPECT_EQ(Unicode::foldCaseAndDiacritics("Ça VA Ｘ"), "ca va ｘ");  // width is kept
    // uppercase maps accented letters too and leaves digits alone.
    EXPECT_EQ(Unicode::uppercase("cr3 è"), "CR3 È");
}
