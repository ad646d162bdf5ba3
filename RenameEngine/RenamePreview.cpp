// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/RenamePreview.h"

#include "RenameEngine/NameText.h"
#include "RenameEngine/RenamePreviewSteps.h"

#include <algorithm>

namespace corvane {

namespace Steps = RenamePreviewSteps;

namespace {

// The primary of each group, in the groups' order: the files the whole stack runs on together.
std::vector<RenameSubject> primariesOf(const std::vector<TwinGroup>& groups,
                                       const std::vector<RenameSubject>& subjects) {
    std::vector<RenameSubject> primaries;
    primaries.reserve(groups.size());
    for (const auto& group : groups) primaries.push_back(subjects[group.primary]);
    return primaries;
}

// A name that is no valid UTF-8 cannot be edited as text without naming another file (a
// replacement character is not the byte it stands for): such a file keeps its name exactly.
bool keepsItsBytes(const FileName& name) { return !NameText::isText(name.base) || !NameText::isText(name.ext); }

}  // namespace

RenamePreview RenamePreview::build(const std::vector<RenameSubject>& subjects, const RuleStack& stack,
                                   const FolderContents& folderContents, const TwinOptions& twinOptions,
                                   BatchOrder order, const RenameCalendar& calendar, std::string_view missingValue,
                                   DuplicatePolicy policy) {
    const std::vector<TwinGroup> groups = Steps::orderedGroups(subjects, twinOptions, order);
    const FolderContents existing = Steps::existingStems(folderContents, subjects);

    std::vector<RuleResult> primaryResults =
        stack.apply(primariesOf(groups, subjects), calendar, missingValue, existing);

    // The other twins run on their own only for their extension; their base follows the primary's.
    struct Follower {
        std::size_t index;
        std::size_t primary;
    };
    std::vector<Follower> followers;
    std::vector<RenameSubject> followerSubjects;
    for (const auto& group : groups) {
        for (const std::size_t m : group.members) {
            if (m == group.primary) continue;
            followers.push_back({m, group.primary});
            followerSubjects.push_back(subjects[m]);
        }
    }
    std::vector<RuleResult> followerResults = stack.apply(followerSubjects, calendar, missingValue, {});

    // Every subject is in exactly one group, so each item takes its subject from its own result (a
    // result holds the subject as passed), sparing a copy of each subject's metadata.
    RenamePreview preview;
    preview.items.resize(subjects.size());

    // A file whose name is no valid UTF-8 keeps it; the name check then reports it and the batch
    // cannot run until it leaves.
    std::vector<bool> keepsName(subjects.size());
    for (std::size_t i = 0; i < subjects.size(); ++i)
        keepsName[i] = keepsItsBytes(subjects[i].name);

    std::vector<std::vector<Uuid>> changedBy(subjects.size());
    const auto record = [&](std::size_t item, const std::vector<Uuid>& rules) {
        if (keepsName[item]) return;
        for (const auto& rule : rules)
            if (std::find(changedBy[item].begin(), changedBy[item].end(), rule) == changedBy[item].end())
                changedBy[item].push_back(rule);
    };
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const TwinGroup& group = groups[g];
        RuleResult& result = primaryResults[g];
        PlannedRename& primary = preview.items[group.primary];
        primary.subject = std::move(result.subject);
        primary.newName = keepsName[group.primary] ? primary.subject.name : result.newName;
        if (!keepsName[group.primary])
            for (const auto& issue : result.issues) primary.warnings.push_back(PreviewWarning::ruleIssue(issue));
        for (const std::size_t m : group.members) {
            if (m != group.primary) preview.items[m].primaryIndex = group.primary;
            record(m, result.changedBy);
        }
    }
    for (std::size_t f = 0; f < followers.size(); ++f) {
        RuleResult& result = followerResults[f];
        PlannedRename& follower = preview.items[followers[f].index];
        follower.subject = std::move(result.subject);
        follower.newName = keepsName[followers[f].index]
                               ? follower.subject.name
                               : FileName(preview.items[followers[f].primary].newName.base, result.newName.ext);
        record(followers[f].index, result.changedExtensionBy);
    }
    for (const auto& rules : changedBy)
        for (const auto& rule : rules) ++preview.changedFiles[rule];

    const Steps::Listings listings = Steps::Listings::of(subjects, folderContents);
    if (policy == DuplicatePolicy::addSuffix) Steps::addSuffixes(preview.items, groups, listings);
    Steps::checkNames(preview.items, groups, listings, twinOptions);
    return preview;
}

std::vector<RuleStep> RenamePreview::trace(std::size_t index, const std::vector<RenameSubject>& subjects,
                                           const RuleStack& stack, const FolderContents& folderContents,
                                           const TwinOptions& twinOptions, BatchOrder order,
                                           const RenameCalendar& calendar, std::string_view missingValue) {
    const std::vector<TwinGroup> groups = Steps::orderedGroups(subjects, twinOptions, order);
    const auto found = std::find_if(groups.begin(), groups.end(), [&](const TwinGroup& group) {
        return std::find(group.members.begin(), group.members.end(), index) != group.members.end();
    });
    if (found == groups.end()) return {};
    // A file whose name is no valid UTF-8 keeps it: no rule leads anywhere.
    if (keepsItsBytes(subjects[index].name)) return {};

    const FolderContents existing = Steps::existingStems(folderContents, subjects);
    const auto position = static_cast<std::size_t>(found - groups.begin());
    std::vector<RuleStep> primarySteps =
        stack.trace(primariesOf(groups, subjects), calendar, missingValue, existing, position);
    if (index == found->primary) return primarySteps;

    // A twin shows its primary's base after each rule, with the extension its own run gives it.
    const std::vector<RuleStep> ownSteps = stack.trace({subjects[index]}, calendar, missingValue, {}, 0);
    std::vector<RuleStep> steps;
    const std::size_t count = std::min(primarySteps.size(), ownSteps.size());
    CanonicalText previousExt = subjects[index].name.ext;
    for (std::size_t i = 0; i < count; ++i) {
        const CanonicalText ext = ownSteps[i].name.ext;
        const bool changed = primarySteps[i].changed || ext != previousExt;
        steps.push_back({primarySteps[i].ruleID, FileName(primarySteps[i].name.base, ownSteps[i].name.ext), changed});
        previousExt = ext;
    }
    return steps;
}

}  // namespace corvane
