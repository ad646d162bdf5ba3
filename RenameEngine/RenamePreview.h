// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/DuplicatePolicy.h"
#include "RenameEngine/PlannedRename.h"
#include "RenameEngine/Uuid.h"

#include <cstddef>
#include <map>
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

    bool operator==(const RenamePreview&) const = default;
    std::size_t hash() const;
};

}  // namespace corvane

template <>
struct std::hash<corvane::RenamePreview> {
    std::size_t operator()(const corvane::RenamePreview& preview) const noexcept { return preview.hash(); }
};
