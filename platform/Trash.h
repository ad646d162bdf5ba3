// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Status.h"

#include <chrono>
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

// The two steps of `moveToTrash`, for a caller that records where the file will go before it moves:
// picks the file's place in the trash and writes its info there, without moving the file. The file
// is then moved to `place` with `FileMoves::moveNoReplace`; a place not used is given back with
// `release`.
Status reserve(const std::string& path, std::string& place);
void release(const std::string& place);

// `reserve` in two steps, for a caller that records the place before anything is written there:
// `choose` picks a place free in the trash (its "files" and "info" folders) and writes nothing;
// `claim` then writes the place's info, exclusively: it fails with EEXIST when the place was taken
// meanwhile, and writes nothing then.
Status choose(const std::string& path, std::string& place);
Status claim(const std::string& path, const std::string& place);

// The trash folder ("…/Trash", "…/.Trash-1000") that `trashedPath` lies directly in, under its
// "files" folder; nothing when the path is not a trashed file's place.
std::optional<std::string> trashFolderOf(const std::string& trashedPath);

// After a trashed file was moved back out of the trash: removes its "<name>.trashinfo", so the
// desktop no longer lists it. Nothing happens for a path that is no trashed file's place.
void forgetRestored(const std::string& trashedPath);

// Removes the info entries of `trash` that name a file directly in `originalFolder` but have no file
// in the trash: places claimed by a process that died before its file moved. Entries younger than
// `minimumAge` stay, as another program may be about to move their file.
void forgetOrphans(const std::string& trash, const std::string& originalFolder, std::chrono::seconds minimumAge);

// The home trash folder: $XDG_DATA_HOME/Trash.
std::string homeTrash();

}  // namespace corvane::platform::Trash
