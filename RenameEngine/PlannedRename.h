// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/FileName.h"
#include "RenameEngine/NameError.h"
#include "RenameEngine/PreviewWarning.h"
#include "RenameEngine/RenameSubject.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvane {

// What the caller knows of the folders on disk: for each folder path (the same text as
// `RenameSubject::folder`) the names of the files in it now, batch files included. A folder that is
// not a key has not been listed.
using FolderContents = std::unordered_map<std::string, std::vector<std::string>>;

enum class PreviewStatus { unchanged, ok, warning, error };

// The planned new name of one file of a batch, with what stands in its way.
struct PlannedRename {
    RenameSubject subject;                    // the file as given
    FileName newName;                         // the planned name
    std::optional<std::size_t> primaryIndex;  // for a twin that follows another file: that file's index
    std::vector<NameError> errors;            // reasons the rename must not happen
    std::vector<PreviewWarning> warnings;     // points for the user's attention

    // The full name changes (by canonical equivalence, with case: a change of case is a change).
    bool changesName() const;
    // error, else warning, else ok when the name changes, else unchanged.
    PreviewStatus status() const;

    bool operator==(const PlannedRename&) const = default;
    std::size_t hash() const;
};

}  // namespace corvane

template <>
struct std::hash<corvane::PlannedRename> {
    std::size_t operator()(const corvane::PlannedRename& item) const noexcept { return item.hash(); }
};
