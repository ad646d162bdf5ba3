// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/Rule.h"
#include "RenameEngine/RuleStack.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Camera model and body tag are optional. Absent is not the same as an empty string: an empty
// model text matches only a model that is present and empty.
RenameSubject file(const char* fullName, std::optional<std::string> model = std::nullopt,
                   std::optional<std::string> tag = std::nullopt) {
    RenameSubject s;
    s.name = FileName::fromFullName(fullName);
    s.folder = "/shoot";
    s.cameraModel = std::move(model);
    s.bodyTag = std::move(tag);
    return s;
}

// Anchor used by the nameContains rows: case-sensitive by default, last occurrence.
Anchor anchor(const char* text, bool caseSensitive = true) { return {text, caseSensitive, Occurrence::last}; }

}  // namespace

TEST(RuleCondition, Matches) {
    struct Row {
        const char* what;
        RuleCondition condition;
        RenameSubject subject;
        const char* base;  // the base as earlier rules left it; the subject's own when empty
        bool holds;
    };
    // Kind: an empty set never holds, an unknown extension is other, and .xmp is a sidecar whether
    // its extension is single or double. Extensions: a two-part extension such as CR2.xmp is
    // compared whole, so "xmp" fails and "cr2.XMP" matches. Entries lose leading dots and ignore
    // case. "." or "" matches only a name with no extension, and texts compare by canonical
    // equivalence.
    const Row rows[] = {
        {"kind in set", RuleCondition::kind({FileKind::raw, FileKind::image}), file("IMG_1.CR3"), "", true},
        {"kind not in set", RuleCondition::kind({FileKind::image}), file("IMG_1.CR3"), "", false},
        {"empty kind set", RuleCondition::kind({}), file("IMG_1.jpg"), "", false},
        {"kind of unknown extension", RuleCondition::kind({FileKind::other}), file("notes.txt"), "", true},
        {"sidecar kind of a double extension", RuleCondition::kind({FileKind::sidecar}), file("IMG_1.CR2.xmp"), "", true},
        {"sidecar kind of a plain one", RuleCondition::kind({FileKind::sidecar}), file("IMG_1.xmp"), "", true},
        {"the two-part extension is compared whole", RuleCondition::fileExtension({"xmp"}), file("IMG_1.CR2.xmp"), "", false},
        {"two-part extension entry", RuleCondition::fileExtension({"cr2.XMP"}), file("IMG_1.CR2.xmp"), "", true},
        {"leading dots and capitals", RuleCondition::fileExtension({"..JPG"}), file("IMG_1.jpg"), "", true},
        {"file's extension in capitals", RuleCondition::fileExtension({"jpg"}), file("IMG_1.JpG"), "", true},
        {"second entry", RuleCondition::fileExtension({"png", ".cr3"}), file("IMG_1.CR3"), "", true},
        {"no entry", RuleCondition::fileExtension({"png", "tif"}), file("IMG_1.CR3"), "", false},
        {"empty list", RuleCondition::fileExtension({}), file("README"), "", false},
        {"a dot for no extension", RuleCondition::fileExtension({"."}), file("README"), "", true},
        {"empty text for no extension", RuleCondition::fileExtension({""}), file("README"), "", true},
        {"a dot against an extension", RuleCondition::fileExtension({"."}), file("IMG_1.jpg"), "", false},
        {"canonically equal extensions", RuleCondition::fileExtension({"caf\u00e9"}), file("x.CAFE\u0301"), "", true},
        {"model ignoring case", RuleCondition::cameraModel("canon eos r5"), file("a.jpg", "Canon EOS R5"), "", true},
        {"model with a trailing space", RuleCondition::cameraModel("canon eos r5 "), file("a.jpg", "Canon EOS R5"), "", false},
        {"no model", RuleCondition::cameraModel(""), file("a.jpg"), "", false},
        {"empty model equals empty text", RuleCondition::cameraModel(""), file("a.jpg", ""), "", true},
        {"model with accents", RuleCondition::cameraModel("\u00c9OS"), file("a.jpg", "e\u0301os"), "", true},
        {"accents still count", RuleCondition::cameraModel("EOS"), file("a.jpg", "\u00e9os"), "", false},
        {"tag ignoring case", RuleCondition::bodyTag("a"), file("a.jpg", "X", "A"), "", true},
        {"other tag", RuleCondition::bodyTag("B"), file("a.jpg", "X", "A"), "", false},
        {"no tag", RuleCondition::bodyTag("A"), file("a.jpg", "A"), "", false},
        {"name contains", RuleCondition::nameContains(anchor("_00")), file("IMG_0042.jpg"), "", true},
        {"name contains with case", RuleCondition::nameContains(anchor("img")), file("IMG_0042.jpg"), "", false},
        {"name contains ignoring case", RuleCondition::nameContains(anchor("img", false)), file("IMG_0042.jpg"), "", true},
        {"empty text never holds", RuleCondition::nameContains(anchor("")), file("IMG.jpg"), "", false},
        {"extension is never searched", RuleCondition::nameContains(anchor("jpg")), file("IMG.jpg"), "", false},
        {"current base, not the file's own", RuleCondition::nameContains(anchor("IMG")), file("IMG_1.jpg"), "1", false},
        {"current base gained the text", RuleCondition::nameContains(anchor("Ana")), file("IMG_1.jpg"), "Ana_1", true},
    };
    // Model and tag ignore case but not trailing spaces or accents, and an absent value never
    // matches. nameContains searches only the current base passed in, never the extension; an
    // empty text never holds.
    for (const auto& row : rows) {
        // An empty row base (first character null) falls back to the subject's own base. Base "1"
        // shows that text present in the file's original name no longer matches.
        const std::string base = *row.base ? row.base : row.subject.name.base;
        EXPECT_EQ(row.condition.matches(row.subject, base), row.holds) << row.what;
    }
}

// A rule with no conditions applies to any file, even one without an extension. Adding conditions
// requires all of them, and a disabled rule never applies.
TEST(RuleCondition, RuleAppliesWhenEnabledAndEveryConditionHolds) {
    const RenameSubject raw = file("IMG_1.CR3", "R5");
    Rule rule{Uuid::random(), RuleAction::protect(BlockRef::index(0)), {}, true};
    EXPECT_TRUE(rule.appliesTo(raw, "IMG_1"));
    EXPECT_TRUE(rule.appliesTo(file("x"), "x"));
    rule.conditions = {RuleCondition::kind({FileKind::raw}), RuleCondition::cameraModel("r5")};
    EXPECT_TRUE(rule.appliesTo(raw, "IMG_1"));
    rule.conditions.push_back(RuleCondition::nameContains(anchor("IMG")));
    // nameContains is tested against the base passed in, "renamed_1", not the subject's original
    // IMG_1.
    EXPECT_FALSE(rule.appliesTo(raw, "renamed_1"));
    rule.conditions.pop_back();
    rule.isEnabled = false;
    EXPECT_FALSE(rule.appliesTo(raw, "IMG_1"));
}

TEST(RuleCondition, EqualityAndHashing) {
    // Equal sets whatever the order they were built in; texts by canonical equivalence.
    const auto a = RuleCondition::kind({FileKind::raw, FileKind::video});
    const auto b = RuleCondition::kind({FileKind::video, FileKind::raw});
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    const auto composed = RuleCondition::cameraModel("\u00e9");
    const auto decomposed = RuleCondition::cameraModel("e\u0301");
    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(composed.hash(), decomposed.hash());
    // The kind of condition is part of equality. Equality also compares model text with case, even
    // though matching ignores case, and extension lists compare in order, unlike kind sets.
    EXPECT_NE(RuleCondition::cameraModel("A"), RuleCondition::bodyTag("A"));
    EXPECT_NE(RuleCondition::cameraModel("A"), RuleCondition::cameraModel("a"));
    EXPECT_NE(RuleCondition::fileExtension({"a", "b"}), RuleCondition::fileExtension({"b", "a"}));

    const Uuid id = Uuid::random();
    // Rule equality covers the enabled flag and the id as well as the action and conditions.
    const Rule rule{id, RuleAction::protect(BlockRef::index(1)), {a}, true};
    Rule other = rule;
    EXPECT_EQ(rule, other);
    EXPECT_EQ(rule.hash(), other.hash());
    other.isEnabled = false;
    EXPECT_NE(rule, other);
    other = rule;
    other.id = Uuid::random();
    EXPECT_NE(rule, other);
    // Two issues on the same rule still differ by issue kind.
    EXPECT_NE(RuleIssue({id, OperationIssue::counterOverflow()}), RuleIssue({id, OperationIssue::protectedBlock()}));

    // Stacks compare their separators as texts, in order.
    const RuleStack composedStack{{"\u00e9", "_"}, {rule}};
    const RuleStack decomposedStack{{"e\u0301", "_"}, {rule}};
    EXPECT_EQ(composedStack, decomposedStack);
    EXPECT_EQ(composedStack.hash(), decomposedStack.hash());
    EXPECT_NE(composedStack, (RuleStack{{"_", "\u00e9"}, {rule}}));
    // A stack's rules take part in its equality along with its separators.
    EXPECT_NE(composedStack, (RuleStack{{"\u00e9", "_"}, {}}));
}

// Parsing accepts lowercase hex, while text() writes uppercase; the round trip gives back an equal
// id.
TEST(Uuid, TextForm) {
    const auto id = Uuid::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    ASSERT_TRUE(id);
    EXPECT_EQ(id->text(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(Uuid::parse(id->text()), id);
    // Rejected: empty text, no hyphens, too short, braces, a non-hex digit, a misplaced hyphen and
    // a leading space.
    for (const char* bad : {"", "E621E1F8C36C495A93FC0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5", "{E621E1F8-C36C-495A-93FC-0C247A3E6E5}",
                            "E621E1F8-C36C-495A-93FC-0C247A3E6E5G", "E621E1F-8C36C-495A-93FC-0C247A3E6E5F", " E621E1F8-C36C-495A-93FC-0C247A3E6E5F"})
        EXPECT_FALSE(Uuid::parse(bad)) << bad;
    const Uuid fresh = Uuid::random();
    EXPECT_NE(fresh, Uuid::random());
    // Random ids carry the version-4 marker in the high nibble of byte 6.
    EXPECT_EQ(fresh.bytes[6] >> 4, 4);  // version 4
}
