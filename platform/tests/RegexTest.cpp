// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Regex.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

using namespace corvane::platform;

// Match offsets are byte indices into the UTF-8 string, so they can be passed straight to substr
// on the same text.
TEST(Regex, ByteOffsetsOverUtf8Text) {
    // Two-, three- and four-byte characters before the match: offsets count bytes, not UTF-16 units.
    const std::string text = "é€😀 <b>città</b>";
    const auto match = Regex("<b>([^<]*)</b>").search(text);
    ASSERT_TRUE(match);
    // The match starts at byte 10: é takes 2 bytes, € 3, 😀 4 and the space 1. Counting UTF-16
    // units would give 5 instead.
    EXPECT_EQ(match->whole.begin, text.find("<b>"));
    // end is one past the last matched byte, and à inside città takes two of those bytes.
    EXPECT_EQ(match->whole.end, text.size());
    EXPECT_EQ(match->group(text, 1), "città");
    // Group 0 is the whole match, the same span as whole.
    EXPECT_EQ(match->group(text, 0), "<b>città</b>");
}

TEST(Regex, LookBehindLazyQuantifiersAndUnicodeSpace) {
    const std::string text = "x:a=1 \u00A0x:a=2 <bag>one</bag><bag>two</bag>";
    // The first x:a follows nothing; the second a no-break space, which is white space too.
    const auto all = Regex(R"((?<=\s)x:a=(\d))").searchAll(text);
    // The character just before the second x:a is the no-break space, not the ASCII space, so this
    // single match needs \s to cover U+00A0.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].group(text, 1), "2");

    const auto lazy = Regex(R"((?<=<bag>)[\s\S]*?(?=</bag>))").searchAll(text);
    // A greedy [\s\S]* would run from the first <bag> to the last </bag> and give the single match
    // one</bag><bag>two. The lazy form stops at each closing tag.
    ASSERT_EQ(lazy.size(), 2u);
    EXPECT_EQ(text.substr(lazy[0].whole.begin, lazy[0].whole.size()), "one");
}

TEST(Regex, BoundsAndAbsentGroups) {
    const std::string text = "ab <c> cd";
    // text is 9 bytes long and cd spans 7 to 9, so an end bound of 8 cuts it off.
    EXPECT_FALSE(Regex("cd").search(text, 0, 8).has_value());
    EXPECT_FALSE(Regex("<c>(?= cd)").search(text, 0, 7).has_value());  // look-ahead stops at the end bound
    // With the end at 9, the look-ahead can see the space and cd that follow <c>, which ends at 6.
    EXPECT_TRUE(Regex("<c>(?= cd)").search(text, 0, 9).has_value());
    const auto later = Regex("[a-z]").search(text, 2);
    ASSERT_TRUE(later);
    // From start 2, the first letter is the c inside <c> at 4; a and b lie before the start and
    // are skipped.
    EXPECT_EQ(later->whole.begin, 4u);
    const auto either = Regex("(a)|(c)").search(text, 4);
    ASSERT_TRUE(either);
    // groups[0] is the first capture group, which took no part in matching c. group() turns an
    // absent group into an empty string rather than failing.
    EXPECT_FALSE(either->groups[0].has_value());
    EXPECT_EQ(either->group(text, 1), "");
    EXPECT_EQ(either->group(text, 2), "c");
    // A start past the end of the 9-byte text gives no match rather than an error.
    EXPECT_FALSE(Regex("x").search(text, 20).has_value());
}

TEST(Regex, InvalidPatternsMatchNothingAndEscapeQuotesEverything) {
    const Regex broken("(unclosed");
    EXPECT_FALSE(broken.valid());
    EXPECT_FALSE(broken.search("(unclosed").has_value());
    const std::string literal = R"(a.b*c+d?(e)[f]{2}^$|\/#-&~ g)";
    const Regex escaped(Regex::escape(literal));
    ASSERT_TRUE(escaped.valid());
    const std::string text = "xx" + literal + "yy";
    const auto match = escaped.search(text);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->whole.begin, 2u);
    EXPECT_EQ(match->whole.size(), literal.size());
    // Left unescaped, the dot would match this X; escaped, only a literal dot does.
    EXPECT_FALSE(escaped.search("aXb*c").has_value());
}

TEST(Regex, CachedPatternsCompileOnce) {
    const Regex& first = Regex::cached("a+b");
    // The cache is keyed by pattern text: a string built at run time with the same text returns
    // the same object.
    EXPECT_EQ(&first, &Regex::cached(std::string("a+") + "b"));
    EXPECT_NE(&first, &Regex::cached("a+c"));
    EXPECT_TRUE(first.search("xaab").has_value());
    // A pattern that fails to compile is cached as well, and it reports itself invalid.
    EXPECT_FALSE(Regex::cached("(").valid());
}

TEST(Unicode, CharacterPropertiesAndTrimming) {
    EXPECT_TRUE(Unicode::isValidUtf8("città €"));
    EXPECT_FALSE(Unicode::isValidUtf8("a\xC3"));
    EXPECT_FALSE(Unicode::isValidUtf8("\xED\xA0\x80"));  // an encoded surrogate
    // The stray 0xFF becomes U+FFFD in place, and decoding carries on with é.
    EXPECT_EQ(Unicode::scalars("a\xFF" "é"), (std::u32string{U'a', U'\uFFFD', U'é'}));
    EXPECT_EQ(Unicode::utf8(U"a😀é"), "a😀é");
    // e plus its accent, x, é and the emoji make 4 characters out of 5 scalars.
    EXPECT_EQ(Unicode::characters("e\xCC\x81xé😀").size(), 4u);  // e + combining acute is one character

    EXPECT_EQ(Unicode::trimBlanks(" \t\u3000Rossa\t "), "Rossa");
    EXPECT_EQ(Unicode::trimBlanks("Red\n"), "Red\n");  // line breaks are not blanks
    // U+2028 counts as white space, but a newline is not a blank, which is why trimBlanks left
    // Red\n whole.
    EXPECT_TRUE(Unicode::isWhiteSpace(U'\u2028'));
    EXPECT_FALSE(Unicode::isBlank(U'\n'));
    EXPECT_TRUE(Unicode::isLetterOrNumber(U'Ω'));
    // Arabic-Indic digits count as numbers too, not only ASCII ones.
    EXPECT_TRUE(Unicode::isLetterOrNumber(U'٣'));
    EXPECT_FALSE(Unicode::isLetterOrNumber(U'-'));
}
