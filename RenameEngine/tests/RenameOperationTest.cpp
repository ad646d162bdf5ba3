// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/RenameOperation.h"

#include <gtest/gtest.h>

using namespace corvane;
using Op = RenameOperation;

namespace {

// Takes text, occurrence, case flag, an order unlike Anchor's own (text, caseSensitive,
// occurrence), so rows can leave the defaults: the first occurrence, case-sensitive.
Anchor anchor(const char* text, Occurrence occurrence = Occurrence::first, bool caseSensitive = true) {
    return Anchor{text, caseSensitive, occurrence};
}

// separators feed the block operations, which split the base at any of these strings. Most rows
// keep the default pair.
struct OperationRow {
    const char* base;
    RenameOperation operation;
    const char* expected;
    std::vector<std::string> separators = {"_", "-"};
};

// Applies each row to its base with the extension "jpg" and checks three things: the new base,
// that the extension is unchanged, and that no issue was raised. Failures are labelled with the
// row index, the case name and the input base.
void expectRows(const std::vector<OperationRow>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const OperationOutcome outcome = row.operation.apply(FileName(row.base, "jpg"), row.separators);
        EXPECT_EQ(outcome.name.base, row.expected) << "row " << i << " (" << row.operation.caseName() << " on " << row.base << ")";
        EXPECT_EQ(outcome.name.ext, "jpg") << "row " << i;
        EXPECT_FALSE(outcome.issue) << "row " << i;
    }
}

}  // namespace

// Insert indices clamp: -3 acts as the start and 99 as the end. An anchor that is not found leaves
// the name as it is. An insert position given Occurrence::all still inserts once, after the first
// "_". Block index -1 counts from the end. DeleteBlock removes the block with one neighbouring
// separator: index 0 drops "a_", index 2 drops "_c". In "_a_b" the empty piece before the leading
// "_" is no block, so index 0 is "a".
TEST(RenameOperation, InsertDeleteReplaceAndMove) {
    // DeleteCharacters removes the range [from, from + count) clipped to the name. {-2, 5} covers
    // -2 to 2, so only "abc" goes. A zero or negative count, or a start past the end, changes
    // nothing, and INT64_MAX does not overflow. DeleteBetween keeps its anchors unless inclusive,
    // and anchors found in reverse order leave the name untouched. Replace does not rescan its
    // output (banana). An empty anchor matches nothing. MoveBlock clamps 99 to the end, and -1
    // leaves the block in place. Separators stay where they are while blocks reorder, so "a-b_c"
    // becomes "c-a_b".
    expectRows({
        {"abcde", Op::Insert{"X", InsertPosition::index(-3)}, "Xabcde"},
        {"abcde", Op::Insert{"X", InsertPosition::index(99)}, "abcdeX"},
        {"abcde", Op::Insert{"X", InsertPosition::index(2)}, "abXcde"},
        {"abcde", Op::Insert{"X", InsertPosition::before(anchor("q"))}, "abcde"},
        {"a_b_c", Op::Insert{"X", InsertPosition::after(anchor("_", Occurrence::all))}, "a_Xb_c"},
        {"a_b_c", Op::Insert{"X", InsertPosition::beforeBlock(BlockRef::index(-1))}, "a_b_Xc"},
        {"a_b_c", Op::Insert{"X", InsertPosition::afterBlock(BlockRef::text("b"))}, "a_bX_c"},
        {"a_b_c", Op::DeleteBlock{BlockRef::index(0)}, "b_c"},
        {"a_b_c", Op::DeleteBlock{BlockRef::index(1)}, "a_c"},
        {"a_b_c", Op::DeleteBlock{BlockRef::index(2)}, "a_b"},
        {"a_b_c", Op::DeleteBlock{BlockRef::index(-1)}, "a_b"},
        {"abc", Op::DeleteBlock{BlockRef::index(0)}, ""},
        {"_a_b", Op::DeleteBlock{BlockRef::index(0)}, "_b"},
        {"abcde", Op::DeleteCharacters{10, 2}, "abcde"},
        {"abcdefgh", Op::DeleteCharacters{-2, 5}, "defgh"},
        {"abcde", Op::DeleteCharacters{1, 0}, "abcde"},
        {"abcde", Op::DeleteCharacters{1, -4}, "abcde"},
        {"abcde", Op::DeleteCharacters{1, INT64_MAX}, "a"},
        {"a[b]c", Op::DeleteBetween{anchor("["), anchor("]"), false}, "a[]c"},
        {"a[b]c", Op::DeleteBetween{anchor("["), anchor("]"), true}, "ac"},
        {"a]b[c", Op::DeleteBetween{anchor("["), anchor("]"), true}, "a]b[c"},
        {"IMG_1234", Op::DeleteBefore{anchor("_"), false}, "_1234"},
        {"IMG_1234", Op::DeleteBefore{anchor("_"), true}, "1234"},
        {"IMG_1234", Op::DeleteAfter{anchor("_"), false}, "IMG_"},
        {"IMG_1234", Op::DeleteAfter{anchor("_"), true}, "IMG"},
        {"a-b-c", Op::Replace{anchor("-"), "_"}, "a_b-c"},
        {"a-b-c", Op::Replace{anchor("-", Occurrence::last), "_"}, "a-b_c"},
        {"a-b-c", Op::Replace{anchor("-", Occurrence::all), "_"}, "a_b_c"},
        {"Img-img", Op::Replace{anchor("IMG", Occurrence::all, false), "x"}, "x-x"},
        {"banana", Op::Replace{anchor("a", Occurrence::all), "aa"}, "baanaanaa"},
        {"a-b", Op::Replace{anchor(""), "x"}, "a-b"},
        {"a-b-c", Op::DeleteText{anchor("-", Occurrence::all)}, "abc"},
        {"IMG_1234", Op::ReplaceBefore{anchor("_"), "DSC"}, "DSC_1234"},
        {"IMG_1234", Op::ReplaceAfter{anchor("_"), "0001"}, "IMG_0001"},
        {"a_b_c", Op::ReplaceBlock{BlockRef::index(1), ""}, "a__c"},
        {"a_b_c", Op::MoveBlock{BlockRef::text("a"), 2}, "b_c_a"},
        {"a_b_c", Op::MoveBlock{BlockRef::text("a"), 99}, "b_c_a"},
        {"a_b_c", Op::MoveBlock{BlockRef::text("a"), -1}, "a_b_c"},
        {"a-b_c", Op::MoveBlock{BlockRef::text("c"), 0}, "c-a_b"},
    });
}

TEST(RenameOperation, CaseCleanUpAndExtension) {
    // Title case raises the first letter after each separator and lowers the rest. Upper case
    // turns ß into SS. Whitespace is trimmed and runs collapse to one space. Invalid characters, a
    // newline among them, become the replacement, or vanish when it is empty. Truncate trims
    // trailing spaces after cutting ("Hello " becomes "Hello") and even when no cut is needed. A
    // negative length gives "". RemoveEmoji keeps the plain digit and the bare U+2764, but drops
    // U+2764 followed by U+FE0F, U+1F600, and the keycap sequence including its digit.
    expectRows({
        {"mY_old-FILE", Op::ChangeCase{CaseStyle::title}, "My_Old-File"},
        {"mY_old-FILE", Op::ChangeCase{CaseStyle::upper}, "MY_OLD-FILE"},
        {"stra\u00dfe", Op::ChangeCase{CaseStyle::upper}, "STRASSE"},  // one letter may become several
        {" two\t   words ", Op::CollapseWhitespace{}, "two words"},
        {"   ", Op::CollapseWhitespace{}, ""},
        {"Caf\u00e9 \u00c5se", Op::RemoveAccents{}, "Cafe Ase"},
        {"a:b/c", Op::RemoveInvalidCharacters{"-"}, "a-b-c"},
        {"a:b/c", Op::RemoveInvalidCharacters{""}, "abc"},
        {"a\nb", Op::RemoveInvalidCharacters{"-"}, "a-b"},
        {"Hello World", Op::Truncate{6}, "Hello"},
        {"end   ", Op::Truncate{100}, "end"},
        {"abc", Op::Truncate{0}, ""},
        {"abc", Op::Truncate{-5}, ""},
        {"a1\u2764b\u2764\ufe0fc\U0001F600d1\ufe0f\u20e3", Op::RemoveEmoji{}, "a1\u2764bcd"},
    });
    // Applies the operation to the base "a" with no separators and returns only the extension.
    const auto ext = [](const char* extension, const RenameOperation& op) {
        return op.apply(FileName("a", extension), {}).name.ext;
    };
    // Title case works on each dot-separated part of the extension.
    EXPECT_EQ(ext("TAR.GZ", Op::ChangeExtensionCase{CaseStyle::title}), "Tar.Gz");
    EXPECT_EQ(ext("jpg", Op::ChangeExtensionCase{CaseStyle::upper}), "JPG");
    EXPECT_EQ(ext("", Op::ChangeExtensionCase{CaseStyle::upper}), "");
    // SetExtension strips leading dots: ".JPG" gives "JPG", "..tar.gz" gives "tar.gz", and a value
    // of dots only gives an empty extension.
    EXPECT_EQ(ext("png", Op::SetExtension{".JPG"}), "JPG");
    EXPECT_EQ(ext("png", Op::SetExtension{"..tar.gz"}), "tar.gz");
    EXPECT_EQ(ext("png", Op::SetExtension{""}), "");
    EXPECT_EQ(ext("png", Op::SetExtension{"..."}), "");
}

TEST(RenameOperation, ResultsAndCarriedTextsAreComposed) {
    FileName decomposed;
    decomposed.base = "cafe\u0301";
    decomposed.ext = "JPE\u0301G";
    const auto result = RenameOperation(Op::Insert{"e\u0301", InsertPosition::end()}).apply(decomposed, {});
    EXPECT_EQ(result.name.base, "caf\u00e9\u00e9");
    EXPECT_EQ(result.name.ext, "JP\u00c9G");
    EXPECT_EQ(RenameOperation(Op::DeleteText{anchor("zz")}).apply(decomposed, {}).name.base, "caf\u00e9");
}

TEST(RenameOperation, RegularExpressionReplace) {
    const auto run = [](const char* base, const char* pattern, const char* replacementTemplate, Occurrence occurrence,
                        bool caseSensitive = true) {
        // Applies one ReplaceRegex to base with the extension "jpg" and no separators, and returns
        // the whole outcome so callers can check the issue too.
        return RenameOperation(Op::ReplaceRegex{pattern, replacementTemplate, occurrence, caseSensitive})
            .apply(FileName(base, "jpg"), {});
    };
    // An unparsable pattern leaves the name unchanged and reports invalidPattern, whatever the
    // occurrence.
    for (const auto occurrence : {Occurrence::first, Occurrence::last, Occurrence::all}) {
        const auto invalid = run("a(b", "(", "x", occurrence);
        EXPECT_EQ(invalid.name.base, "a(b");
        EXPECT_EQ(invalid.issue, OperationIssue::invalidPattern());
    }
    // $1 inserts group 1. first and last pick the first or the last of the two matches, "1" and
    // "22".
    EXPECT_EQ(run("a1b22", "(\\d+)", "n$1", Occurrence::all).name.base, "an1bn22");
    EXPECT_EQ(run("a1b22", "(\\d+)", "n$1", Occurrence::first).name.base, "an1b22");
    EXPECT_EQ(run("a1b22", "(\\d+)", "n$1", Occurrence::last).name.base, "a1bn22");
    EXPECT_EQ(run("IMG_1", "img", "x", Occurrence::all, false).name.base, "x_1");
    const auto untouched = run("IMG_1", "img", "x", Occurrence::all, true);
    EXPECT_EQ(untouched.name.base, "IMG_1");
    EXPECT_FALSE(untouched.issue);
    // In the template, "\\$" yields a literal dollar sign.
    EXPECT_EQ(run("a5", "\\d", "\\$", Occurrence::all).name.base, "a$");
    // x* matches empty at every position, the end included, so "ab" gains three dashes.
    EXPECT_EQ(run("ab", "x*", "-", Occurrence::all).name.base, "-a-b-");
    EXPECT_EQ(run("ab", "(a)(b)", "$2$1$0", Occurrence::all).name.base, "baab");
    // With one group, "$12" reads as $1 followed by a literal 2.
    EXPECT_EQ(run("ab", "(a)", "[$12]", Occurrence::all).name.base, "[a2]b");  // only as many digits as name a group
    // escapedRegexTemplate makes "$1\\" insert literally: no group reference, and the backslash
    // stays.
    EXPECT_EQ(run("ab", "b", escapedRegexTemplate("$1\\").c_str(), Occurrence::all).name.base, "a$1\\");

    // A pattern that backtracks catastrophically gives up within the matcher's bound, and says it is
    // too complex rather than invalid: its syntax is fine.
    const std::string longName = std::string(60, 'a') + "!";
    // Sixty a's then "!" force (a+)+$ to backtrack past the matcher's bound. The name is kept and
    // the issue is raised.
    const auto runaway = RenameOperation(Op::ReplaceRegex{"(a+)+$", "x", Occurrence::all, true}).apply(FileName(longName, ""), {});
    EXPECT_EQ(runaway.name.base, longName);
    ASSERT_TRUE(runaway.issue);
    EXPECT_EQ(runaway.issue->kind, OperationIssue::Kind::invalidPattern);
    // patternTooComplex shares the invalidPattern kind but compares unequal to invalidPattern(),
    // and its message differs, as the following checks show.
    EXPECT_EQ(runaway.issue, OperationIssue::patternTooComplex());
    EXPECT_NE(runaway.issue, OperationIssue::invalidPattern());
    EXPECT_NE(runaway.issue->message().find("too complex"), std::string::npos) << runaway.issue->message();
    const auto invalid = run("a(b", "(", "x", Occurrence::all);
    EXPECT_EQ(invalid.issue->message().find("too complex"), std::string::npos);
    EXPECT_NE(invalid.issue->message().find("not a valid regular expression"), std::string::npos);
    // The same pattern on a short name finishes within the bound.
    EXPECT_EQ(run("aa!", "(a+)+$", "x", Occurrence::all).issue, std::nullopt);
}

TEST(RenameOperation, EqualityHashingAndVersion) {
    // Anchor texts compare after composition, so é and e+U+0301 give equal operations with equal
    // hashes.
    const RenameOperation composed = Op::Replace{anchor("caf\u00e9"), "x"};
    const RenameOperation decomposed = Op::Replace{anchor("cafe\u0301"), "x"};
    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(composed.hash(), decomposed.hash());
    // Different cases never compare equal, even when they would change a name alike; within a case
    // every field counts.
    EXPECT_NE(RenameOperation(Op::Truncate{1}), RenameOperation(Op::DeleteCharacters{1, 0}));
    EXPECT_NE(RenameOperation(Op::Truncate{1}), RenameOperation(Op::Truncate{2}));
    // Variable names in issues compare after composition, while the issue kind still matters.
    EXPECT_EQ(OperationIssue::missingVariable("e\u0301"), OperationIssue::missingVariable("\u00e9"));
    EXPECT_NE(OperationIssue::missingVariable("a"), OperationIssue::unknownVariable("a"));
    // OperationContext compares its separators in order as well as its block references.
    EXPECT_NE(OperationContext({{"_", "-"}, {}}), OperationContext({{"-", "_"}, {}}));
    EXPECT_NE(OperationContext({{"_"}, {BlockRef::index(0)}}), OperationContext({{"_"}, {BlockRef::text("a")}}));
    EXPECT_EQ(RenameEngine::version, "0.1.0");
}
