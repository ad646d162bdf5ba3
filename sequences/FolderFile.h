// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "clock-sync/FolderFiles.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/Status.h"

#include <optional>
#include <string>

namespace corvane {

// One small JSON file per photo folder in `directory`, named by `folderFileURL`, holding one value.
// `Value` gives `std::string encoded() const` and `static std::optional<Value> decode(std::string_view)`.
// Plain file operations on the caller's thread; the files are small.
template <typename Value>
struct FolderFile {
    std::string directory;

    bool operator==(const FolderFile&) const = default;

    std::string fileOf(const std::string& folder) const { return folderFileURL(directory, folder); }

    // The folder's value; nothing when its file is missing, unreadable or does not decode.
    std::optional<Value> load(const std::string& folder) const {
        const auto bytes = platform::Files::readAll(fileOf(folder));
        if (!bytes) return std::nullopt;
        return Value::decode(*bytes);
    }

    // Writes the value whole and atomically, creating `directory` when missing. A failure leaves the
    // previous file as it was and is returned: the caller decides whom to tell.
    platform::Status save(const Value& value, const std::string& folder) const {
        (void)platform::Files::createDirectories(directory);  // a failure shows in the write below
        return platform::AtomicFile::write(fileOf(folder), value.encoded());
    }
};

}  // namespace corvane
