// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Status.h"
#include "platform/Time.h"

#include <optional>
#include <string>

// Moving files without ever replacing one. A plain rename(2) silently replaces its target; these
// moves fail with EEXIST instead, so no file the user made can be lost to a name clash.
namespace corvane::platform::FileMoves {

// Moves the item at `from` to `to`, failing with EEXIST when anything exists at `to`. On one file
// system this is renameat2 with RENAME_NOREPLACE, or, where the file system refuses that flag, a
// hard link followed by removing the old name. Across file systems (EXDEV) a regular file is copied
// to `to` (created exclusively, keeping its permission bits and modification time), synced,
// compared with the original, and only then is the original removed; a symbolic link is made anew.
// On failure nothing is left at `to` that was not there before, and `from` is untouched.
Status moveNoReplace(const std::string& from, const std::string& to);

// When the file was created, where the file system keeps it (statx birth time); nothing otherwise.
std::optional<TimePoint> birthTime(const std::string& path);

}  // namespace corvane::platform::FileMoves
