// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Status.h"
#include "sequences/StackEdits.h"

#include <memory>
#include <string>

namespace corvane {

class EventLog;

// The stack edits of every folder, one small JSON file per photo folder in `directory` (named by
// `folderFileURL`; the application uses "Corvane Tessora/Stacks" in its data folder). A folder
// without edits has no file.
struct StackEditsStore {
    std::string directory;
    // Where a failed save is logged; nothing is logged without one.
    std::shared_ptr<EventLog> eventLog;

    bool operator==(const StackEditsStore& other) const { return directory == other.directory; }

    // The application's store: "Stacks" in its data folder.
    static StackEditsStore standard(std::shared_ptr<EventLog> eventLog);

    // The folder's file: `directory`/<hex SHA-256 of the folder's standardized path>.json.
    std::string fileOf(const std::string& folder) const;

    // Writes the folder's edits atomically (creating the directory), or deletes its file when the
    // edits are empty. A failure leaves the previous file whole; it is logged as an error event and
    // returned, so the caller can tell the user that the edits will not outlast this run. A missing
    // file to delete is no failure.
    platform::Status save(const StackEdits& edits, const std::string& folder) const;

    // The folder's edits; the empty edits when the file is missing, unreadable or damaged.
    StackEdits read(const std::string& folder) const;
};

}  // namespace corvane
