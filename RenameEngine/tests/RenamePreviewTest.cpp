// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/RenamePreview.h"

#include "RenameTestSubjects.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace corvane;
using Op = RenameOperation;
using E = NameError;
using W = PreviewWarning;

namespace corvane {
// GoogleTest finds PrintTo through argument-dependent lookup, so these overloads must be declared
// in namespace corvane for a failed EXPECT_EQ to print readable values instead of raw bytes.
void PrintTo(const NameError& error, std::ostream* out);  // NameCheckTest.cpp
void PrintTo(const PreviewWarning& warning, std::ostream* out);  // RenamePreviewStepsTest.cpp
// Prints a trace step as its rule's text ID, the full name after that rule, and its changed flag,
// so a mismatching trace shows which step differs.
void PrintTo(const RuleStep& step, std::ostream* out) {
    *out << "{" << step.ruleID.text() << ", " << step.name.fullName() << ", " << step.changed << "}";
}
}  // namespace corvane

namespace {

// Folder that listAll puts the extra listed names in. It is the same as the default folder of
// renametest::subject, so those names sit beside the batch files.
const std::string dcimFolder = "/card/DCIM";

// Builds a UUID whose last group is n padded to twelve digits; for example, id(7) gives
// 00000000-0000-0000-0000-000000000007. The parse result is dereferenced unchecked, so n must be
// non-negative and fit twelve digits. Tests call id(n) again to name the rule keyed in
// changedFiles.
Uuid id(int n) {
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-0000-0000-%012d", n);
    return *Uuid::parse(text);
}

// Builds an enabled rule (the trailing true) with the id id(n), running one operation when all its
// conditions hold.
Rule rule(int n, RenameOperation operation, std::vector<RuleCondition> conditions = {}) {
    return Rule{id(n), RuleAction::operation(std::move(operation)), std::move(conditions), true};
}

// Case-sensitive replacement of the first occurrence of `what` with `with`.
Op replace(std::string what, std::string with) { return Op::Replace{Anchor{what, true, Occurrence::first}, with}; }

using renametest::subject;
using renametest::twinsOn;

// Holds every input that RenamePreview::build and trace take, so a test sets only what it needs.
// Contents start empty, so every folder is unlisted until listAll runs; twins are on and items
// keep their given order unless changed.
struct Batch {
    std::vector<RenameSubject> subjects;
    RuleStack stack;
    FolderContents contents;
    TwinOptions twins = twinsOn();
    BatchOrder order = BatchOrder::asGiven;

    // Every subject listed in its folder, plus `others`.
    void listAll(std::vector<std::string> others = {}) {
        // Each subject's full name goes under its own folder, so the batch files count as present
        // in the listing.
        for (const auto& s : subjects) contents[s.folder].push_back(s.name.fullName());
        for (auto& other : others) contents[dcimFolder].push_back(std::move(other));
    }
    // Passes a default calendar and an empty string for the remaining argument. The duplicate
    // policy defaults to marking errors.
    RenamePreview build(DuplicatePolicy policy = DuplicatePolicy::markError) const {
        return RenamePreview::build(subjects, stack, contents, twins, order, RenameCalendar{}, "", policy);
    }
    // Takes the same inputs as build, so a trace and the built preview describe the same run; it
    // has no duplicate policy argument.
    std::vector<RuleStep> trace(std::size_t index) const {
        return RenamePreview::trace(index, subjects, stack, contents, twins, order, RenameCalendar{}, "");
    }
};

// New full names in item order, which stays the order the subjects were given even when
// BatchOrder::name is set.
std::vector<std::string> newNames(const RenamePreview& preview) {
    std::vector<std::string> names;
    for (const auto& item : preview.items) names.push_back(item.newName.fullName());
    return names;
}

}  // namespace

// With no subjects, nothing can be applied, even though a rule exists.
TEST(RenamePreview, AnEmptyBatchPlansNothing) {
    Batch batch;
    batch.stack.rules = {rule(1, replace("IMG", "Wed"))};
    const RenamePreview preview = batch.build();
    EXPECT_TRUE(preview.items.empty());
    EXPECT_TRUE(preview.changedFiles.empty());
    EXPECT_EQ(preview.renameCount(), 0u);
    EXPECT_FALSE(preview.canApply());
}

// The three IMG_1 files are twins and the CR2 is their primary, so the JPEG and the sidecar take
// its new base. IMG_2.JPG has no twin, so it is its own primary, and only the extension rule
// touches it: IMG_2.jpeg.
TEST(RenamePreview, TwinsFollowTheirPrimary) {
    Batch batch;
    batch.subjects = {subject("IMG_1.JPG"), subject("IMG_1.CR2"), subject("IMG_1.CR2.xmp"), subject("IMG_2.JPG")};
    batch.listAll();
    // The first rule only matches RAW files, so only the primary's own run changes its base; the
    // second changes only the JPEGs' extension, in their own runs.
    batch.stack.rules = {
        rule(1, replace("IMG", "Wed"), {RuleCondition::kind({FileKind::raw})}),
        rule(2, Op::SetExtension{"jpeg"}, {RuleCondition::fileExtension({"jpg"})}),
    };
    const RenamePreview preview = batch.build();
    EXPECT_EQ(newNames(preview), (std::vector<std::string>{"Wed_1.jpeg", "Wed_1.CR2", "Wed_1.CR2.xmp", "IMG_2.jpeg"}));
    // A follower records the index of its primary; a primary has no primaryIndex.
    EXPECT_EQ(preview.items[0].primaryIndex, 1u);
    EXPECT_EQ(preview.items[1].primaryIndex, std::nullopt);
    EXPECT_EQ(preview.items[2].primaryIndex, 1u);
    EXPECT_EQ(preview.items[3].primaryIndex, std::nullopt);
    // The base rule counts for the whole group, the extension rule for each JPEG.
    EXPECT_EQ(preview.changedFiles, (std::map<Uuid, std::size_t>{{id(1), 3}, {id(2), 2}}));
    for (const auto& item : preview.items) EXPECT_EQ(item.status(), PreviewStatus::ok) << item.newName.fullName();
    EXPECT_TRUE(preview.canApply());
    // All four items change their name, so all four count as renames.
    EXPECT_EQ(preview.renameCount(), 4u);
}

// The pattern "(" cannot compile, so rule 7 raises an issue on every run. It is reported only on
// the two primaries, IMG_1.CR2 and the twinless IMG_2.CR2.
TEST(RenamePreview, RuleIssuesWarnOnPrimariesOnly) {
    Batch batch;
    batch.subjects = {subject("IMG_1.CR2"), subject("IMG_1.JPG"), subject("IMG_2.CR2")};
    batch.listAll();
    batch.stack.rules = {rule(7, Op::ReplaceRegex{"(", "x", Occurrence::all, true})};
    const RenamePreview preview = batch.build();
    const W issue = W::ruleIssue({id(7), OperationIssue::invalidPattern()});
    EXPECT_EQ(preview.items[0].warnings, std::vector<W>{issue});
    EXPECT_TRUE(preview.items[1].warnings.empty());  // the follower's own issues are dropped
    EXPECT_EQ(preview.items[2].warnings, std::vector<W>{issue});
    EXPECT_EQ(preview.items[0].status(), PreviewStatus::warning);
    // With no warning and no change, the follower is unchanged, while its primary's warning
    // outranks unchanged.
    EXPECT_EQ(preview.items[1].status(), PreviewStatus::unchanged);
    // No item has an error, but an apply with zero renames is refused.
    EXPECT_FALSE(preview.canApply());  // nothing is renamed
}

// A file whose name is no valid UTF-8 is never renamed to a name built from replacement characters:
// it keeps its exact bytes, the name check reports it, and it blocks the batch until it leaves.
TEST(RenamePreview, NamesThatAreNotUtf8KeepTheirBytesAndBlockTheBatch) {
    // Item 0 is valid. The other four contain bytes that are not valid UTF-8. Items 2 and 3 share
    // a base and are twins; item 4 differs from item 2 only in its first byte.
    Batch batch;
    batch.subjects = {subject("IMG_1.JPG"), subject("caf\xe9.JPG"), subject("\xff_2.CR3"), subject("\xff_2.JPG"),
                      subject("\xfe_2.CR3")};
    batch.listAll();
    // Rule 1 would prefix every name; rule 2 has an invalid pattern, so it only raises an issue.
    batch.stack.rules = {rule(1, Op::Insert{"Trip_", InsertPosition::start()}),
                         rule(2, Op::ReplaceRegex{"(", "x", Occurrence::all, true})};
    // The addSuffix policy is used, yet the badly encoded names get no number: numbering does not
    // clear an encoding error.
    const RenamePreview preview = batch.build(DuplicatePolicy::addSuffix);
    EXPECT_EQ(newNames(preview),
              (std::vector<std::string>{"Trip_IMG_1.JPG", "caf\xe9.JPG", "\xff_2.CR3", "\xff_2.JPG", "\xfe_2.CR3"}));
    EXPECT_EQ(preview.items[0].status(), PreviewStatus::warning);  // the bad pattern, on the file renamed
    for (std::size_t i = 1; i < preview.items.size(); ++i) {
        const auto& item = preview.items[i];
        // Only the encoding: no rule issue for a name no rule touched, and two names that differ in
        // their bad bytes are no duplicates.
        EXPECT_EQ(item.errors, std::vector<E>{E::invalidEncoding()}) << i;
        EXPECT_TRUE(item.warnings.empty()) << i;
        EXPECT_FALSE(item.changesName()) << i;
        EXPECT_EQ(item.status(), PreviewStatus::error) << i;
        // No rule ran for a name that keeps its bytes, so its trace has no steps.
        EXPECT_TRUE(batch.trace(i).empty()) << i;
    }
    EXPECT_EQ(preview.items[3].primaryIndex, 2u);  // still twins of each other
    // Only the prefix rule changed a file, and only item 0; rule 2 is absent because it changed
    // nothing.
    EXPECT_EQ(preview.changedFiles, (std::map<Uuid, std::size_t>{{id(1), 1}}));
    EXPECT_EQ(preview.renameCount(), 1u);
    EXPECT_FALSE(preview.canApply());
    // Item 0's trace has one step for each rule in the stack.
    EXPECT_EQ(batch.trace(0).size(), 2u);
}

// Table-driven: each case sets the batch, rules, extra listed names and policy, then checks every
// new name and every item's errors.
TEST(RenamePreview, Collisions) {
    struct Case {
        const char* description;
        std::vector<RenameSubject> subjects;
        std::vector<Rule> rules;
        // The listing compares names ignoring letter case, as the TRIP.JPG cases show.
        std::vector<std::string> others;  // listed names outside the batch
        DuplicatePolicy policy;
        // Under addSuffix the number goes before the extension as -2, and the earlier file in
        // batch order keeps the plain name.
        std::vector<std::string> names;
        // One error list per item, in item order; an empty list means no error. In the swap cases
        // a→b and b→a raise no error even though both old names are listed, because those names
        // belong to files in the batch. In the twin case both twins always take the same base, so
        // numbering finds no free name and duplicateInBatch stays on both.
        std::vector<std::vector<NameError>> errors;
    } cases[] = {
        {"case-only duplicates are errors",
         {subject("a.jpg"), subject("b.JPG")},
         {rule(1, replace("a", "Trip")), rule(2, replace("b", "trip"))},
         {},
         DuplicatePolicy::markError,
         {"Trip.jpg", "trip.JPG"},
         {{E::duplicateInBatch()}, {E::duplicateInBatch()}}},
        {"case-only duplicates are numbered in batch order",
         {subject("a.jpg"), subject("b.JPG")},
         {rule(1, replace("a", "Trip")), rule(2, replace("b", "trip"))},
         {},
         DuplicatePolicy::addSuffix,
         {"Trip.jpg", "trip-2.JPG"},
         {{}, {}}},
        {"a listed file up to case",
         {subject("a.jpg")},
         {rule(1, replace("a", "Trip"))},
         {"TRIP.JPG"},
         DuplicatePolicy::markError,
         {"Trip.jpg"},
         {{E::existingFile("TRIP.JPG")}}},
        {"a listed file is avoided by a number",
         {subject("a.jpg")},
         {rule(1, replace("a", "Trip"))},
         {"TRIP.JPG"},
         DuplicatePolicy::addSuffix,
         {"Trip-2.jpg"},
         {{}}},
        {"swapped names, marking",
         {subject("a.jpg"), subject("b.jpg")},
         {rule(1, replace("a", "c")), rule(2, replace("b", "a")), rule(3, replace("c", "b"))},
         {},
         DuplicatePolicy::markError,
         {"b.jpg", "a.jpg"},
         {{}, {}}},
        {"swapped names, numbering",
         {subject("a.jpg"), subject("b.jpg")},
         {rule(1, replace("a", "c")), rule(2, replace("b", "a")), rule(3, replace("c", "b"))},
         {},
         DuplicatePolicy::addSuffix,
         {"b.jpg", "a.jpg"},
         {{}, {}}},
        {"twins with extensions differing in case collide with themselves",
         {subject("a.JPG"), subject("a.jpg")},
         {rule(1, replace("a", "b"))},
         {},
         DuplicatePolicy::addSuffix,
         {"b-10001.JPG", "b-10001.jpg"},
         {{E::duplicateInBatch()}, {E::duplicateInBatch()}}},
    };
    // Each case starts from a fresh Batch. listAll lists the subjects and the case's extra names
    // in /card/DCIM.
    for (const auto& c : cases) {
        Batch batch;
        batch.subjects = c.subjects;
        batch.stack.rules = c.rules;
        batch.listAll(c.others);
        const RenamePreview preview = batch.build(c.policy);
        EXPECT_EQ(newNames(preview), c.names) << c.description;
        // Indexes c.errors by item, so each case must give one error list per subject.
        for (std::size_t i = 0; i < preview.items.size(); ++i)
            EXPECT_EQ(preview.items[i].errors, c.errors[i]) << c.description << ", item " << i;
    }
}

// The first build runs before listAll, so contents is empty and every folder is unlisted.
TEST(RenamePreview, WarningsForUnlistedFoldersAndTwinsLeftBehind) {
    Batch batch;
    batch.subjects = {subject("IMG_1.CR2"), subject("IMG_2.CR2"), subject("keep.jpg")};
    batch.stack.rules = {rule(1, replace("IMG", "Wed"))};
    const RenamePreview unlisted = batch.build();
    EXPECT_EQ(unlisted.items[0].warnings, std::vector<W>{W::folderNotListed()});
    EXPECT_EQ(unlisted.items[1].warnings, std::vector<W>{W::folderNotListed()});
    // folderNotListed goes only to files being renamed. As a warning it does not block, so the
    // batch can still be applied.
    EXPECT_TRUE(unlisted.items[2].warnings.empty());  // unchanged files get none
    EXPECT_TRUE(unlisted.canApply());

    // listAll now also adds the subjects. The two extra IMG_1 names are twins of IMG_1.CR2 that
    // are not in the batch. Wed_2.CR2 is exactly the name that IMG_2.CR2 would take.
    batch.listAll({"IMG_1.CR2.xmp", "IMG_1.JPG", "Wed_2.CR2"});
    const RenamePreview listed = batch.build();
    // The warning names the twins that would keep the old base.
    EXPECT_EQ(listed.items[0].warnings, std::vector<W>{W::incompleteTwins({"IMG_1.CR2.xmp", "IMG_1.JPG"})});
    EXPECT_EQ(listed.items[1].errors, std::vector<E>{E::existingFile("Wed_2.CR2")});
    EXPECT_EQ(listed.items[1].status(), PreviewStatus::error);
    EXPECT_EQ(listed.items[2].status(), PreviewStatus::unchanged);
    // One item's error blocks the whole batch.
    EXPECT_FALSE(listed.canApply());
}

// With BatchOrder::name the counter numbers primaries by name: IMG_2 gets 01, IMG_9 02 and IMG_10
// 03. Digit runs therefore compare by value here, not character by character. Padding 2 and a
// start position give the "01" prefix.
TEST(RenamePreview, PrimariesRunInBatchOrder) {
    Batch batch;
    // Given out of order; a counter numbers them by name, the JPEG twin following its RAW.
    batch.subjects = {subject("IMG_10.CR3"), subject("IMG_2.JPG"), subject("IMG_2.CR3"), subject("IMG_9.CR3")};
    batch.listAll();
    Counter counter;
    counter.padding = 2;
    counter.position = InsertPosition::start();
    batch.stack.rules = {Rule{id(1), RuleAction::counter(counter), {}, true}};
    batch.order = BatchOrder::name;
    const RenamePreview preview = batch.build();
    // The follower's own run gives it a number too, but only its extension is kept.
    EXPECT_EQ(newNames(preview), (std::vector<std::string>{"03IMG_10.CR3", "01IMG_2.JPG", "01IMG_2.CR3", "02IMG_9.CR3"}));
    // All four files count for the counter rule, the follower included.
    EXPECT_EQ(preview.changedFiles.at(id(1)), 4u);
}

// Rule 3 is disabled (its last field is false). Its step still appears in the trace, with changed
// false, even though "Wed" is in the name.
TEST(RenamePreview, TraceOfAPrimaryAndOfAFollower) {
    Batch batch;
    batch.subjects = {subject("IMG_1.JPG"), subject("IMG_1.CR2")};
    batch.listAll();
    batch.stack.rules = {
        rule(1, replace("IMG", "Wed"), {RuleCondition::kind({FileKind::raw})}),
        rule(2, Op::SetExtension{"jpeg"}, {RuleCondition::fileExtension({"jpg"})}),
        Rule{id(3), RuleAction::operation(replace("Wed", "X")), {}, false},
    };
    const std::vector<RuleStep> primary = {
        {id(1), FileName("Wed_1", "CR2"), true},
        {id(2), FileName("Wed_1", "CR2"), false},
        {id(3), FileName("Wed_1", "CR2"), false},
    };
    // Each step holds the name after that rule. Rule 2's condition fails on the CR2, so the name
    // stays Wed_1.CR2.
    EXPECT_EQ(batch.trace(1), primary);
    // The follower shows the primary's base with its own extension; a rule counts as changing it
    // when it changed the primary or the follower's own extension.
    const std::vector<RuleStep> follower = {
        {id(1), FileName("Wed_1", "JPG"), true},
        {id(2), FileName("Wed_1", "jpeg"), true},
        {id(3), FileName("Wed_1", "jpeg"), false},
    };
    EXPECT_EQ(batch.trace(0), follower);
    // Index 2 is past the two subjects, so the trace is empty.
    EXPECT_TRUE(batch.trace(2).empty());
    // The follower's last trace step agrees with the name that build plans.
    EXPECT_EQ(batch.build().items[0].newName, FileName("Wed_1", "jpeg"));
}

// The default counter appends its number to the base with no padding. Name order puts a.jpg first,
// so it gets 1 and b.jpg gets 2.
TEST(RenamePreview, TraceFollowsTheBatchOrderOfTheRun) {
    Batch batch;
    batch.subjects = {subject("b.jpg"), subject("a.jpg")};
    batch.listAll();
    Counter counter;
    batch.stack.rules = {Rule{id(1), RuleAction::counter(counter), {}, true}};
    batch.order = BatchOrder::name;
    // trace takes the index in the given order (0 is b.jpg), but the counter value follows the
    // batch order of the whole run.
    EXPECT_EQ(batch.trace(0), (std::vector<RuleStep>{{id(1), FileName("b2", "jpg"), true}}));
    EXPECT_EQ(batch.trace(1), (std::vector<RuleStep>{{id(1), FileName("a1", "jpg"), true}}));
    EXPECT_EQ(newNames(batch.build()), (std::vector<std::string>{"b2.jpg", "a1.jpg"}));
}
