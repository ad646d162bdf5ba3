// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace corvane {

// Size and modification second of a file: proves later that a rejected or moved file is still the
// file the user rejected.
struct FileIdentity {
    std::int64_t size = 0;
    std::int64_t modified = 0;  // whole seconds since 1970, the floor of the exact time

    // The identity of the file at `path` (attributes only, never opened), or nothing when they cannot be read.
    static std::optional<FileIdentity> ofFile(const std::string& path);

    bool operator==(const FileIdentity&) const = default;
};

}  // namespace corvane

template <>
struct std::hash<corvane::FileIdentity> {
    std::size_t operator()(const corvane::FileIdentity& i) const noexcept {
        return std::hash<std::int64_t>()(i.size) * 31 ^ std::hash<std::int64_t>()(i.modified);
    }
};
