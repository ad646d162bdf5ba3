// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace corvane::FolderListing {

// Folder names never listed: the other system's bookkeeping folders on cards and disks it wrote.
const std::set<std::string>& skippedNames();

// The direct subfolders of a folder, as full standardized paths, in the file browser's name order
// (numbers by value, letters ignoring case). Hidden entries ("." names, "._" among them), the
// skipped names, files and symbolic links are left out. Nothing when the path is not an existing
// directory or cannot be read; an empty list for a readable folder without subfolders. Blocks on
// the file system: never call it on the main thread.
std::optional<std::vector<std::string>> subfolders(const std::string& folder);

}  // namespace corvane::FolderListing
