// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/RuleStack.h"

namespace corvane {

// Separators are compared through CanonicalText rather than byte for byte. The sizes are checked
// first, so the loop never indexes past the end of the other list.
bool RuleStack::operator==(const RuleStack& other) const {
    if (separators.size() != other.separators.size() || rules != other.rules) return false;
    for (std::size_t i = 0; i < separators.size(); ++i)
        if (!(CanonicalText(separators[i]) == CanonicalText(other.separators[i]))) return false;
    return true;
}

// Each list's length goes in before its elements, so the same items split differently between
// separators and rules give a different feed. Separators are hashed as CanonicalText to match
// operator==.
std::size_t RuleStack::hash() const {
    HashFeed feed;
    feed.add(separators.size());
    for (const auto& separator : separators) feed.add(CanonicalText(separator));
    feed.add(rules.size());
    for (const auto& rule : rules) feed.add(rule.hash());
    return feed.value();
}

// Built from the same three fields that the defaulted operator== compares.
std::size_t RuleStep::hash() const {
    return HashFeed().add(ruleID.hash()).add(std::hash<FileName>()(name)).add(changed).value();
}

}  // namespace corvane
