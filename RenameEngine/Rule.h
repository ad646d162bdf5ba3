// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/OperationOutcome.h"
#include "RenameEngine/RenameSubject.h"
#include "RenameEngine/RuleAction.h"
#include "RenameEngine/RuleCondition.h"
#include "RenameEngine/Uuid.h"

#include <vector>

namespace corvane {

// One step of a rule stack: an action for the files that meet every condition (an empty list holds
// for every file). A disabled rule does nothing but still takes its place in a run's trace.
struct Rule {
    Uuid id;
    RuleAction action;
    std::vector<RuleCondition> conditions;
    bool isEnabled = true;

    // True when the rule is enabled and every condition holds, tested in list order.
    bool appliesTo(const RenameSubject& subject, std::string_view base) const;

    bool operator==(const Rule&) const = default;
    std::size_t hash() const;
};

// An issue raised for a file, tagged with the rule whose application raised it.
struct RuleIssue {
    Uuid ruleID;
    OperationIssue issue;

    bool operator==(const RuleIssue&) const = default;
    std::size_t hash() const;
};

// The outcome of a stack run for one file.
struct RuleResult {
    RenameSubject subject;  // as passed to the run
    FileName newName;       // the subject's own name when no rule changed it
    std::vector<RuleIssue> issues;  // in the order raised
    std::vector<Uuid> changedBy;    // rules that changed the base or extension, in rule order, once each
    std::vector<Uuid> changedExtensionBy;  // rules that changed the extension; always a sub-list of changedBy

    bool operator==(const RuleResult&) const = default;
    std::size_t hash() const;
};

}  // namespace corvane

template <>
struct std::hash<corvane::Rule> {
    std::size_t operator()(const corvane::Rule& rule) const noexcept { return rule.hash(); }
};
template <>
struct std::hash<corvane::RuleIssue> {
    std::size_t operator()(const corvane::RuleIssue& issue) const noexcept { return issue.hash(); }
};
template <>
struct std::hash<corvane::RuleResult> {
    std::size_t operator()(const corvane::RuleResult& result) const noexcept { return result.hash(); }
};
