// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/BlockedName.h"
#include "RenameEngine/TextLocating.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Tokens written as "b:text" or "s:text".
std::vector<std::string> describe(const BlockedName& name) {
    // The prefix lets one string compare both the kind and the text of a token.
    std::vector<std::string> out;
    for (const auto& token : name.tokens)
        out.push_back(std::string(token.kind == NameToken::Kind::block ? "b:" : "s:") + token.text.str());
    return out;
}

}  // namespace

TEST(BlockedName, CuttingNames) {
    const std::vector<std::string> underscore = {"_"};
    // Cases to note: empty separators are ignored, adjacent separators merge into one separator
    // token ("__", "_-"), matching is case-sensitive ("x" does not cut "aXb"), and the longer
    // separator wins where both fit ("_vs_" over "_").
    struct Case {
        const char* name;
        std::vector<std::string> separators;
        std::vector<std::string> tokens;
    } cases[] = {
        {"", underscore, {}},
        {"abc", {}, {"b:abc"}},
        {"abc", {"", ""}, {"b:abc"}},
        {"__", underscore, {"s:__"}},
        {"_a", underscore, {"s:_", "b:a"}},
        {"a_", underscore, {"b:a", "s:_"}},
        {"a__b", underscore, {"b:a", "s:__", "b:b"}},
        {"a_-b", BlockedName::defaultSeparators(), {"b:a", "s:_-", "b:b"}},
        {"aXb", {"x"}, {"b:aXb"}},
        {"cat_vs_dog", {"_", "_vs_"}, {"b:cat", "s:_vs_", "b:dog"}},
        {"cat_vs_dog", underscore, {"b:cat", "s:_", "b:vs", "s:_", "b:dog"}},
        // Separators match whole characters by canonical equivalence: a decomposed é separator cuts
        // a composed one, but a plain e never cuts inside an accented letter.
        {"a\u00e9b", {"e\u0301"}, {"b:a", "s:\u00e9", "b:b"}},
        {"ae\u0301b", {"e"}, {"b:ae\u0301b"}},
    };
    for (const auto& c : cases) {
        const BlockedName blocked(c.name, c.separators);
        EXPECT_EQ(describe(blocked), c.tokens) << c.name;
        // Joining the tokens gives back the name, so cutting never loses or changes a character.
        EXPECT_EQ(blocked.text(), c.name);
    }
    // The order of the separator list does not matter: the longer "_vs_" wins either way.
    EXPECT_EQ(BlockedName("cat_vs_dog", {"_vs_", "_"}), BlockedName("cat_vs_dog", {"_", "_vs_"}));
}

TEST(BlockedName, NumberingBlocks) {
    const BlockedName name("a_b_c", {"_"});
    EXPECT_EQ(name.blocks(), (std::vector<std::string>{"a", "b", "c"}));
    // Block numbers count from 0, or from the end when negative, and map to token indices: blocks
    // a, b, c are tokens 0, 2, 4. So -1 gives 4 and -3 gives 0, while 3 and -4 fall outside the
    // three blocks.
    const std::pair<std::int64_t, std::optional<std::size_t>> cases[] = {
        {0, 0}, {1, 2}, {2, 4}, {-1, 4}, {-3, 0}, {3, std::nullopt}, {-4, std::nullopt}};
    for (const auto& [number, token] : cases) EXPECT_EQ(name.tokenIndexOfBlock(number), token) << number;
    // A name made only of separators has no block 0.
    EXPECT_FALSE(BlockedName("__", {"_"}).tokenIndexOfBlock(0));
}

TEST(TextLocating, FindingTexts) {
    using R = TextLocating::Range;
    // An empty needle finds nothing.
    EXPECT_TRUE(TextLocating::ranges("", true, "abc").empty());
    EXPECT_EQ(TextLocating::ranges("img", false, "IMG_0042"), (std::vector<R>{{0, 3}}));
    EXPECT_TRUE(TextLocating::ranges("img", true, "IMG_0042").empty());
    // Matches do not overlap: "aa" in "aaa" is found once, at the start.
    EXPECT_EQ(TextLocating::ranges("aa", true, "aaa"), (std::vector<R>{{0, 2}}));
    EXPECT_EQ(TextLocating::ranges("aa", false, "aaa"), (std::vector<R>{{0, 2}}));
    for (const bool caseSensitive : {true, false}) {
        EXPECT_TRUE(TextLocating::ranges("\u00e9", caseSensitive, "e").empty());
        EXPECT_TRUE(TextLocating::ranges("\uff21", caseSensitive, "A").empty());  // no width folding
        // Ranges are half-open byte offsets, and the pattern's characters are literal: ". [ * ] \"
        // are not special, so "." finds nothing in "abc".
        EXPECT_EQ(TextLocating::ranges("a.[*]\\", caseSensitive, "xa.[*]\\y a"), (std::vector<R>{{1, 7}}));
        EXPECT_TRUE(TextLocating::ranges(".", caseSensitive, "abc").empty());
    }
    // Canonically equivalent characters match; a plain e is not found inside an accented letter.
    EXPECT_EQ(TextLocating::ranges("e\u0301", true, "caf\u00e9"), (std::vector<R>{{3, 5}}));
    EXPECT_TRUE(TextLocating::ranges("e", true, "cafe\u0301").empty());
}

TEST(TextLocating, AnchorsAndBlocks) {
    using R = TextLocating::Range;
    const auto anchor = [](const char* text, Occurrence occurrence) { return Anchor{text, true, occurrence}; };
    EXPECT_EQ(TextLocating::anchorRanges(anchor("_", Occurrence::first), "a_b_c"), (std::vector<R>{{1, 2}}));
    EXPECT_EQ(TextLocating::anchorRanges(anchor("_", Occurrence::last), "a_b_c"), (std::vector<R>{{3, 4}}));
    EXPECT_EQ(TextLocating::anchorRanges(anchor("_", Occurrence::all), "a_b_c"), (std::vector<R>{{1, 2}, {3, 4}}));
    // For an "all" anchor, anchorRange gives the first range.
    EXPECT_EQ(TextLocating::anchorRange(anchor("_", Occurrence::all), "a_b_c"), (R{1, 2}));
    // The last occurrence of "aa" in "aaa" is its only one, since matches do not overlap.
    EXPECT_EQ(TextLocating::anchorRange(anchor("aa", Occurrence::last), "aaa"), (R{0, 2}));
    EXPECT_FALSE(TextLocating::anchorRange(anchor("", Occurrence::first), "abc"));

    // The tokens are "IMG", "_" and "0042", at indices 0 to 2.
    const auto tokens = BlockedName("IMG_0042", {"_"}).tokens;
    // A text ref names a block only by exact, case-sensitive equality with the whole block, so
    // "004" and "img" miss. A separator's text never names a block. Index -1 is the last of two
    // blocks, and index 2 is beyond them.
    const std::pair<BlockRef, std::optional<std::size_t>> cases[] = {
        {BlockRef::text("0042"), 2},          {BlockRef::text("004"), std::nullopt}, {BlockRef::text("img"), std::nullopt},
        {BlockRef::text("_"), std::nullopt}, {BlockRef::index(-1), 2},             {BlockRef::index(2), std::nullopt},
    };
    for (const auto& [ref, index] : cases) EXPECT_EQ(TextLocating::tokenIndex(ref, tokens), index);
    // Token 2, "0042", covers bytes 4 to 8.
    EXPECT_EQ(TextLocating::tokenRange(2, tokens), (R{4, 8}));
}
