// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace corvane {

// What a photo file looked like when it was read: its size and modification time. Whatever is kept
// of a file (its previews, its thumbnail, a failed decode) holds the stamp taken before the file was
// read, so a copy that grows or is rewritten while its folder is open is read again the next time
// it is shown, and a read that overlapped a change never passes for the file as it is now.
struct FileStamp {
    std::int64_t size = 0;
    double modified = 0;  // seconds since 1970, with the fraction the file system keeps

    bool operator==(const FileStamp&) const = default;

    // The file's stamp now (links followed); none when its attributes cannot be read (it is gone).
    static std::optional<FileStamp> of(const std::string& path);
};

}  // namespace corvane
