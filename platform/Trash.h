// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Status.h"

#include <optional>
#include <string>

// The desktop's Trash, laid out as every freedesktop desktop reads it: the home trash
// $XDG_DATA_HOME/Trash, or for a file on another file system that file system's own
// $topdir/.Trash/$uid (when the administrator made it, sticky and not a link) or $topdir/.Trash-$uid.
// Each trashed file gets its "<name>.trashinfo" (the original path percent-encoded, the deletion
// date) created exclusively in the trash's info folder, under a name free in both folders.
namespace corvane::platform::Trash {

// Moves the file into the trash and returns its real place there ("…/Trash/files/<name>"). Never
// replaces anything; when the file's own file system has no usable trash it goes to the home trash,
// copied and verified before the original is removed. Fails with the error that stopped it.
Status moveToTrash(const std::string& path, std::string& trashedPath);

// `moveToTrash` in steps, for a caller that records where the file will go, and the info entry
// that will say so, before anything is written into the trash: `choose` picks a place free in the
// trash (a name held neither by a file nor by an info entry) and writes nothing; `entryFor` is the
// info entry for the file, dated now; `claim` then writes that entry for the place, exclusively
// and whole or not at all: it fails with EEXIST when the place was taken meanwhile, and writes
// nothing then. The file is then moved to `place` with `FileMoves::moveNoReplace`; a claimed place
// not used is given back with `release`.
Status choose(const std::string& path, std::string& place);
std::string entryFor(const std::string& path);
Status claim(const std::string& path, const std::string& place, const std::string& entry);
void release(const std::string& place, const std::string& entry);

// The trash folder ("…/Trash", "…/.Trash-1000") that `trashedPath` lies directly in, under its
// "files" folder; nothing when the path is not a trashed file's place.
std::optional<std::string> trashFolderOf(const std::string& trashedPath);

// Once no file is at its place in the trash any more, forgets the place's info entry so the desktop
// no longer lists it, but only an entry that is provably the caller's: `forgetEntry` removes it when
// it holds exactly the bytes `entry` (what `claim` wrote); `forgetRestored`, for a caller that took
// the file out of the trash itself without knowing the entry's bytes, when it names `originalPath`.
// Another program's entry for that name (one that took the name after a claim that never happened)
// stays. Nothing happens for a path that is no trashed file's place.
void forgetEntry(const std::string& trashedPath, const std::string& entry);
void forgetRestored(const std::string& trashedPath, const std::string& originalPath);

// Removes what a claim cut short left in the info folder of the trash holding `trashedPath`: an
// entry still under its temporary name, never seen by the desktop.
void removeLeftoverClaims(const std::string& trashedPath);

// The home trash folder: $XDG_DATA_HOME/Trash.
std::string homeTrash();

}  // namespace corvane::platform::Trash
