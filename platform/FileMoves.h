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
// under a temporary name beside `to` (keeping its permission bits and modification time), synced,
// compared with the original, renamed to `to` without replacing anything, and only then is the
// original removed; a symbolic link is made anew. On failure nothing is left at `to` that was not
// there before, and `from` is untouched. A process killed in the middle leaves the original whole
// and, besides it, at most a whole copy at `to` or a temporary copy: never part of a file at `to`.
Status moveNoReplace(const std::string& from, const std::string& to);

// A fresh temporary name beside `to` (".<name>.corvane-copy-<6 hex digits>"), of the form that
// `isLeftoverCopy` recognises, for a file written whole before it is renamed to `to`.
std::string temporaryNameBeside(const std::string& to);

// Whether a folder entry is the temporary copy of a move across file systems that never finished.
bool isLeftoverCopy(const std::string& name);
// Removes the temporary copies of unfinished moves across file systems from the folder. Such a copy
// is never the only one: its original stays until the copy is whole under its final name.
void removeLeftoverCopies(const std::string& folder);

// How the contents of two regular files relate: the same bytes, or one holds the first part of the
// other (what a copy interrupted before its end leaves), or neither (also when one cannot be read).
enum class CopyRelation { unrelated, same, firstIsPart, secondIsPart };
CopyRelation compareCopies(const std::string& first, const std::string& second);

// When the file was created, where the file system keeps it (statx birth time); nothing otherwise.
std::optional<TimePoint> birthTime(const std::string& path);

}  // namespace corvane::platform::FileMoves
