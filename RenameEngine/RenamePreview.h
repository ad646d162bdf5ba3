// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/BatchOrder.h"
#include "RenameEngine/DuplicatePolicy.h"
#include "RenameEngine/PlannedRename.h"
#include "RenameEngine/RenameCalendar.h"
#include "RenameEngine/RuleStack.h"
#include "RenameEngine/TwinOptions.h"
#include "RenameEngine/Uuid.h"

#include <cstddef>
#include <map>
#include <string_view>
#include <vector>

namespace corvane {

// The plan of a rename batch: every file's new name with its errors and warnings. The library
// never renames; the caller shows the plan and carries it out.
struct RenamePreview {
    std::vector<PlannedRename> items;         // item i plans subject i
    std::map<Uuid, std::size_t> changedFiles;  // for each rule that changed a planned name: how many files

    bool hasErrors() const;
    std::size_t renameCount() const;  // items whose name changes
    // No item has an error and at least one file is renamed. Warnings never block.
    bool canApply() const { return !hasErrors() && renameCount() > 0; }

    // Plans a batch: orders it, groups twins behind their primary, runs the stack on the primaries
    // (the other twins take their primary's new base and keep the extension their own run gives
    // them), numbers colliding groups under `addSuffix`, and checks every new name against the
    // others and the folders' listings. Never fails: every problem becomes an error or a warning.
    // A file whose name is no valid UTF-8 keeps that name byte for byte, with `invalidEncoding`.
    static RenamePreview build(const std::vector<RenameSubject>& subjects, const RuleStack& stack,
                               const FolderContents& folderContents, const TwinOptions& twinOptions, BatchOrder order,
                               const RenameCalendar& calendar, std::string_view missingValue, DuplicatePolicy policy);

    // How subject `index` reached its planned name, rule by rule (before any numbering of
    // collisions); empty when the index is outside the batch or the file keeps a name that is no
    // valid UTF-8.
    static std::vector<RuleStep> trace(std::size_t index, const std::vector<RenameSubject>& subjects,
                                       const RuleStack& stack, const FolderContents& folderContents,
                                       const TwinOptions& twinOptions, BatchOrder order, const RenameCalendar& calendar,
                                       std::string_view missingValue);

    bool operator==(const RenamePreview&) const = default;
    std::size_t hash() const;
};

}  // namespace corvane

template <>
struct std::hash<corvane::RenamePreview> {
    std::size_t operator()(const corvane::RenamePreview& preview) const noexcept { return preview.hash(); }
};
