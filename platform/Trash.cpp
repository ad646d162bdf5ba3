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

// The info entry of a place in the trash.
std::string infoOf(const std::string& trash, const std::string& place) {
    return trash + "/info/" + Paths::fileName(place) + ".trashinfo";
}

// The value of an info entry's Path key, as written (percent-encoded); empty when it has none.
std::string pathLineOf(const std::string& text) {
    std::size_t at = text.starts_with("Path=") ? 0 : text.find("\nPath=");
    if (at == std::string::npos) return {};
    at = text.find('=', at) + 1;
    const std::size_t end = text.find('\n', at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// Creates the file exclusively and writes the bytes to storage: 0, or the error that stopped it
// (a file cut short is removed again).
int writeNew(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    std::size_t written = 0;
    int error = 0;
    while (written < bytes.size() && error == 0) {
        const ssize_t w = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) error = w < 0 ? errno : EIO;
        else written += static_cast<std::size_t>(w);
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    ::close(fd);
    if (error != 0) ::unlink(path.c_str());
    return error;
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

std::string entryFor(const std::string& given) {
    return "[Trash Info]\nPath=" + percentEncoded(Paths::standardize(given)) + "\nDeletionDate=" + deletionDate() + "\n";
}

Status claim(const std::string& given, const std::string& place, const std::string& entry) {
    const std::string name = Paths::fileName(Paths::standardize(given));
    const auto trash = trashFolderOf(place);
    if (!trash) {
        errno = EINVAL;
        return Status::fromErrno("“" + name + "” → " + place);
    }
    auto failed = [&](int error) {
        errno = error;
        return Status::fromErrno("“" + name + "” → Trash");
    };
    const std::string infoPath = infoOf(*trash, place);
    struct stat existing {};
    if (::lstat(place.c_str(), &existing) == 0 || ::lstat(infoPath.c_str(), &existing) == 0) return failed(EEXIST);
    // The entry is written whole under a temporary name and linked in without replacing anything,
    // so that it appears complete or not at all: whoever finds an entry under the place's name can
    // tell by its bytes whether it is the one recorded. Being exclusive, the link is also how two
    // programs trashing at once agree on a name.
    std::string temp;
    int error = EEXIST;
    for (int attempt = 0; attempt < 16 && error == EEXIST; ++attempt) {
        temp = FileMoves::temporaryNameBeside(infoPath);
        error = writeNew(temp, entry);
    }
    if (error != 0) return failed(error);
    const Status linked = FileMoves::moveNoReplace(temp, infoPath);
    if (linked.ok()) return linked;
    ::unlink(temp.c_str());
    if (linked.code == EEXIST) return failed(EEXIST);
    // A file system that can neither rename without replacing nor link: the entry is created
    // exclusively in place, as desktops do.
    if (const int direct = writeNew(infoPath, entry); direct != 0) return failed(direct);
    return Status::success();
}

void release(const std::string& place, const std::string& entry) {
    const auto trash = trashFolderOf(place);
    if (!trash) return;
    // The move did not happen, so whatever is at the place is not what the entry describes.
    const std::string infoPath = infoOf(*trash, place);
    if (Files::readAll(infoPath) == entry) ::unlink(infoPath.c_str());
}

Status moveToTrash(const std::string& given, std::string& trashedPath) {
    for (;;) {
        std::string place;
        if (Status chosen = choose(given, place); !chosen.ok()) return chosen;
        const std::string entry = entryFor(given);
        if (Status claimed = claim(given, place, entry); !claimed.ok()) {
            if (claimed.code == EEXIST) continue;  // taken meanwhile: another name
            return claimed;
        }
        Status moved = FileMoves::moveNoReplace(Paths::standardize(given), place);
        if (moved.ok()) {
            trashedPath = place;
            return moved;
        }
        release(place, entry);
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

namespace {

// The info file of a trashed item that has left the trash; none while the item is still there (its
// entry stays listed) or when the place is not in a trash.
std::optional<std::string> infoOfLeftItem(const std::string& trashedPath) {
    const auto trash = trashFolderOf(trashedPath);
    if (!trash) return std::nullopt;
    struct stat existing {};
    if (::lstat(trashedPath.c_str(), &existing) == 0) return std::nullopt;
    return infoOf(*trash, trashedPath);
}

}  // namespace

void forgetEntry(const std::string& trashedPath, const std::string& entry) {
    const auto infoPath = infoOfLeftItem(trashedPath);
    if (infoPath && Files::readAll(*infoPath) == entry) ::unlink(infoPath->c_str());
}

void forgetRestored(const std::string& trashedPath, const std::string& originalPath) {
    const auto infoPath = infoOfLeftItem(trashedPath);
    if (!infoPath) return;
    const auto text = Files::readAll(*infoPath);
    if (text && pathLineOf(*text) == percentEncoded(Paths::standardize(originalPath))) ::unlink(infoPath->c_str());
}

void removeLeftoverClaims(const std::string& trashedPath) {
    if (const auto trash = trashFolderOf(trashedPath)) FileMoves::removeLeftoverCopies(*trash + "/info");
}

}  // namespace corvane::platform::Trash
