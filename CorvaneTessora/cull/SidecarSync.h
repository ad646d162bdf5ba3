// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/CullChange.h"
#include "CullCore/Marks.h"
#include "sidecars/LabelProfile.h"
#include "sidecars/SidecarWriter.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace corvane {

class CullStore;
class EventLog;
namespace platform { class Dispatcher; class Settings; class TaskPool; }

// Keeps the XMP sidecars beside the RAW files in step with the marks: the main-thread bridge
// between the one `CullStore` and the `SidecarWriter`. It sends every committed mark change to the
// writer with the colour-label words to use, queues stack keywords, lets the rejects model hold back
// and release the writes of photos it moves and wait until every write is done, reads the sidecars
// of each folder shown (adopting the marks found there and guessing which label words the folder's
// catalogue uses), and counts the writes pending and failed for the status line.
//
// One instance for the run, made by the application delegate; main thread only. Views observe
// `pending` and `failed`.
class SidecarSync : public QObject {
    Q_OBJECT
public:
    // What a folder's sidecars hold: marks by standardized photo path, and every xmp:Label text met
    // (one per sidecar that has one, duplicates kept).
    struct Found {
        std::unordered_map<std::string, Marks> marks;
        std::vector<std::string> labels;
        bool operator==(const Found&) const = default;
    };

    static constexpr std::chrono::milliseconds writerDelay{300};

    // Makes the writer (English label words, `delay` before each burst is written) whose reports reach
    // this object only while it exists. `settings` holds "xmpLabelNames"; `events` gets one
    // "xmp non scritto" line per failed write.
    SidecarSync(CullStore& store, EventLog& events, std::shared_ptr<platform::Settings> settings,
                platform::Dispatcher& main, std::chrono::milliseconds delay = writerDelay,
                QObject* parent = nullptr);
    // Writes still waiting for their delay are dropped: flush first to keep them.
    ~SidecarSync() override;

    // Sends a committed mark change (apply, undo or redo) to the writer; never waits.
    void marksChanged(const CullChange& change);
    // Queues the program's stack keyword of a photo; nothing removes it.
    void setKeyword(const std::string& photo, const std::optional<std::string>& keyword);
    // Holds back the writes of photos about to be moved; `done` runs on the main thread once every
    // send made before reached the writer, its running pass ended and the hold is in place.
    void suspend(const std::vector<std::string>& photos, std::function<void()> done = {});
    // Releases the files held for a move, undo, redo or restore, and sends the current marks of the
    // photos of `home` (their places before they were set aside) that exist there now. A file in its
    // set-aside place, or a sidecar, is never written: its bytes must stay those that were moved, or
    // bringing it back would find it changed, and the marks of a set-aside copy are not the store's.
    void resume(const std::vector<std::string>& files, const std::vector<std::string>& home);
    // `done` runs on the main thread once every send made before is written and `pending` is current.
    void flush(std::function<void()> done);
    // Reads the sidecars of a folder's photos in the background and adopts their marks; a later
    // call drops the result of an earlier read still running.
    void readSidecars(const std::vector<std::string>& photos);

    // The label words to write now: the setting, else in automatic mode the folder's guess, else the
    // user's language (Italian words for Italian, English otherwise).
    LabelProfile labelProfile() const;

    // "XMP: 3 being written…", "XMP: 2 not written" or "XMP: all written".
    static QString statusText(std::int64_t pending, std::int64_t failed);
    QString statusText() const { return statusText(pending_, failed_); }

    // Writes queued and not done, as the writer last reported.
    std::int64_t pending() const { return pending_; }
    // Writes that failed since launch.
    std::int64_t failed() const { return failed_; }
    // True when sends were made that no finished flush or hold has seen written: the quit path then
    // flushes before quitting.
    bool sending() const { return sends_ != settledSends_; }
    // The label words guessed from the folder read last; nothing when its sidecars name no label.
    std::optional<LabelProfile> guessed() const { return guessed_; }

    SidecarWriter& writer() { return *writer_; }

    // Told the standardized paths whose marks were taken from sidecars; the shell refreshes the
    // cull controller with it.
    std::function<void(const std::unordered_set<std::string>& paths)> onAdopted;

    // The marks and label texts in the existing sidecars of the photos. Reads files: any thread.
    static Found readExisting(const std::vector<std::string>& photos);

signals:
    void pendingChanged(qint64 pending);
    void failedChanged(qint64 failed);
    // A keyword change (a keyword, or nothing for a removal) that did not reach the photo's sidecar.
    void keywordNotWritten(const std::string& photo, const std::optional<std::string>& keyword);

private:
    struct Box;
    void send(const std::vector<std::pair<std::string, Marks>>& pairs);
    void writerPending(std::size_t count);
    void writerFailed(const SidecarWriter::Failure& failure);
    void setPending(std::int64_t count);
    // Runs after a flush or hold that started when `sends` sends had been made has finished.
    void settle(std::uint64_t sends);

    CullStore& store_;
    EventLog& events_;
    std::shared_ptr<platform::Settings> settings_;
    platform::Dispatcher& main_;
    std::shared_ptr<Box> box_;  // the writer's reports reach this object through it

    // Main thread.
    std::int64_t pending_ = 0;
    std::int64_t failed_ = 0;
    std::uint64_t sends_ = 0;         // sends made so far
    std::uint64_t settledSends_ = 0;  // of those, the ones a finished flush or hold has seen written
    std::optional<LabelProfile> guessed_;
    std::uint64_t reading_ = 0;  // the folder read whose result is wanted

    std::unique_ptr<SidecarWriter> writer_;
    std::vector<platform::Subscription> writerReports_;
    // Last: stops (finishing a running read) before the fields its results reach go away.
    std::unique_ptr<platform::TaskPool> readers_;
};

}  // namespace corvane
