// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

namespace corvane::platform::Files {
namespace {

Attributes fromStat(const struct stat& st) {
    Attributes a;
    a.size = st.st_size;
    // Seconds and nanoseconds are joined into one number: tv_sec 1000 and tv_nsec 500000000 give
    // 1000.5.
    a.modified = static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) / 1e9;
    a.modifiedSeconds = st.st_mtim.tv_sec;  // tv_nsec is never negative, so tv_sec is the floor
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type, which the flags below carry instead.
    a.mode = st.st_mode & 07777;
    a.isDirectory = S_ISDIR(st.st_mode);
    a.isRegular = S_ISREG(st.st_mode);
    a.isSymlink = S_ISLNK(st.st_mode);
    a.device = st.st_dev;
    a.inode = st.st_ino;
    return a;
}

}  // namespace

std::optional<Attributes> attributes(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    return fromStat(st);
}

std::optional<Attributes> attributesFollowingLinks(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return fromStat(st);
}

// lstat does not follow links, so a link whose target is gone still counts as existing.
bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// stat follows links, so a link to a folder counts as a folder.
bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> readAll(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    struct stat st;
    // The size is only a hint for reserving; reading goes on until end of file, so a failed fstat
    // or a reported size of zero still yields the whole content.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // An interrupted read is retried; any other error closes the file and drops the bytes
            // read so far.
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

Status createDirectories(const std::string& path, std::uint32_t mode) {
    if (path.empty()) return Status::failure("empty folder path");
    if (isDirectory(path)) return Status::success();
    // The search for slashes starts past the first character, so an absolute path never yields an
    // empty prefix: "/a/b" makes "/a" and then "/a/b".
    std::size_t at = 1;
    while (at <= path.size()) {
        const std::size_t slash = path.find('/', at);
        const std::string prefix = path.substr(0, slash);
        // EEXIST is accepted for every prefix, even one that is a file; the check after the loop
        // reports that case as ENOTDIR.
        if (!prefix.empty() && ::mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST)
            return Status::fromErrno("mkdir " + prefix);
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    return isDirectory(path) ? Status::success() : Status::failure("not a folder: " + path, ENOTDIR);
}

Status remove(const std::string& path) {
    // ::remove takes a file or an empty folder; a folder with anything in it fails.
    if (::remove(path.c_str()) != 0) return Status::fromErrno("remove " + path);
    return Status::success();
}

Status rename(const std::string& from, const std::string& to) {
    // The C rename replaces an existing `to` without warning.
    if (::rename(from.c_str(), to.c_str()) != 0) return Status::fromErrno("rename " + from);
    return Status::success();
}

std::optional<std::vector<std::string>> list(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

std::optional<std::vector<Entry>> listEntries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return std::nullopt;
    std::vector<Entry> entries;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        Entry::Kind kind = Entry::Kind::other;
        // d_type comes with the listing; a file system that does not fill it reports DT_UNKNOWN,
        // and only then is the entry looked up.
        switch (entry->d_type) {
        case DT_REG: kind = Entry::Kind::file; break;
        case DT_DIR: kind = Entry::Kind::directory; break;
        case DT_LNK: kind = Entry::Kind::symlink; break;
        case DT_UNKNOWN: {
            struct stat st {};
            // The lookup is relative to the open folder and does not follow links, so a link stays
            // a link; if it fails, the kind stays other.
            if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                kind = S_ISREG(st.st_mode) ? Entry::Kind::file
                     : S_ISDIR(st.st_mode) ? Entry::Kind::directory
                     : S_ISLNK(st.st_mode) ? Entry::Kind::symlink
                                           : Entry::Kind::other;
            }
            break;
        }
        // Devices, pipes and sockets are all counted as other.
        default: break;
        }
        entries.push_back({std::string(name), kind});
    }
    ::closedir(dir);
    return entries;
}

}  // namespace corvane::platform::Files
