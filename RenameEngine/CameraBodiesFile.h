// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/CameraBodies.h"
#include "platform/Status.h"

#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

class EventLog;

// The camera-bodies table on disk, shared with the sibling renaming application: every change is a
// read-modify-write under an exclusive lock on a separate lock file; a file that cannot be read or
// decoded is moved aside to a damaged copy rather than lost; every save is announced to all the
// user's programs ("com.quenwick.corvane.cameraBodiesChanged"), on which they re-read the file.
//   <folder>/Camera Bodies.json           the table, pretty JSON with sorted keys
//   <folder>/.Camera Bodies.lock          empty; carries the lock; never removed
//   <folder>/Camera Bodies.damaged.json   the last file that could not be read or decoded
// Synchronous; in the application only the main thread calls it.
struct CameraBodiesFile {
    static constexpr std::string_view changedNotification = "com.quenwick.corvane.cameraBodiesChanged";

    std::string path;
    bool notifies = true;
    // The failure code of an `update` that gave up waiting for the lock.
    static constexpr int lockBusy = EWOULDBLOCK;
    // Where failures are logged; nothing is logged without one.
    std::shared_ptr<EventLog> eventLog;
    // How long `update` waits for the lock; none: as long as the other program holds it. A caller
    // that must stay responsive (the window) sets a limit and tells the user when it passes.
    std::optional<std::chrono::milliseconds> lockLimit;

    bool operator==(const CameraBodiesFile& other) const { return path == other.path && notifies == other.notifies; }

    // The shared file in the folder shared with the sibling application, notifying.
    static CameraBodiesFile standard(std::shared_ptr<EventLog> eventLog = nullptr);

    std::string lockPath() const;     // "." + the name without its extension + ".lock"
    std::string damagedPath() const;  // the extension replaced by "damaged.json"

    // The decoded table; nothing on any read or decode error, a missing file included.
    std::optional<CameraBodies> load() const;
    // True when the file exists but cannot be read or decoded.
    bool isDamaged() const;
    // Writes the table atomically (creating the folder), first moving an unreadable or undecodable
    // file to the damaged copy. When that file cannot be moved aside, nothing is written: the save
    // fails and the failure is logged, so the sibling's tags and offsets are never overwritten.
    platform::Status save(const CameraBodies& table) const;

    struct Updated {
        platform::Status status;
        CameraBodies table;  // the table as saved (or as it would have been)
        bool ok() const { return status.ok(); }
    };
    // Under the exclusive lock (waiting while another program holds it, at most `lockLimit`): reads
    // the table (the empty one when missing or damaged), lets `change` modify it, saves it. A lock
    // not had in time fails with `lockBusy` and leaves the file untouched.
    Updated update(const std::function<void(CameraBodies&)>& change) const;

    // Folds a table serialized elsewhere into the file, what the file already says winning; writes
    // only when something changed. Errors are swallowed. No lock is taken.
    CameraBodies importBodies(const std::optional<std::string>& serialized) const;
};

}  // namespace corvane
