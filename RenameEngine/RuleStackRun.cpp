// SPDX-License-Identifier: LicenseRef-Proprietary
// Running a rule stack over a batch: one pass over the batch per rule, each file carrying its
// current name, its issues and its protected blocks from one rule to the next.
#include "RenameEngine/Overloaded.h"
#include "RenameEngine/RuleStack.h"
#include "RenameEngine/Template.h"

#include <memory>

namespace corvane {
namespace {

using Op = RenameOperation;

// The numbering of one rule: made new when the rule starts, so that numbers never carry from one
// rule to another.
struct Numbering {
    CounterTally counts;
    std::unordered_map<std::string, std::int64_t> starts;  // continuation start per counter key
};

// Holds one RuleResult per subject and carries it from rule to rule. Call runRule once per rule,
// in stack order, and then call takeResults once; after that, results_ is moved-from. Each file
// operates under the shared unguarded_ context until a protect rule gives it a private copy in
// guarded_.
class StackRun {
public:
    // Subjects, calendar, existing names and missingText are held by reference or view, so they
    // must outlive the StackRun, as they do inside apply.
    StackRun(const RuleStack& stack, const std::vector<RenameSubject>& subjects, const RenameCalendar& calendar,
             std::string_view missingText, const RuleStack::ExistingNames& existingNames)
        : subjects_(subjects), calendar_(calendar), missingText_(missingText), existingNames_(existingNames),
          unguarded_{stack.separators, {}}, guarded_(subjects.size()) {
        results_.reserve(subjects.size());
        // Each result starts with the subject's own name and empty issue and change lists. A stack
        // with no enabled rule therefore returns every name unchanged.
        for (const auto& subject : subjects) results_.push_back(RuleResult{subject, subject.name, {}, {}, {}});
    }

    void runRule(const Rule& rule) {
        // A disabled rule creates no numbering and touches no file. apply still records a trace
        // step for it, with changed false.
        if (!rule.isEnabled) return;
        // Created fresh for each rule, so counts and continuation starts always begin again at the
        // next rule.
        Numbering numbering;
        std::vector<std::optional<CalendarDay>> days;
        const auto* format = std::get_if<RuleAction::Format>(&rule.action.action);
        // Computed once for the whole batch: a session can only be told from the batch as a whole.
        if (format) days = LongNight::days(subjects_, format->format.longNight);
        const bool formatUsesCounter = format && format->format.usesCounter();
        for (std::size_t i = 0; i < subjects_.size(); ++i) {
            // The condition sees the name as earlier rules left it, not the original. A skipped
            // file takes no number, because counts advance only in runCounter and runFormat.
            if (!rule.appliesTo(subjects_[i], results_[i].newName.base)) continue;
            std::visit(Overloaded{
                           [&](const RuleAction::Operation& a) { runOperation(rule.id, i, a.operation); },
                           [&](const RuleAction::Protect& a) { protect(i, a.block); },
                           [&](const RuleAction::Count& a) { runCounter(rule.id, i, a.counter, numbering); },
                           [&](const RuleAction::Format& a) {
                               // days stays empty for every rule but a Format rule; when it is
                               // filled, it is indexed by subject position like results_.
                               runFormat(rule.id, i, a.format, formatUsesCounter, days.empty() ? std::nullopt : days[i], numbering);
                           },
                       },
                       rule.action.action);
        }
    }

    // Returns a reference whose value the next rule may replace. A caller that needs the earlier
    // name must copy it.
    const FileName& nameOf(std::size_t i) const { return results_[i].newName; }
    std::vector<RuleResult> takeResults() { return std::move(results_); }

private:
    // The template texts of an operation rendered for the file; every other text is used as written.
    Op rendered(const Op& operation, const VariableContext& context, std::vector<OperationIssue>& issues) const {
        // A text without braces is returned untouched. It could not be invalid or hold variables,
        // so parsing it would change nothing.
        const auto render = [&](const CanonicalText& text) -> CanonicalText {
            // Without braces a template is its own literal text: no need to parse it.
            if (text.str().find_first_of("{}") == std::string::npos) return text;
            return Template::render(text.str(), issues, context, missingText_);
        };
        // Only the texts that are inserted get rendered. Anchors, blocks and any other operation
        // kind are passed on unchanged.
        return std::visit(Overloaded{
                              [&](const Op::Insert& op) -> Op { return Op::Insert{render(op.text), op.at}; },
                              [&](const Op::Replace& op) -> Op { return Op::Replace{op.anchor, render(op.with)}; },
                              [&](const Op::ReplaceRegex& op) -> Op {
                                  // The whole operation is copied, so its pattern and every other
                                  // field stay as written. Only the replacement template is
                                  // rendered, with escapedRegexTemplate applied to each value that
                                  // is inserted.
                                  Op::ReplaceRegex out = op;
                                  // Values of the file go in literally: a "$1" in a title is no group.
                                  if (op.replacementTemplate.str().find_first_of("{}") != std::string::npos)
                                      out.replacementTemplate = Template::render(op.replacementTemplate.str(), issues, context,
                                                                                 missingText_, escapedRegexTemplate);
                                  return out;
                              },
                              [&](const Op::ReplaceBlock& op) -> Op { return Op::ReplaceBlock{op.block, render(op.with)}; },
                              [&](const Op::ReplaceBefore& op) -> Op { return Op::ReplaceBefore{op.anchor, render(op.with)}; },
                              [&](const Op::ReplaceAfter& op) -> Op { return Op::ReplaceAfter{op.anchor, render(op.with)}; },
                              [&](const auto&) -> Op { return operation; },
                          },
                          operation.operation);
    }

    // Returns the new name, having recorded it with its issues.
    const FileName& runOperation(const Uuid& ruleID, std::size_t i, const Op& operation) {
        // A reference into results_ stays valid, because results_ is never resized after the
        // constructor.
        RuleResult& result = results_[i];
        // No calendar day is given here; days are computed only for Format rules.
        const VariableContext context{subjects_[i], result.newName, calendar_, std::nullopt};
        std::vector<OperationIssue> issues;
        const Op operationForFile = rendered(operation, context, issues);
        // The operation works on the current name under this file's context: the stack's
        // separators plus any blocks that earlier rules protected.
        OperationOutcome outcome = operationForFile.perform(result.newName, contextOf(i));
        // Template issues come first, then the operation's own issue, in the order they are
        // recorded.
        if (outcome.issue) issues.push_back(*outcome.issue);
        // Issues are recorded even when the name comes out unchanged.
        record(ruleID, result, std::move(outcome.name), issues);
        return result.newName;
    }

    void runCounter(const Uuid& ruleID, std::size_t i, const Counter& counter, Numbering& numbering) {
        // The key is built without a day, so a counter rule never groups files by session.
        const std::string key = Counter::key(subjects_[i], std::nullopt, counter);
        // The value depends on how many files this rule has already numbered under the same key.
        // An empty result is an overflow.
        const auto value = counter.valueAt(counter.start, numbering.counts.count(key));
        // On overflow the name is left alone and the count is not advanced. Every later file under
        // the same key gets the same empty value and also reports overflow.
        if (!value) {
            results_[i].issues.push_back({ruleID, OperationIssue::counterOverflow()});
            return;
        }
        // Copied because runOperation replaces newName in place.
        const FileName old = results_[i].newName;
        // A file whose insertion place is missing keeps its name and leaves its number to the next.
        if (!(runOperation(ruleID, i, Op::Insert{Counter::text(*value, counter), counter.position}) == old))
            numbering.counts.advance(key);
    }

    void runFormat(const Uuid& ruleID, std::size_t i, const NameFormat& format, bool usesCounter,
                   const std::optional<CalendarDay>& day, Numbering& numbering) {
        RuleResult& result = results_[i];
        const VariableContext context{subjects_[i], result.newName, calendar_, day};
        std::optional<std::string> key;
        std::optional<std::int64_t> value;
        // usesCounter was worked out once per rule in runRule, not for each file.
        if (usesCounter) {
            const Counter& counter = format.counter;
            key = Counter::key(subjects_[i], day, counter);
            std::int64_t first = counter.start;
            // For a continuing counter, the first file under a key computes its start from the
            // existing names in its folder. The start is memoized in numbering.starts, so later
            // files under that key reuse it for the rest of the rule.
            if (counter.continues) {
                auto found = numbering.starts.find(*key);
                if (found == numbering.starts.end()) {
                    // A static empty list gives folders without an entry a stable reference to
                    // pass.
                    static const std::vector<std::string> none;
                    const auto names = existingNames_.find(subjects_[i].folder);
                    const auto start = format.continuationStart(context, missingText_,
                                                                names == existingNames_.end() ? none : names->second);
                    // When no continuation start can be found, counting begins at counter.start.
                    found = numbering.starts.emplace(*key, start.value_or(counter.start)).first;
                }
                first = found->second;
            }
            value = counter.valueAt(first, numbering.counts.count(*key));
            // As in runCounter, an overflow leaves the name and the count unchanged.
            if (!value) {
                result.issues.push_back({ruleID, OperationIssue::counterOverflow()});
                return;
            }
        }
        std::vector<OperationIssue> issues;
        // format.render turns the counter value, or its absence, into template text; that text is
        // then rendered with the file's variables.
        const std::string base = Template::render(format.render(value), issues, context, missingText_);
        // The whole base is replaced, protected blocks included; the extension stays.
        FileName name(base, result.newName.ext);
        record(ruleID, result, std::move(name), issues);
        // Unlike runCounter, the count advances whenever a value was taken, even if the rendered
        // name equals the old one.
        if (key) numbering.counts.advance(*key);
    }

    // Most files never get a protected block: they share one context with the stack's separators.
    const OperationContext& contextOf(std::size_t i) const { return guarded_[i] ? *guarded_[i] : unguarded_; }
    // The first protect copies the shared context, so blocks added for this file never reach other
    // files. The blocks then accumulate across rules and bind every later operation on this file.
    void protect(std::size_t i, const BlockRef& block) {
        if (!guarded_[i]) guarded_[i] = std::make_unique<OperationContext>(unguarded_);
        guarded_[i]->protectedBlocks.push_back(block);
    }

    // Issues are always tagged with the rule. changedBy grows only when the whole FileName
    // differs. changedExtensionBy grows only when the extensions differ as CanonicalText.
    static void record(const Uuid& ruleID, RuleResult& result, FileName name, const std::vector<OperationIssue>& issues) {
        for (const auto& issue : issues) result.issues.push_back({ruleID, issue});
        if (name == result.newName) return;
        result.changedBy.push_back(ruleID);
        if (!(CanonicalText(name.ext) == CanonicalText(result.newName.ext))) result.changedExtensionBy.push_back(ruleID);
        result.newName = std::move(name);
    }

    const std::vector<RenameSubject>& subjects_;
    const RenameCalendar& calendar_;
    std::string_view missingText_;
    const RuleStack::ExistingNames& existingNames_;
    std::vector<RuleResult> results_;
    // The stack's separators with no protected blocks, shared by every file not in guarded_.
    const OperationContext unguarded_;
    // Indexed by subject position, like results_ and subjects_.
    std::vector<std::unique_ptr<OperationContext>> guarded_;  // null until a protect rule applies
};

}  // namespace

// Tracing happens only for a position inside the batch. The trace then holds exactly one step per
// rule, disabled rules included.
RuleStack::Run RuleStack::apply(const std::vector<RenameSubject>& subjects, const RenameCalendar& calendar,
                                std::string_view missingText, const ExistingNames& existingNames,
                                std::optional<std::size_t> tracedPosition) const {
    StackRun run(*this, subjects, calendar, missingText, existingNames);
    const bool tracing = tracedPosition && *tracedPosition < subjects.size();
    std::vector<RuleStep> steps;
    if (tracing) steps.reserve(rules.size());
    for (const auto& rule : rules) {
        // Copied by value: nameOf returns a reference whose value runRule replaces.
        const FileName before = tracing ? run.nameOf(*tracedPosition) : FileName();
        run.runRule(rule);
        if (tracing) {
            const FileName& after = run.nameOf(*tracedPosition);
            // changed compares the whole FileName, base and extension.
            steps.push_back({rule.id, after, !(after == before)});
        }
    }
    return {run.takeResults(), std::move(steps)};
}

std::vector<RuleResult> RuleStack::apply(const std::vector<RenameSubject>& subjects, const RenameCalendar& calendar,
                                         std::string_view missingText, const ExistingNames& existingNames) const {
    return apply(subjects, calendar, missingText, existingNames, std::nullopt).results;
}

std::vector<RuleStep> RuleStack::trace(const std::vector<RenameSubject>& subjects, const RenameCalendar& calendar,
                                       std::string_view missingText, const ExistingNames& existingNames,
                                       std::size_t tracedPosition) const {
    // The whole batch still runs, since counters, continuation starts and session days depend on
    // the other files.
    return apply(subjects, calendar, missingText, existingNames, tracedPosition).steps;
}

}  // namespace corvane
