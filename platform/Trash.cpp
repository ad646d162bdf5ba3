// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Trash.h"

#include "platform/AppFolders.h"
#include "platform/FileMoves.h"
#include "platform/Files.h"
#include "platform/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace corvane::platform::Trash {

namespace {

std::string uidText() { return std::to_string(::getuid()); }

// Bytes other than the unreserved ones and "/" as %XX, as the trash info's Path key wants them.
std::string percentEncoded(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : path) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~' || c == '/') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The deletion date in the user's local time, without a zone: the form file managers read back.
std::string deletionDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

bool makePrivateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

// Makes the trash's "files" and "info" folders; false when the trash cannot be used.
bool prepare(const std::string& trash) {
    return makePrivateFolder(trash) && makePrivateFolder(trash + "/files") && makePrivateFolder(trash + "/info");
}

// The mount point of the file system that `path` (an existing item) lies on.
std::string topDirectory(const std::string& path, dev_t device) {
    std::string top = Paths::parent(path);
    while (top != "/") {
        const std::string up = Paths::parent(top);
        struct stat info {};
        if (::stat(up.c_str(), &info) != 0 || info.st_dev != device) break;
        top = up;
    }
    return top;
}

// The trash of the file system mounted at `top`: the administrator's sticky .Trash/$uid, else
// .Trash-$uid; nothing when neither can be used.
std::optional<std::string> topTrash(const std::string& top) {
    const std::string shared = Paths::join(top, ".Trash");
    struct stat info {};
    if (::lstat(shared.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX)) {
        const std::string own = shared + "/" + uidText();
        if (prepare(own)) return own;
    }
    const std::string own = Paths::join(top, ".Trash-" + uidText());
    if (prepare(own)) return own;
    return std::nullopt;
}

// "IMG_1.CR3", then "IMG_1 2.CR3", "IMG_1 3.CR3"…: the number before the last extension.
std::string candidate(const std::string& name, int n) {
    if (n == 1) return name;
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return name + " " + std::to_string(n);
    return name.substr(0, dot) + " " + std::to_string(n) + name.substr(dot);
}

// Picks a name free in both of the trash's folders, writing nothing.
std::string freePlaceIn(const std::string& path, const std::string& trash) {
    const std::string name = Paths::fileName(path);
    for (int n = 1;; ++n) {
        const std::string free = candidate(name, n);
        const std::string target = trash + "/files/" + free;
        const std::string infoPath = trash + "/info/" + free + ".trashinfo";
        struct stat existing {};
        if (::lstat(target.c_str(), &existing) == 0 || ::lstat(infoPath.c_str(), &existing) == 0) continue;
        return target;
    }
}

// The trash that takes the file: its own file system's, else the home trash.
Status trashFor(const std::string& path, std::string& trash) {
    struct stat item {};
    if (::lstat(path.c_str(), &item) != 0) return Status::fromErrno("“" + Paths::fileName(path) + "” → Trash");
    const std::string home = homeTrash();
    (void)Files::createDirectories(AppFolders::dataHome(), 0700);  // prepare() below fails in its place
    const bool homeUsable = prepare(home);
    struct stat homeInfo {};
    const bool sameDevice = homeUsable && ::stat(home.c_str(), &homeInfo) == 0 && homeInfo.st_dev == item.st_dev;
    if (!sameDevice) {
        if (const auto own = topTrash(topDirectory(path, item.st_dev))) {
            trash = *own;
            return Status::success();
        }
    }
    if (!homeUsable) {
        errno = EACCES;
        return Status::fromErrno("“" + Paths::fileName(path) + "” → Trash " + home);
    }
    trash = home;
    return Status::success();
}

}  // namespace

std::string homeTrash() { return AppFolders::dataHome() + "/Trash"; }

Status choose(const std::string& given, std::string& place) {
    const std::string path = Paths::standardize(given);
    std::string trash;
    if (Status found = trashFor(path, trash); !found.ok()) return found;
    place = freePlaceIn(path, trash);
    return Status::success();
}

Status claim(const std::string& given, const std::string& place) {
    const std::string path = Paths::standardize(given);
    const std::string name = Paths::fileName(path);
    const auto trash = trashFolderOf(place);
    if (!trash) {
        errno = EINVAL;
        return Status::fromErrno("“" + name + "” → " + place);
    }
    struct stat existing {};
    if (::lstat(place.c_str(), &existing) == 0) {
        errno = EEXIST;
        return Status::fromErrno("“" + name + "” → Trash");
    }
    const std::string info = "[Trash Info]\nPath=" + percentEncoded(path) + "\nDeletionDate=" + deletionDate() + "\n";
    const std::string infoPath = *trash + "/info/" + Paths::fileName(place) + ".trashinfo";
    // Made exclusively: the info file is how two programs trashing at once agree on a name.
    const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return Status::fromErrno("“" + name + "” → Trash");
    std::size_t written = 0;
    while (written < info.size()) {
        const ssize_t w = ::write(fd, info.data() + written, info.size() - written);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        written += static_cast<std::size_t>(w);
    }
    const bool whole = written == info.size() && ::fsync(fd) == 0;
    const int writeError = errno;
    ::close(fd);
    if (!whole) {
        ::unlink(infoPath.c_str());
        errno = writeError ? writeError : EIO;
        return Status::fromErrno("“" + name + "” → Trash");
    }
    return Status::success();
}

Status reserve(const std::string& given, std::string& place) {
    for (;;) {
        if (Status chosen = choose(given, place); !chosen.ok()) return chosen;
        Status claimed = claim(given, place);
        if (claimed.code != EEXIST) return claimed;  // else taken meanwhile: another name
    }
}

void release(const std::string& place) { forgetRestored(place); }

Status moveToTrash(const std::string& given, std::string& trashedPath) {
    for (;;) {
        std::string place;
        if (Status reserved = reserve(given, place); !reserved.ok()) return reserved;
        Status moved = FileMoves::moveNoReplace(Paths::standardize(given), place);
        if (moved.ok()) {
            trashedPath = place;
            return moved;
        }
        release(place);
        if (moved.code != EEXIST) return moved;  // else the name was taken meanwhile: another one
    }
}

std::optional<std::string> trashFolderOf(const std::string& trashedPath) {
    const std::string files = Paths::parent(trashedPath);
    if (Paths::fileName(files) != "files") return std::nullopt;
    const std::string trash = Paths::parent(files);
    const std::string name = Paths::fileName(trash);
    if (trash == homeTrash() || name == ".Trash-" + uidText() ||
        (name == uidText() && Paths::fileName(Paths::parent(trash)) == ".Trash"))
        return trash;
    return std::nullopt;
}

void forgetRestored(const std::string& trashedPath) {
    const auto trash = trashFolderOf(trashedPath);
    if (!trash) return;
    // Only once the file has left: an entry whose file is still in the trash stays listed.
    struct stat existing {};
    if (::lstat(trashedPath.c_str(), &existing) == 0) return;
    ::unlink((*trash + "/info/" + Paths::fileName(trashedPath) + ".trashinfo").c_str());
}

void forgetOrphans(const std::string& trash, const std::string& originalFolder, std::chrono::seconds minimumAge) {
    const auto names = Files::list(trash + "/info");
    if (!names) return;
    const std::string wanted = "\nPath=" + percentEncoded(Paths::standardize(originalFolder)) + "/";
    const std::time_t before = std::time(nullptr) - static_cast<std::time_t>(minimumAge.count());
    for (const std::string& name : *names) {
        if (!name.ends_with(".trashinfo")) continue;
        const std::string file = trash + "/files/" + name.substr(0, name.size() - 10);
        const std::string infoPath = trash + "/info/" + name;
        struct stat existing {};
        if (::lstat(file.c_str(), &existing) == 0) continue;
        if (::lstat(infoPath.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode) || existing.st_mtime > before)
            continue;
        const auto text = Files::readAll(infoPath);
        if (!text) continue;
        const std::size_t at = text->find(wanted);
        if (at == std::string::npos) continue;
        const std::size_t end = text->find('\n', at + wanted.size());
        const std::size_t from = at + wanted.size();
        const std::string rest = text->substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (rest.empty() || rest.find('/') != std::string::npos) continue;  // a file directly in the folder
        // Still without its file after the check above: a place claimed and never used.
        if (::lstat(file.c_str(), &existing) != 0) ::unlink(infoPath.c_str());
    }
}

}  // namespace corvane::platform::Trash
