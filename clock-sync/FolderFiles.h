// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Sha256.h"

#include <string>
#include <string_view>
#include <vector>

// Per-folder file names and file-list fingerprints, shared by the stores that keep one small file
// per photo folder (clock proposals, stack edits).
namespace corvane {

// The digest as two lower-case hexadecimal digits per byte.
std::string sha256Hex(const platform::Sha256::Digest& digest);

// `directory`/<sha256Hex of the folder's standardized path>.json: two spellings of one folder
// ("a/./b", "a/c/../b") share a file.
std::string folderFileURL(std::string_view directory, std::string_view folder);

// sha256Hex of the paths joined with "\n": changes with any path, their order and their number.
std::string fileListFingerprint(const std::vector<std::string>& paths);

}  // namespace corvane
