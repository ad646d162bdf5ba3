// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/RuleStack.h"

#include "platform/Time.h"

#include <gtest/gtest.h>

#include <climits>

using namespace corvane;
using Op = RenameOperation;

namespace {

// Exercises RuleStack::apply and trace over batches of RenameSubject values: rules run in stack
// order, each enabled rule whose conditions hold may change the current name, and each result
// records the rules that changed the name or extension and the issues that arose. The helpers
// build subjects from a full file name, a folder and an optional ISO 8601 capture date, wrap
// actions in rules with fresh random identifiers, and run a stack with a default calendar, an
// optional map of existing names per folder and a missing-value text. Counter numbering, block
// protection, conditions that follow the changing name, template variables and whole-name formats
// each get a test of their own.
RenameSubject stackFile(const char* fullName, const char* folder = "/shoot", const char* captured = nullptr) {
    RenameSubject s;
    s.name = FileName::fromFullName(fullName);
    s.folder = folder;
    if (captured) s.captureDate = platform::Iso8601::parse(captured);
    return s;
}

// A file whose capture date the caller also gave as its `date` metadata, as template variables read it.
RenameSubject dated(const char* fullName, const char* captured) {
    // captureDate is dereferenced, so the date text given must parse; the folder is always /x.
    RenameSubject s = stackFile(fullName, "/x", captured);
    s.metadata.emplace(MetadataKey::date, MetadataValue::date(*s.captureDate));
    return s;
}

Rule rule(RuleAction action, std::vector<RuleCondition> conditions = {}, bool enabled = true) {
    return Rule{Uuid::random(), std::move(action), std::move(conditions), enabled};
}

Rule operation(Op op, std::vector<RuleCondition> conditions = {}) {
    return rule(RuleAction::operation(std::move(op)), std::move(conditions));
}

// The third and last members are left at 0 and false; the padding case below sets padding and
// continues on such a value.
Counter counterAt(InsertPosition position, std::int64_t start = 1, std::int64_t step = 1,
                  CounterReset reset = CounterReset::never) {
    return Counter{start, step, 0, reset, std::move(position), false};
}

// The anchor matches its text with letter case, at the first occurrence.
Anchor text(const char* t) { return {t, true, Occurrence::first}; }

// This is the four-argument apply, which gives results only; the five-argument form used elsewhere
// also takes a traced position and gives the results with the steps for that file.
std::vector<RuleResult> run(const RuleStack& stack, const std::vector<RenameSubject>& subjects,
                            const RuleStack::ExistingNames& existing = {}, std::string_view missing = "") {
    return stack.apply(subjects, RenameCalendar{}, missing, existing);
}

std::vector<std::string> names(const std::vector<RuleResult>& results) {
    std::vector<std::string> out;
    for (const auto& result : results) out.push_back(result.newName.fullName());
    return out;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(RuleStack, EmptyStackBatchAndDisabledRule) {
    const std::vector<RenameSubject> batch = {stackFile("IMG_1.CR3"), stackFile("b.jpg", "/other")};
    const auto results = run(RuleStack{{"_"}, {}}, batch);
    ASSERT_EQ(results.size(), 2u);
    for (std::size_t i = 0; i < batch.size(); ++i)
        EXPECT_EQ(results[i], (RuleResult{batch[i], batch[i].name, {}, {}, {}}));
    EXPECT_TRUE(RuleStack({{"_"}, {}}).trace(batch, {}, "", {}, 0).empty());

    const Rule off = rule(RuleAction::operation(Op::ChangeCase{CaseStyle::upper}), {}, false);
    const RuleStack stack{{"_"}, {off}};
    // An empty batch gives no results.
    EXPECT_TRUE(run(stack, {}).empty());
    EXPECT_EQ(names(run(stack, batch)), (Names{"IMG_1.CR3", "b.jpg"}));
    // A disabled rule still appears in the trace, with the name it saw and false for no change;
    // only the file at position 1 is traced.
    EXPECT_EQ(stack.trace(batch, {}, "", {}, 1), (std::vector<RuleStep>{{off.id, batch[1].name, false}}));
    // A traced position outside the batch traces nothing, and the results are still given.
    const auto outside = stack.apply(batch, {}, "", {}, 2);
    EXPECT_TRUE(outside.steps.empty());
    EXPECT_EQ(outside.results.size(), 2u);
}

TEST(RuleStack, CounterRules) {
    const auto end = InsertPosition::end();
    struct Row {
        const char* what;
        std::vector<Counter> counters;  // one rule each
        std::vector<RenameSubject> batch;
        Names expected;
    };
    // Going down gives 10, 5, 0, -5. The second rule starts at 7 with a count of its own. Per
    // folder, /x gives a and c the numbers 1 and 2, and /y gives b and d 1 and 2 across the
    // interleaving. Per day, a and c share May 1 and get 1 and 2, b on May 2 gets 1, and d and e,
    // with no date, share one more sequence. In the last row b has no "_" to insert before, so c
    // takes 2, not 3.
    const Row rows[] = {
        {"numbers in batch order", {counterAt(end)}, {stackFile("b.jpg"), stackFile("a.jpg")}, {"b1.jpg", "a2.jpg"}},
        {"step 0", {counterAt(end, 1, 0)}, {stackFile("b.jpg"), stackFile("a.jpg")}, {"b1.jpg", "a1.jpg"}},
        {"going down", {counterAt(end, 10, -5)}, {stackFile("a.jpg"), stackFile("b.jpg"), stackFile("c.jpg"), stackFile("d.jpg")},
         {"a10.jpg", "b5.jpg", "c0.jpg", "d-5.jpg"}},
        {"second rule numbers from its own start", {counterAt(end), counterAt(InsertPosition::start(), 7)},
         {stackFile("a.jpg"), stackFile("b.jpg")}, {"7a1.jpg", "8b2.jpg"}},
        {"per folder, folders alternating", {counterAt(end, 1, 1, CounterReset::perFolder)},
         {stackFile("a.jpg", "/x"), stackFile("b.jpg", "/y"), stackFile("c.jpg", "/x"), stackFile("d.jpg", "/y")},
         {"a1.jpg", "b1.jpg", "c2.jpg", "d2.jpg"}},
        {"per day of each file's own capture date", {counterAt(end, 1, 1, CounterReset::perDay)},
         {stackFile("a.jpg", "/x", "2024-05-01T23:00:00Z"), stackFile("b.jpg", "/x", "2024-05-02T01:00:00Z"),
          stackFile("c.jpg", "/x", "2024-05-01T10:00:00Z"), stackFile("d.jpg"), stackFile("e.jpg")},
         {"a1.jpg", "b1.jpg", "c2.jpg", "d1.jpg", "e2.jpg"}},
        {"a file lacking the place keeps its name and its number", {counterAt(InsertPosition::before(text("_")))},
         {stackFile("a_1.jpg"), stackFile("b.jpg"), stackFile("c_1.jpg")}, {"a1_1.jpg", "b.jpg", "c2_1.jpg"}},
    };
    // Each counter becomes its own enabled rule in a fresh stack whose only separator is "_".
    for (const auto& row : rows) {
        RuleStack stack{{"_"}, {}};
        for (const auto& counter : row.counters) stack.rules.push_back(rule(RuleAction::counter(counter)));
        EXPECT_EQ(names(run(stack, row.batch)), row.expected) << row.what;
    }

    // Padding, and the counter's `continues` has no effect on a counter rule.
    Counter padded = counterAt(InsertPosition::afterBlock(BlockRef::index(0)), 7);
    padded.padding = 3;
    padded.continues = true;
    // With blocks split on "_", 7 padded to three digits goes after block 0, giving IMG007_9; the
    // existing name IMG_0099 in /shoot does not raise the start.
    EXPECT_EQ(names(run({{"_"}, {rule(RuleAction::counter(padded))}}, {stackFile("IMG_9.jpg")}, {{"/shoot", {"IMG_0099"}}})),
              (Names{"IMG007_9.jpg"}));

    // Past the largest number every later file is reported and keeps its name.
    const Rule overflow = rule(RuleAction::counter(counterAt(InsertPosition::start(), INT64_MAX)));
    const auto results = run({{}, {overflow}}, {stackFile("a.jpg"), stackFile("b.jpg"), stackFile("c.jpg")});
    EXPECT_EQ(names(results), (Names{"9223372036854775807a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_TRUE(results[0].issues.empty());
    EXPECT_EQ(results[0].changedBy, std::vector<Uuid>{overflow.id});
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(results[i].issues, (std::vector<RuleIssue>{{overflow.id, OperationIssue::counterOverflow()}}));
        EXPECT_TRUE(results[i].changedBy.empty());
    }
}

TEST(RuleStack, ProtectionHoldsForLaterRulesOnly) {
    const Rule protectFirst = rule(RuleAction::protect(BlockRef::index(0)));
    const Rule replaceIm = operation(Op::Replace{{"IM", true, Occurrence::all}, "x"});
    const std::vector<RenameSubject> batch = {stackFile("IMG_IMGX_1.jpg")};
    // Protecting block 0, the first IMG, keeps it while the IM inside IMGX is still replaced; with
    // the rules swapped the protection comes after the edit and both IM are replaced.
    EXPECT_EQ(names(run({{"_"}, {protectFirst, replaceIm}}, batch)), (Names{"IMG_xGX_1.jpg"}));
    EXPECT_EQ(names(run({{"_"}, {replaceIm, protectFirst}}, batch)), (Names{"xG_xGX_1.jpg"}));

    // A protect rule records nothing, and its blocks belong to the files it applied to only; the
    // rule whose edit the protection held back reports it.
    const Rule protectRaw = rule(RuleAction::protect(BlockRef::text("IMG")), {RuleCondition::kind({FileKind::raw})});
    // The protect rule applies to the raw file only; the only IM in its name lies inside the
    // protected block, so the name stays and the replace reports protectedBlock there, while the
    // jpg is edited with no issue.
    const auto results = run({{"_"}, {protectRaw, replaceIm}}, {stackFile("IMG_1.CR3"), stackFile("IMG_1.jpg")});
    EXPECT_EQ(names(results), (Names{"IMG_1.CR3", "xG_1.jpg"}));
    EXPECT_TRUE(results[0].changedBy.empty());
    EXPECT_EQ(results[0].issues, (std::vector<RuleIssue>{{replaceIm.id, OperationIssue::protectedBlock()}}));
    EXPECT_TRUE(results[1].issues.empty());

    // An operation that would change the protected block is refused with an issue.
    const Rule deleteFirst = operation(Op::DeleteBlock{BlockRef::index(0)});
    // Deleting block 0 would change the protected block, so the whole operation is refused and the
    // name stays as it was.
    const auto refused = run({{"_"}, {protectFirst, deleteFirst}}, batch);
    EXPECT_EQ(names(refused), (Names{"IMG_IMGX_1.jpg"}));
    EXPECT_EQ(refused[0].issues, (std::vector<RuleIssue>{{deleteFirst.id, OperationIssue::protectedBlock()}}));

    // A format replaces the whole base, protected block included.
    const Rule format = rule(RuleAction::format(NameFormat{"new", counterAt(InsertPosition::end()), LongNight::off(), false}));
    // The template has no counter token, so the format's counter adds no number and the base is
    // just new.
    EXPECT_EQ(names(run({{"_"}, {protectFirst, format}}, batch)), (Names{"new.jpg"}));
}

TEST(RuleStack, ChangesTraceAndConditionsFollowTheName) {
    const Rule lower = operation(Op::ChangeCase{CaseStyle::lower});
    const Rule noop = operation(Op::Replace{text("zzz"), "y"});
    const Rule extension = operation(Op::SetExtension{".TIFF"});
    const Rule dropImg = operation(Op::DeleteText{text("img")});
    const Rule tagged = operation(Op::Insert{"tagged_", InsertPosition::start()}, {RuleCondition::nameContains(text("img"))});
    const Rule byOwnExtension = operation(Op::Insert{"_raw", InsertPosition::end()}, {RuleCondition::fileExtension({"cr3"})});
    const RuleStack stack{{"_"}, {lower, noop, extension, dropImg, tagged, byOwnExtension}};
    const std::vector<RenameSubject> batch = {stackFile("IMG_1.CR3")};

    // The five-argument apply traces file 0 and gives the results and the steps together.
    const auto run = stack.apply(batch, {}, "", {}, 0);
    ASSERT_EQ(run.results.size(), 1u);
    const RuleResult& result = run.results[0];
    // The later nameContains no longer holds; the extension condition looks at the file's own.
    EXPECT_EQ(result.newName.fullName(), "_1_raw.TIFF");
    // Only rules that changed the name are listed, in stack order; only SetExtension counts as
    // changing the extension.
    EXPECT_EQ(result.changedBy, (std::vector<Uuid>{lower.id, extension.id, dropImg.id, byOwnExtension.id}));
    EXPECT_EQ(result.changedExtensionBy, std::vector<Uuid>{extension.id});
    // The subject is carried through unchanged, holding the original name.
    EXPECT_EQ(result.subject, batch[0]);
    EXPECT_EQ(run.steps, (std::vector<RuleStep>{{lower.id, FileName("img_1", "CR3"), true},
                                                {noop.id, FileName("img_1", "CR3"), false},
                                                {extension.id, FileName("img_1", "TIFF"), true},
                                                {dropImg.id, FileName("_1", "TIFF"), true},
                                                {tagged.id, FileName("_1", "TIFF"), false},
                                                {byOwnExtension.id, FileName("_1_raw", "TIFF"), true}}));
    // trace gives the same steps, and apply without a position gives the same results.
    EXPECT_EQ(stack.trace(batch, {}, "", {}, 0), run.steps);
    EXPECT_EQ(stack.apply(batch, {}, "", {}), run.results);

    // Another normalization form of the same text is no change.
    const auto decomposed = ::run({{}, {operation(Op::Replace{text("\u00e9"), "e\u0301"})}}, {stackFile("caf\u00e9.jpg")});
    EXPECT_TRUE(decomposed[0].changedBy.empty());
}

TEST(RuleStack, TemplatesAndIssues) {
    RenameSubject subject = stackFile("IMG_1.jpg");
    subject.metadata.emplace(MetadataKey::model, MetadataValue::text("R5"));
    const Rule insertModel = operation(Op::Insert{"{model}_", InsertPosition::start()});
    const Rule missingCity = operation(Op::Replace{text("IMG"), "{city}"});
    const Rule badPattern = operation(Op::ReplaceRegex{"(", "{nope}", Occurrence::all, true});
    // Values enter a regular-expression replacement literally: "$1" written by a text token is no group.
    const Rule literalDollar = operation(Op::ReplaceRegex{"(\\d)", "{text:$1}", Occurrence::all, true});
    const auto results = run({{"_"}, {insertModel, missingCity, badPattern, literalDollar}}, {subject});
    // Trace: R5_IMG_1, then the missing city renders empty in place of IMG giving R5__1, the
    // invalid pattern changes nothing, then each of the digits 5 and 1 becomes the literal $1.
    EXPECT_EQ(results[0].newName.fullName(), "R$1__$1.jpg");
    // The replacement template of the bad rule is rendered, reporting nope, before its pattern is
    // refused, and that order is kept in the issues.
    EXPECT_EQ(results[0].issues, (std::vector<RuleIssue>{{missingCity.id, OperationIssue::missingVariable("city")},
                                                         {badPattern.id, OperationIssue::unknownVariable("nope")},
                                                         {badPattern.id, OperationIssue::invalidPattern()}}));
    // The rule with the invalid pattern made no change, so it is absent from changedBy.
    EXPECT_EQ(results[0].changedBy, (std::vector<Uuid>{insertModel.id, missingCity.id, literalDollar.id}));

    // Other texts are used as written: an anchor holding braces is searched for literally.
    const auto literal = run({{}, {operation(Op::DeleteText{text("{model}")})}}, {stackFile("a{model}.jpg")});
    EXPECT_EQ(literal[0].newName.fullName(), "a.jpg");
    EXPECT_TRUE(literal[0].issues.empty());
    // The missing-value text stands in for a value the file lacks.
    EXPECT_EQ(names(run({{}, {missingCity}}, {stackFile("IMG.jpg")}, {}, "unknown")), (Names{"unknown.jpg"}));
}

TEST(RuleStack, FormatRules) {
    // Each format rule gets a counter at the end, LongNight off and false as the last member
    // unless a call gives others.
    const auto format = [](const char* templateText, Counter counter = counterAt(InsertPosition::end()),
                           LongNight night = LongNight::off()) {
        return rule(RuleAction::format(NameFormat{templateText, std::move(counter), std::move(night), false}));
    };
    // Without a counter token nothing is numbered; the extension stays.
    EXPECT_EQ(names(run({{}, {format("shoot")}}, {stackFile("a.jpg"), stackFile("b.CR3")})), (Names{"shoot.jpg", "shoot.CR3"}));
    // The counter token with 3 pads the number to three digits and numbers across the batch.
    EXPECT_EQ(names(run({{}, {format("{counter:3}")}}, {stackFile("a.jpg"), stackFile("b.jpg")})), (Names{"001.jpg", "002.jpg"}));

    // A continuing counter per folder starts after the highest number its folder already holds.
    Counter continuing = counterAt(InsertPosition::end(), 1, 1, CounterReset::perFolder);
    continuing.continues = true;
    const RuleStack::ExistingNames existing = {{"/x", {"trip_7", "trip_12", "other_40", "trip_x"}}, {"/z", {"trip_3"}}};
    const std::vector<RenameSubject> batch = {stackFile("a.jpg", "/x"), stackFile("b.jpg", "/y"), stackFile("c.jpg", "/x")};
    // /x holds trip_7 and trip_12, so its files go on at 13 and 14; other_40 and trip_x do not
    // raise the start, and /y holds nothing, so it starts at 1.
    EXPECT_EQ(names(run({{}, {format("trip_{counter}", continuing)}}, batch, existing)),
              (Names{"trip_13.jpg", "trip_1.jpg", "trip_14.jpg"}));
    // Over the whole batch the start is taken once, from the folder of the first numbered file.
    continuing.reset = CounterReset::never;
    // The first numbered file is in /y, which holds no names, so numbering starts at 1 and runs on
    // to 2 for the file in /x.
    EXPECT_EQ(names(run({{}, {format("trip_{counter}", continuing)}}, {stackFile("b.jpg", "/y"), stackFile("a.jpg", "/x")}, existing)),
              (Names{"trip_1.jpg", "trip_2.jpg"}));
    // Starting from /x gives 13, and the file in /z goes on at 14 rather than after /z's own
    // trip_3.
    EXPECT_EQ(names(run({{}, {format("trip_{counter}", continuing)}}, {stackFile("a.jpg", "/x"), stackFile("b.jpg", "/z")}, existing)),
              (Names{"trip_13.jpg", "trip_14.jpg"}));

    // A long night dates the photos after midnight by the day before, for the date and the per-day key.
    const auto night = format("{date}_{counter}", counterAt(InsertPosition::end(), 1, 1, CounterReset::perDay), LongNight::fixedHour(5));
    // With the cutoff at hour 5, b at 03:12 on May 2 counts as May 1, so it shares a's date and
    // takes 2; c at 09:00 starts May 2 at 1.
    EXPECT_EQ(names(run({{}, {night}}, {dated("a.jpg", "2024-05-01T22:00:00Z"), dated("b.jpg", "2024-05-02T03:12:00Z"),
                                       dated("c.jpg", "2024-05-02T09:00:00Z")})),
              (Names{"2024-05-01_1.jpg", "2024-05-01_2.jpg", "2024-05-02_1.jpg"}));

    // Overflow: the file is reported, keeps its name, and the number is not used up.
    const Rule huge = format("n{counter}", counterAt(InsertPosition::end(), INT64_MAX, 1));
    const auto results = run({{}, {huge}}, {stackFile("a.jpg"), stackFile("b.jpg")});
    // a takes n followed by INT64_MAX; b would need one more, so it keeps b.jpg and carries
    // counterOverflow.
    EXPECT_EQ(names(results), (Names{"n9223372036854775807.jpg", "b.jpg"}));
    EXPECT_EQ(results[1].issues, (std::vector<RuleIssue>{{huge.id, OperationIssue::counterOverflow()}}));

    // Rendering issues are tagged with the rule; an invalid template becomes the base as written.
    const Rule broken = format("{city}_{name");
    const auto brokenResults = run({{}, {broken}}, {stackFile("a.jpg")});
    // The unclosed brace makes the template invalid, so only invalidTemplate is reported, not the
    // missing city.
    EXPECT_EQ(brokenResults[0].newName.fullName(), "{city}_{name.jpg");
    EXPECT_EQ(brokenResults[0].issues, (std::vector<RuleIssue>{{broken.id, OperationIssue::invalidTemplate()}}));
}
