// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/CanonicalText.h"
#include "RenameEngine/Rule.h"

#include <cstddef>
#include <vector>

namespace corvane {

// A point of a planned rename that the user should look at; it never blocks the batch.
struct PreviewWarning {
    enum class Kind {
        rule,             // a rule raised an issue while computing the name (primaries only)
        incompleteTwins,  // twins of the file in its folder, outside the batch, keep their old names
        folderNotListed,  // collisions with files on disk were not checked: no listing of the folder
    };
    Kind kind = Kind::folderNotListed;
    RuleIssue rule;                      // rule only
    std::vector<CanonicalText> missing;  // incompleteTwins only: the twins' names as listed

    static PreviewWarning ruleIssue(RuleIssue issue) { return {Kind::rule, std::move(issue), {}}; }
    static PreviewWarning incompleteTwins(std::vector<CanonicalText> missing) {
        return {Kind::incompleteTwins, {}, std::move(missing)};
    }
    static PreviewWarning folderNotListed() { return {Kind::folderNotListed, {}, {}}; }

    // Built only through the factories, so the unused value fields stay at their defaults.
    bool operator==(const PreviewWarning&) const = default;
    std::size_t hash() const;
};

}  // namespace corvane

template <>
struct std::hash<corvane::PreviewWarning> {
    std::size_t operator()(const corvane::PreviewWarning& warning) const noexcept { return warning.hash(); }
};
