// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sequences/StackEditsStore.h"

#include "clock-sync/FolderFiles.h"
#include "diagnostics/EventLog.h"
#include "platform/AppFolders.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"

#include <cerrno>

namespace corvane {

StackEditsStore StackEditsStore::standard(std::shared_ptr<EventLog> eventLog) {
    return {platform::AppFolders::applicationSupport() + "/Stacks", std::move(eventLog)};
}

std::string StackEditsStore::fileOf(const std::string& folder) const { return folderFileURL(directory, folder); }

platform::Status StackEditsStore::save(const StackEdits& edits, const std::string& folder) const {
    const std::string file = fileOf(folder);
    platform::Status status;
    if (edits.empty()) {
        status = platform::Files::remove(file);
        // Deleting a file that was never written reports ENOENT. Empty edits and no file mean the
        // same thing, so that case counts as success and is not logged.
        if (status.code == ENOENT) status = platform::Status::success();
    } else {
        (void)platform::Files::createDirectories(directory);  // a failure shows in the write below
        status = platform::AtomicFile::write(file, edits.encoded());
    }
    // Only the final status is checked. A remove failure other than ENOENT, or a failed write, is
    // logged with the folder, the file and the platform's message, and is still returned.
    if (!status.ok() && eventLog)
        eventLog->log(EventLog::Kind::error, "modifiche alle pile non salvate",
                      {{"cartella", folder}, {"file", file}, {"errore", status.message}});
    return status;
}

StackEdits StackEditsStore::read(const std::string& folder) const {
    const auto bytes = platform::Files::readAll(fileOf(folder));
    // A missing or unreadable file and a file that decode rejects both give empty edits, so a
    // damaged file acts as if the folder had none until the next save replaces or removes it.
    if (!bytes) return {};
    return StackEdits::decode(*bytes).value_or(StackEdits{});
}

}  // namespace corvane
