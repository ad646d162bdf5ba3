// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::platform::Files {

struct Attributes {
    std::int64_t size = 0;
    double modified = 0;              // seconds since 1970, with the fraction the file system keeps
    std::int64_t modifiedSeconds = 0; // the floor of `modified`
    std::uint32_t mode = 0;           // permission bits
    bool isDirectory = false;
    bool isRegular = false;
    bool isSymlink = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const Attributes&) const = default;
};

// Attributes of the item itself (a symbolic link is not followed), or nothing when it cannot be read.
std::optional<Attributes> attributes(const std::string& path);
// Attributes of what the path leads to (links followed).
std::optional<Attributes> attributesFollowingLinks(const std::string& path);

bool exists(const std::string& path);
bool isDirectory(const std::string& path);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readAll(const std::string& path);

// Creates the folder and every missing parent; an existing folder is success.
Status createDirectories(const std::string& path, std::uint32_t mode = 0755);
Status remove(const std::string& path);            // a file or an empty folder
Status rename(const std::string& from, const std::string& to);  // same file system, replaces `to`

// The names in a folder (no "." or ".."), unsorted, or nothing when it cannot be listed.
std::optional<std::vector<std::string>> list(const std::string& folder);

// A folder entry with what it is in itself (a symbolic link is not followed).
struct Entry {
    enum class Kind { file, directory, symlink, other };
    std::string name;
    Kind kind = Kind::other;
    bool operator==(const Entry&) const = default;
};
// The entries of a folder (no "." or ".."), unsorted, or nothing when it cannot be listed. The kind
// comes with the listing where the file system gives it; otherwise the entry is looked at once, and
// one that cannot be looked at counts as `other`.
std::optional<std::vector<Entry>> listEntries(const std::string& folder);

}  // namespace corvane::platform::Files
