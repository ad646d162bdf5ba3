// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/Rule.h"

#include <string>
#include <vector>

namespace corvane {

// What the user builds to rename a batch: the rules, run in order, and the separators at which
// every operation of the stack cuts names into blocks.
struct RuleStack {
    std::vector<std::string> separators;
    std::vector<Rule> rules;

    bool operator==(const RuleStack& other) const;
    std::size_t hash() const;
};

// One line of a trace: a traced file's name after a rule, and whether that rule changed it.
struct RuleStep {
    Uuid ruleID;
    FileName name;
    bool changed = false;

    bool operator==(const RuleStep&) const = default;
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
