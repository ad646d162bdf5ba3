// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// The planning steps of a rename preview that do not run the rule stack; private to the preview,
// declared here so that they are tested on their own.
#include "RenameEngine/BatchOrder.h"
#include "RenameEngine/PlannedRename.h"
#include "RenameEngine/TwinGroup.h"

#include <vector>

namespace corvane::RenamePreviewSteps {

// The twin groups in the batch order of their primaries: the order in which primaries are run,
// collisions numbered and incomplete twins reported.
std::vector<TwinGroup> orderedGroups(const std::vector<RenameSubject>& subjects, const TwinOptions& options,
                                     BatchOrder order);

// For each listed folder, the stems of its names (in listing order) that belong to no subject of
// that folder: what continuing counters number after.
FolderContents existingStems(const FolderContents& folderContents, const std::vector<RenameSubject>& subjects);

// Moves each group whose planned names are taken, by other new names, by files that keep their
// names or by listed files outside the batch, to the first free "-2", "-3", …; the whole group moves
// together. A group that collides with itself gets "-10001" after 10000 refused numbers.
void addSuffixes(std::vector<PlannedRename>& items, const std::vector<TwinGroup>& groups,
                 const FolderContents& folderContents);

// The checks after planning: each name's own errors, duplicates within the batch, names taken by
// listed files outside the batch, unlisted folders and twins left out of the batch.
void checkNames(std::vector<PlannedRename>& items, const std::vector<TwinGroup>& groups,
                const FolderContents& folderContents, const TwinOptions& options);

}  // namespace corvane::RenamePreviewSteps
