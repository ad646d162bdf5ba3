// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// The planning steps of a rename preview that do not run the rule stack; private to the preview,
// declared here so that they are tested on their own.
#include "RenameEngine/BatchOrder.h"
#include "RenameEngine/NameKey.h"
#include "RenameEngine/PlannedRename.h"
#include "RenameEngine/TwinGroup.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::RenamePreviewSteps {

// The twin groups in the batch order of their primaries: the order in which primaries are run,
// collisions numbered and incomplete twins reported.
std::vector<TwinGroup> orderedGroups(const std::vector<RenameSubject>& subjects, const TwinOptions& options,
                                     BatchOrder order);

// For each listed folder, the stems of its names (in listing order) that belong to no subject of
// that folder: what continuing counters number after.
FolderContents existingStems(const FolderContents& folderContents, const std::vector<RenameSubject>& subjects);

// The folders of a batch, numbered, with the listings of those folders and the name keys that the
// collision checks compare, computed once per preview. Folders compare canonically composed;
// listings of folders that hold no subject play no part.
//
// A listed name is a file of the batch only when it is a subject's current name exactly (composed,
// with case). A folder of a case-sensitive file system may hold IMG_1.JPG and img_1.jpg side by
// side; when only one of them is in the batch, the other is still a file on disk that a new name
// must not take, although both names have one key.
struct Listings {
    struct Folder {
        const std::vector<std::string>* names = nullptr;  // null when the caller did not list the folder
        std::vector<NameKey> keys;                        // the key of each listed name
        std::vector<bool> inBatch;                        // whether each listed name is a batch file's
    };
    std::vector<Folder> folders;          // by folder number
    std::vector<std::uint32_t> folderOf;  // per subject: the number of its folder

    static Listings of(const std::vector<RenameSubject>& subjects, const FolderContents& folderContents);
};

// Moves each group whose planned names are taken, by other new names, by files that keep their
// names or by listed files outside the batch, to the first free "-2", "-3", …; the whole group moves
// together. A group that collides with itself gets "-10001" after 10000 refused numbers.
void addSuffixes(std::vector<PlannedRename>& items, const std::vector<TwinGroup>& groups, const Listings& listings);

// The checks after planning: each name's own errors, duplicates within the batch, names taken by
// listed files outside the batch, unlisted folders and twins left out of the batch.
void checkNames(std::vector<PlannedRename>& items, const std::vector<TwinGroup>& groups, const Listings& listings,
                const TwinOptions& options);

}  // namespace corvane::RenamePreviewSteps
