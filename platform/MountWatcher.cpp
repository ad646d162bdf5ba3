// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/MountWatcher.h"

#include "platform/Dispatcher.h"
#include "platform/SignalStack.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <unordered_map>

namespace corvane::platform {

namespace {

// mountinfo writes space, tab, newline and backslash as three octal digits after a backslash.
std::string unescape(std::string_view field) {
    // "\040" is 4×8+0 = 32, a space, so "/media/my\040card" gives "/media/my card"; a backslash
    // not followed by three octal digits is copied as it is.
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto octal = [&](std::size_t k) { return k < field.size() && field[k] >= '0' && field[k] <= '7'; };
        if (field[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            out.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
            i += 3;
            continue;
        }
        out.push_back(field[i]);
    }
    return out;
}

// Splits on runs of spaces, so no field is ever empty.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole file from its start; empty when it cannot be read.
std::string readAll(int fd) {
    std::string text;
    // Seeks back to the start so that one descriptor can be read again on every change; a failed
    // seek gives an empty text, and a failed read keeps what was read before it.
    if (::lseek(fd, 0, SEEK_SET) < 0) return text;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

std::string readPath(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string text = readAll(fd);
    ::close(fd);
    return text;
}

}  // namespace

std::vector<MountEntry> MountTable::parse(std::string_view mountinfo) {
    // "36 35 98:0 /mnt1 /mnt/parent rw,noatime master:1 - ext3 /dev/root rw,errors=continue":
    // the mount point is the fifth field; after the optional fields a lone "-" precedes the file
    // system type and the source.
    std::vector<MountEntry> entries;
    std::size_t start = 0;
    while (start < mountinfo.size()) {
        std::size_t end = mountinfo.find('\n', start);
        if (end == std::string_view::npos) end = mountinfo.size();
        const auto parts = fields(mountinfo.substr(start, end - start));
        start = end + 1;
        // Fields 0 to 5 are always present and at least the "-" must follow; the search for it
        // starts at field 6, past any optional fields. A line with nothing after "-" is dropped,
        // while a missing source is allowed.
        if (parts.size() < 7) continue;
        std::size_t dash = 6;
        while (dash < parts.size() && parts[dash] != "-") ++dash;
        if (dash + 1 >= parts.size()) continue;
        MountEntry entry;
        entry.mountPoint = unescape(parts[4]);
        if (entry.mountPoint.empty() || entry.mountPoint.front() != '/') continue;
        entry.fileSystem = unescape(parts[dash + 1]);
        if (dash + 2 < parts.size()) entry.source = unescape(parts[dash + 2]);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Counts mounts per point on each side, since mounts can be stacked on one point: "/media/a" twice
// before and once after is reported once. Erasing from seen makes later duplicates in before skip.
std::vector<std::string> MountTable::removedMountPoints(const std::vector<MountEntry>& before, const std::vector<MountEntry>& after) {
    std::unordered_map<std::string, int> remaining;
    for (const auto& entry : after) ++remaining[entry.mountPoint];
    std::unordered_map<std::string, int> seen;
    for (const auto& entry : before) ++seen[entry.mountPoint];
    std::vector<std::string> removed;
    for (const auto& entry : before) {
        auto it = seen.find(entry.mountPoint);
        if (it == seen.end()) continue;  // already reported
        if (remaining[entry.mountPoint] < it->second) removed.push_back(entry.mountPoint);
        seen.erase(it);
    }
    return removed;
}

std::vector<MountEntry> MountTable::current() { return parse(readPath("/proc/self/mountinfo")); }

// "/" holds every absolute path; any other point must be followed in path by '/' or end it, so
// "/mnt/ab" is not under "/mnt/a". With "/" and "/media/card", "/media/card/DCIM" gives
// "/media/card".
std::optional<std::string> MountTable::mountPointOf(const std::string& path, const std::vector<MountEntry>& mounts) {
    std::optional<std::string> best;
    for (const MountEntry& entry : mounts) {
        const std::string& point = entry.mountPoint;
        const bool above = point == "/" ? path.starts_with('/')
                                        : path.starts_with(point) && (path.size() == point.size() || path[point.size()] == '/');
        if (above && (!best || point.size() > best->size())) best = point;
    }
    return best;
}

// The last entry for a point is the one mounted on top; an autofs entry there counts as not
// mounted.
bool MountTable::isMounted(const std::string& mountPoint, const std::vector<MountEntry>& mounts) {
    const MountEntry* last = nullptr;
    for (const MountEntry& entry : mounts)
        if (entry.mountPoint == mountPoint) last = &entry;
    return last && last->fileSystem != "autofs";
}

MountWatcher::MountWatcher(Dispatcher& main, std::string mountinfo) : main_(main), path_(std::move(mountinfo)) {
    // The table is read before the thread starts, so mounts() has a value at once; if the eventfd
    // cannot be made, no thread runs and only rescan() updates the table.
    mounts_ = MountTable::parse(readPath(path_));
    stopFd_ = ::eventfd(0, EFD_CLOEXEC);
    if (stopFd_ >= 0) thread_ = std::thread([this] { watch(); });
}

MountWatcher::~MountWatcher() {
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        // Writing 1 makes the eventfd readable, which wakes poll in watch() so that join can
        // return.
        [[maybe_unused]] const auto written = ::write(stopFd_, &one, sizeof one);
        thread_.join();
    }
    if (stopFd_ >= 0) ::close(stopFd_);
}

Subscription MountWatcher::onUnmount(Listener listener) { return unmounts_.add(std::move(listener)); }

Subscription MountWatcher::onChange(std::function<void()> listener) { return changes_.add(std::move(listener)); }

std::vector<MountEntry> MountWatcher::mounts() const {
    std::lock_guard guard(lock_);
    return mounts_;
}

void MountWatcher::rescan() {
    // The file is read and parsed outside the lock; the comparison and swap happen under it, and
    // listeners are notified only after it is released.
    auto fresh = MountTable::parse(readPath(path_));
    std::vector<std::string> removed;
    bool changed = false;
    {
        std::lock_guard guard(lock_);
        removed = MountTable::removedMountPoints(mounts_, fresh);
        changed = fresh != mounts_;
        mounts_ = std::move(fresh);
    }
    for (const auto& mountPoint : removed) unmounts_.notifyOn(main_, mountPoint);
    if (changed) changes_.notifyOn(main_);
}

void MountWatcher::watch() {
    SignalStack::installOnThisThread();
    // A descriptor of its own, apart from the one readPath opens in each rescan.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    // The first read arms the change notification of /proc mount tables.
    readAll(fd);
    for (;;) {
        pollfd watched[2] = {{fd, POLLPRI, 0}, {stopFd_, POLLIN, 0}};
        const int ready = ::poll(watched, 2, -1);
        if (ready < 0 && errno == EINTR) continue;
        // A poll error or the stop signal ends the thread, the stop signal winning over a table
        // change reported at the same time.
        if (ready < 0 || (watched[1].revents & POLLIN)) break;
        if (watched[0].revents & (POLLPRI | POLLERR)) {
            // Reading the file again re-arms the notification before the table is re-parsed.
            readAll(fd);
            rescan();
        } else if (watched[0].revents & (POLLNVAL | POLLHUP)) {
            break;
        } else if (watched[0].revents) {
            // A regular file (a test's table) is always readable: wait for the stop signal alone.
            pollfd stop{stopFd_, POLLIN, 0};
            // Retries on EINTR so that only the stop signal, or a poll error, ends the wait.
            while (::poll(&stop, 1, -1) < 0 && errno == EINTR) {}
            break;
        }
    }
    ::close(fd);
}

}  // namespace corvane::platform
