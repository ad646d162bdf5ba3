// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/FolderFiles.h"

#include "platform/Paths.h"

namespace corvane {

// Keeps the one hex spelling shared by file names and fingerprints.
std::string sha256Hex(const platform::Sha256::Digest& digest) { return platform::Sha256::hex(digest); }

std::string folderFileURL(std::string_view directory, std::string_view folder) {
    const std::string standardized = platform::Paths::standardize(folder);
    return platform::Paths::join(directory, sha256Hex(platform::Sha256::of(standardized)) + ".json");
}

std::string fileListFingerprint(const std::vector<std::string>& paths) {
    std::string joined;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // The separator goes between paths only, so ["ab"] and ["a", "b"] hash differently, and a
        // single path hashes as itself.
        if (i > 0) joined += '\n';
        joined += paths[i];
    }
    return sha256Hex(platform::Sha256::of(joined));
}

}  // namespace corvane
