// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/AtomicFile.h"

#include "platform/Paths.h"
#include "platform/Uuid.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace corvane::platform::AtomicFile {
namespace {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

Status write(const std::string& path, std::string_view bytes, const std::optional<std::string>& tempName,
             Step* failedAt) {
    Step ignored;
    Step& step = failedAt ? *failedAt : ignored;
    const std::string folder = Paths::parent(path);
    std::string name;
    if (tempName) {
        name = *tempName;
    } else {
        // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on a chain of "." + text.
        name = ".";
        name += Paths::fileName(path);
        name += '.';
        name += Uuid::random();
        name += ".tmp";
    }
    const std::string temp = Paths::join(folder, name);

    struct stat old;
    const bool replacing = ::stat(path.c_str(), &old) == 0;
    step = Step::create;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Status::fromErrno("create " + temp);
    step = Step::write;
    auto fail = [&](const std::string& what) {
        Status status = Status::fromErrno(what);
        ::close(fd);
        ::unlink(temp.c_str());
        return status;
    };
    // The replacement keeps the permissions the user (or another program) gave the old file.
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) return fail("chmod " + temp);
    if (!writeAll(fd, bytes)) return fail("write " + temp);
    if (::fsync(fd) != 0) return fail("sync " + temp);
    if (::close(fd) != 0) {
        Status status = Status::fromErrno("close " + temp);
        ::unlink(temp.c_str());
        return status;
    }
    step = Step::rename;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Status status = Status::fromErrno("rename " + temp);
        ::unlink(temp.c_str());
        return status;
    }
    // Make the rename itself durable; a failure here leaves a correct file and is not reported.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Status::success();
}

}  // namespace corvane::platform::AtomicFile
