// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/CameraBodiesFile.h"

#include "diagnostics/EventLog.h"
#include "platform/AppFolders.h"
#include "platform/AtomicFile.h"
#include "platform/DistributedNotifications.h"
#include "platform/Files.h"
#include "platform/Paths.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace corvane {
namespace {

// The name without its last extension (a leading dot is no extension).
std::string withoutExtension(const std::string& name) {
    // Example: "Camera Bodies.json" gives "Camera Bodies", ".hidden" stays ".hidden", and
    // "a.b.json" gives "a.b".
    const auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Holds an exclusive flock on a separate lock file for its lifetime; copying is deleted so the
// descriptor is closed exactly once.
class FileLock {
public:
    FileLock(const std::string& path, std::optional<std::chrono::milliseconds> limit) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) return;  // without a lock file the update goes on unlocked
        if (!limit) {
            // With no limit it blocks until the lock is granted, retrying only when a signal
            // interrupts the wait.
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
            return;
        }
        // flock has no timeout of its own: ask without blocking until the limit has passed.
        const auto deadline = std::chrono::steady_clock::now() + *limit;
        for (;;) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
            if (errno != EWOULDBLOCK && errno != EINTR) return;  // a lock that cannot work: go on unlocked
            if (std::chrono::steady_clock::now() >= deadline) {
                busy_ = true;
                return;
            }
            // Polls every 2 ms. The deadline uses steady_clock, so changes to the wall clock
            // neither stretch nor cut the wait.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~FileLock() {
        if (fd_ < 0) return;
        // A busy lock was never acquired, so only a held lock is released; closing the descriptor
        // drops it in any case.
        if (!busy_) ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    // True when another program held the lock for the whole limit.
    bool busy() const { return busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};

}  // namespace

// The standard file announces its changes to other processes after each successful save.
CameraBodiesFile CameraBodiesFile::standard(std::shared_ptr<EventLog> eventLog) {
    return {platform::Paths::join(platform::AppFolders::sharedCorvane(), "Camera Bodies.json"), true, std::move(eventLog)};
}

// Example: ".../Camera Bodies.json" gives ".../.Camera Bodies.lock", a hidden file beside the
// data.
std::string CameraBodiesFile::lockPath() const {
    std::string name = ".";
    name += withoutExtension(platform::Paths::fileName(path));
    name += ".lock";
    return platform::Paths::join(platform::Paths::parent(path), name);
}

// Example: ".../Camera Bodies.json" gives ".../Camera Bodies.damaged.json".
std::string CameraBodiesFile::damagedPath() const {
    return platform::Paths::join(platform::Paths::parent(path), withoutExtension(platform::Paths::fileName(path)) + ".damaged.json");
}

// A missing or unreadable file and one that fails to decode both give nothing; isDamaged tells
// them apart by whether the file exists.
std::optional<CameraBodies> CameraBodiesFile::load() const {
    const auto bytes = platform::Files::readAll(path);
    if (!bytes) return std::nullopt;
    return CameraBodies::decode(*bytes);
}

bool CameraBodiesFile::isDamaged() const { return platform::Files::exists(path) && !load(); }

platform::Status CameraBodiesFile::save(const CameraBodies& table) const {
    if (auto made = platform::Files::createDirectories(platform::Paths::parent(path)); !made.ok()) return made;
    // Moving the file aside keeps one that would not decode from being overwritten and lost.
    if (isDamaged()) {
        // One rename puts the file aside and replaces the older damaged copy in the same step.
        if (auto moved = platform::Files::rename(path, damagedPath()); !moved.ok()) {
            if (eventLog)
                eventLog->log(EventLog::Kind::error, "corpi macchina non salvati",
                              {{"file", path}, {"motivo", "file illeggibile non spostato"}, {"errore", moved.message}});
            return platform::Status::failure("cannot move the unreadable camera bodies file aside: " + moved.message, moved.code);
        }
    }
    if (auto written = platform::AtomicFile::write(path, table.encoded()); !written.ok()) return written;
    // The notification goes out only after the atomic write has succeeded.
    if (notifies) platform::DistributedNotifications::shared()->post(changedNotification);
    return platform::Status::success();
}

CameraBodiesFile::Updated CameraBodiesFile::update(const std::function<void(CameraBodies&)>& change) const {
    if (auto made = platform::Files::createDirectories(platform::Paths::parent(path)); !made.ok()) return {made, {}};
    // The lock is held through load, change and save, and is released when the function returns.
    // So another update taking the same lock cannot interleave its own load and save.
    const FileLock lock(lockPath(), lockLimit);
    if (lock.busy()) return {platform::Status::failure("the camera bodies file is locked by another program", lockBusy), {}};
    // An absent or damaged file starts from an empty table; save then moves a damaged file aside.
    CameraBodies table = load().value_or(CameraBodies{});
    change(table);
    platform::Status status = save(table);
    // The changed table is returned even when saving failed, alongside the failing status.
    return {std::move(status), std::move(table)};
}

// Merges a table from elsewhere under the local one. Local tags, offsets and origins win on equal
// keys, which compare exactly rather than normalised. An incoming origin is kept only where the
// local table has no offset under its key.
CameraBodies CameraBodiesFile::importBodies(const std::optional<std::string>& serialized) const {
    const std::optional<CameraBodies> current = load();
    const std::optional<CameraBodies> incoming = serialized ? CameraBodies::decode(*serialized) : std::nullopt;
    // An absent or undecodable input changes nothing and writes nothing.
    if (!incoming) return current.value_or(CameraBodies{});
    // With a damaged local file, the incoming table is returned without being saved.
    if (isDamaged()) return *incoming;
    const CameraBodies base = current.value_or(CameraBodies{});
    CameraBodies merged;
    merged.tags = incoming->tags;
    for (const auto& [key, value] : base.tags) merged.tags[key] = value;
    merged.clockOffsets = incoming->clockOffsets;
    for (const auto& [key, value] : base.clockOffsets) merged.clockOffsets[key] = value;
    for (const auto& [key, value] : incoming->clockOrigins)
        if (!base.clockOffsets.count(key)) merged.clockOrigins[key] = value;
    for (const auto& [key, value] : base.clockOrigins) merged.clockOrigins[key] = value;
    // Saves only when the merge changed something, and the save's status is not reported.
    if (current && merged == *current) return merged;
    (void)save(merged);
    return merged;
}

}  // namespace corvane
