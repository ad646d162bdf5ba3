// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/Rule.h"

#include "RenameEngine/Overloaded.h"

#include <algorithm>

namespace corvane {

// The order of the names must match the order of the variant alternatives, because `caseName` and
// `readRuleAction` look a name up by the variant index.
const std::array<std::string_view, std::variant_size_v<RuleAction::Case>>& RuleAction::caseNames() {
    static constexpr std::array<std::string_view, std::variant_size_v<Case>> names = {"operation", "protect", "counter", "format"};
    return names;
}

std::size_t RuleAction::hash() const {
    HashFeed feed;
    // The variant index goes in first, so actions of different cases with equal payload hashes
    // still differ.
    feed.add(action.index());
    std::visit(Overloaded{
                   [&](const Operation& a) { feed.add(a.operation.hash()); },
                   [&](const Protect& a) { feed.add(a.block.hash()); },
                   [&](const Count& a) { feed.add(a.counter.hash()); },
                   [&](const Format& a) { feed.add(a.format.hash()); },
               },
               action);
    return feed.value();
}

// A disabled rule returns false before any condition runs. Otherwise `all_of` stops at the first
// failing condition, and it is true for an empty list.
bool Rule::appliesTo(const RenameSubject& subject, std::string_view base) const {
    return isEnabled && std::all_of(conditions.begin(), conditions.end(),
                                    [&](const RuleCondition& condition) { return condition.matches(subject, base); });
}

std::size_t Rule::hash() const {
    HashFeed feed;
    // The condition count goes in before the conditions, framing the list.
    feed.add(id.hash()).add(action.hash()).add(conditions.size());
    for (const auto& condition : conditions) feed.add(condition.hash());
    feed.add(isEnabled);
    return feed.value();
}

std::size_t RuleIssue::hash() const { return HashFeed().add(ruleID.hash()).add(issue.hash()).value(); }

// `changedBy` and `changedExtensionBy` are fed as separately sized lists. Moving an id from one
// list to the other therefore changes the hash.
std::size_t RuleResult::hash() const {
    HashFeed feed;
    feed.add(std::hash<RenameSubject>()(subject)).add(std::hash<FileName>()(newName)).add(issues.size());
    for (const auto& issue : issues) feed.add(issue.hash());
    feed.add(changedBy.size());
    for (const auto& id : changedBy) feed.add(id.hash());
    feed.add(changedExtensionBy.size());
    for (const auto& id : changedExtensionBy) feed.add(id.hash());
    return feed.value();
}

}  // namespace corvane
