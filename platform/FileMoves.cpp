// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/FileMoves.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Uuid.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace corvane::platform::FileMoves {

namespace {

// "IMG_1.CR3 → _Scartate/IMG_1.CR3": the error names both places the way a person reads them.
std::string describe(const std::string& from, const std::string& to) {
    return "“" + Paths::fileName(from) + "” → “" + Paths::fileName(Paths::parent(to)) + "/" + Paths::fileName(to) + "”";
}

Status failure(int error, const std::string& from, const std::string& to) {
    errno = error;
    return Status::fromErrno(describe(from, to));
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

ssize_t readSome(int fd, char* data, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        return n;
    }
}

// Reads exactly `size` bytes unless the file ends first; the count read, or -1.
ssize_t readFull(int fd, char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = readSome(fd, data + done, size - done);
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// How the bytes of two open files relate, read from where each stands to its end.
CopyRelation relationFrom(int a, int b) {
    std::vector<char> left(1 << 16), right(1 << 16);
    for (;;) {
        const ssize_t l = readFull(a, left.data(), left.size());
        const ssize_t r = readFull(b, right.data(), right.size());
        if (l < 0 || r < 0) return CopyRelation::unrelated;
        const std::size_t common = static_cast<std::size_t>(std::min(l, r));
        if (std::memcmp(left.data(), right.data(), common) != 0) return CopyRelation::unrelated;
        if (l == r && l == 0) return CopyRelation::same;
        if (l < r) return CopyRelation::firstIsPart;
        if (r < l) return CopyRelation::secondIsPart;
    }
}

// Both files hold the same bytes (read again from the start).
bool sameContent(int a, int b) {
    if (::lseek(a, 0, SEEK_SET) != 0 || ::lseek(b, 0, SEEK_SET) != 0) return false;
    return relationFrom(a, b) == CopyRelation::same;
}

// Renames without replacing; where the file system refuses the flag, a hard link and removing the
// old name. Both names lie in one folder here.
int renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

// Makes a folder's new or removed names last before the next step depends on them.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

constexpr std::string_view copyMark = ".corvane-copy-";
constexpr std::size_t copyTagLength = 6;

}  // namespace

// ".<name>.corvane-copy-<6 hex digits>", the name cut short enough to stay within the file system's
// limit.
std::string temporaryNameBeside(const std::string& to) {
    std::string temp = Paths::parent(to);
    temp += "/.";
    temp += Paths::fileName(to).substr(0, 200);
    temp += copyMark;
    temp += Uuid::random().substr(0, copyTagLength);
    return temp;
}

namespace {

// Copies a regular file across file systems. The copy is written under a temporary name beside
// `to`, synced and compared, then renamed into place without replacing anything; only then is the
// original removed. A process killed at any moment leaves the original whole under its name, and
// at most a whole copy at `to` or a temporary copy that `removeLeftoverCopies` recognises: never a
// part of the file under either name.
Status copyAcross(const std::string& from, const std::string& to, const struct stat& info) {
    const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (source < 0) return failure(errno, from, to);
    std::string temp;
    int target = -1;
    for (int attempt = 0; attempt < 16 && target < 0; ++attempt) {
        temp = temporaryNameBeside(to);
        target = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 07777);
        if (target < 0 && errno != EEXIST) break;
    }
    if (target < 0) {
        const int error = errno;
        ::close(source);
        return failure(error, from, to);
    }
    int error = 0;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t n = readSome(source, buffer.data(), buffer.size());
        if (n < 0) { error = errno; break; }
        if (n == 0) break;
        if (!writeAll(target, buffer.data(), static_cast<std::size_t>(n))) { error = errno ? errno : EIO; break; }
    }
    if (error == 0 && ::fchmod(target, info.st_mode & 07777) != 0) error = errno;
    // The modification time travels with the file: a moved file's identity (size and modification
    // second) must still prove it is the file that was moved.
    const timespec times[2] = {info.st_atim, info.st_mtim};
    if (error == 0 && ::futimens(target, times) != 0) error = errno;
    if (error == 0 && ::fsync(target) != 0) error = errno;
    if (error == 0 && !sameContent(source, target)) error = EIO;
    ::close(source);
    if (::close(target) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());  // made exclusively above: it is our own copy
        return failure(error, from, to);
    }
    if (const int renamed = renameNoReplace(temp, to); renamed != 0) {
        ::unlink(temp.c_str());
        return failure(renamed, from, to);
    }
    // The whole copy is under its name for good before the original goes.
    syncFolder(Paths::parent(to));
    if (::unlink(from.c_str()) != 0) {
        const int unlinkError = errno;
        ::unlink(to.c_str());  // renamed into place just now without replacing: our own copy
        return failure(unlinkError, from, to);
    }
    syncFolder(Paths::parent(from));
    return Status::success();
}

Status linkAcross(const std::string& from, const std::string& to) {
    std::vector<char> target(4096);
    const ssize_t length = ::readlink(from.c_str(), target.data(), target.size() - 1);
    if (length < 0) return failure(errno, from, to);
    target[static_cast<std::size_t>(length)] = 0;
    if (::symlink(target.data(), to.c_str()) != 0) return failure(errno, from, to);
    if (::unlink(from.c_str()) != 0) {
        const int error = errno;
        ::unlink(to.c_str());
        return failure(error, from, to);
    }
    return Status::success();
}

}  // namespace

Status moveNoReplace(const std::string& from, const std::string& to) {
    // Across file systems: a verified copy, never over an existing name.
    const auto across = [&]() -> Status {
        struct stat info {};
        if (::lstat(from.c_str(), &info) != 0) return failure(errno, from, to);
        struct stat existing {};
        if (::lstat(to.c_str(), &existing) == 0) return failure(EEXIST, from, to);
        if (S_ISREG(info.st_mode)) return copyAcross(from, to, info);
        if (S_ISLNK(info.st_mode)) return linkAcross(from, to);
        return failure(EXDEV, from, to);
    };
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return Status::success();
    const int error = errno;
    if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
        // A file system without the flag: a hard link fails when the target exists, as wanted.
        struct stat info {};
        if (::lstat(from.c_str(), &info) != 0) return failure(errno, from, to);
        if (S_ISDIR(info.st_mode)) return failure(error, from, to);
        if (::link(from.c_str(), to.c_str()) != 0) {
            // Asking again would meet the same refusal without end: copy across instead.
            if (errno == EXDEV) return across();
            return failure(errno, from, to);
        }
        if (::unlink(from.c_str()) != 0) {
            const int unlinkError = errno;
            ::unlink(to.c_str());
            return failure(unlinkError, from, to);
        }
        return Status::success();
    }
    if (error != EXDEV) return failure(error, from, to);
    return across();
}

bool isLeftoverCopy(const std::string& name) {
    if (name.size() < 1 + copyMark.size() + copyTagLength || name.front() != '.') return false;
    const std::size_t mark = name.size() - copyTagLength - copyMark.size();
    return std::string_view(name).substr(mark, copyMark.size()) == copyMark;
}

void removeLeftoverCopies(const std::string& folder) {
    const auto names = Files::list(folder);
    if (!names) return;
    for (const std::string& name : *names) {
        if (!isLeftoverCopy(name)) continue;
        const std::string path = Paths::join(folder, name);
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(path.c_str());
    }
}

CopyRelation compareCopies(const std::string& first, const std::string& second) {
    const int a = ::open(first.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (a < 0) return CopyRelation::unrelated;
    const int b = ::open(second.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (b < 0) {
        ::close(a);
        return CopyRelation::unrelated;
    }
    CopyRelation relation = CopyRelation::unrelated;
    struct stat sa {}, sb {};
    if (::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && S_ISREG(sa.st_mode) && S_ISREG(sb.st_mode))
        relation = relationFrom(a, b);
    ::close(a);
    ::close(b);
    return relation;
}

std::optional<TimePoint> birthTime(const std::string& path) {
    struct statx info {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &info) != 0) return std::nullopt;
    if (!(info.stx_mask & STATX_BTIME)) return std::nullopt;
    return TimePoint(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(info.stx_btime.tv_sec) +
                                                                   std::chrono::nanoseconds(info.stx_btime.tv_nsec)));
}

}  // namespace corvane::platform::FileMoves
