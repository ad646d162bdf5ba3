// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/RenameCalendar.h"
#include "RenameEngine/Rule.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvane {

// One line of a trace: a traced file's name after a rule, and whether that rule changed it.
struct RuleStep {
    Uuid ruleID;
    FileName name;
    bool changed = false;

    bool operator==(const RuleStep&) const = default;
    std::size_t hash() const;
};

// What the user builds to rename a batch: the rules, run in order, and the separators at which
// every operation of the stack cuts names into blocks.
struct RuleStack {
    std::vector<std::string> separators;
    std::vector<Rule> rules;

    // For each folder path, the base names of the files already in it that are not part of the
    // batch: where a name format's counter continues existing numbering.
    using ExistingNames = std::unordered_map<std::string, std::vector<std::string>>;

    struct Run {
        std::vector<RuleResult> results;  // one per subject, in the order of the subjects
        std::vector<RuleStep> steps;      // one per rule for the traced subject; empty without one
    };

    // Runs every rule over the batch, in the batch's order (never reordered), and gives every
    // subject its new name, its issues tagged with the rule that raised them and the rules that
    // changed it. A pure function of its arguments: it reads and changes no file. `calendar` splits
    // the dates of template variables; `missingText` stands for variables without a value. A
    // traced position outside the batch traces nothing.
    Run apply(const std::vector<RenameSubject>& subjects, const RenameCalendar& calendar, std::string_view missingText,
              const ExistingNames& existingNames, std::optional<std::size_t> tracedPosition) const;
    std::vector<RuleResult> apply(const std::vector<RenameSubject>& subjects, const RenameCalendar& calendar,
                                  std::string_view missingText, const ExistingNames& existingNames) const;
    // The name of the subject at `tracedPosition` after each rule of the stack.
    std::vector<RuleStep> trace(const std::vector<RenameSubject>& subjects, const RenameCalendar& calendar,
                                std::string_view missingText, const ExistingNames& existingNames,
                                std::size_t tracedPosition) const;

    bool operator==(const RuleStack& other) const;
    std::size_t hash() const;
};

}  // namespace corvane

template <>
struct std::hash<corvane::RuleStack> {
    std::size_t operator()(const corvane::RuleStack& stack) const noexcept { return stack.hash(); }
};
template <>
struct std::hash<corvane::RuleStep> {
    std::size_t operator()(const corvane::RuleStep& step) const noexcept { return step.hash(); }
};
