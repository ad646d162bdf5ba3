// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/CullChange.h"
#include "CullCore/Marks.h"
#include "sidecars/LabelProfile.h"
#include "sidecars/SidecarWriter.h"
#include "sidecars/UnwrittenSidecars.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace corvane {

class CullStore;
class EventLog;
namespace platform { class Dispatcher; class SerialExecutor; class Settings; class TaskPool; }

// Keeps the XMP sidecars beside the RAW files in step with the marks: the main-thread bridge
// between the one `CullStore` and the `SidecarWriter`. It sends every committed mark change to the
// writer with the colour-label words to use, queues stack keywords, lets the rejects model hold back
// and release the writes of photos it moves and wait until every write is done, reads the sidecars
// of each folder shown (adopting the marks found there and guessing which label words the folder's
// catalogue uses), and counts the writes pending and the photos whose sidecars could not be written
// for the status line.
//
// A photo whose write failed stays listed (with the reason) until a write of it succeeds: the list
// is kept in a file of the program's own, so it outlives a quit, a crash and a restart, and the
// listed photos are sent again, with their marks in the store, each time their folder is shown and
// after every later write that succeeds in their folder.
//
// A photo the user marks while a move holds it, or once it is set aside, owes those marks to its
// sidecar: nothing is written for its place into a file set aside, so it is listed as set aside
// until it is back at its place, in this run or a later one. (Marks given to it where it was set
// aside, that folder opened, are a photo of that folder's own and written there; the moves journal
// learns of those writes through the writer's hook, so that they come back with it.) Whenever a move, an undo, a redo or a restore leaves
// photos at their places, those whose marks are the user's (given in this run or in the diary) are
// sent, so a sidecar that does not say them yet gets them; marks only adopted from a sidecar are
// never sent back, so such a sidecar comes back as it was set aside.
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
    // The reason listed for a photo whose marks were given while a move held it or after it was set
    // aside: a photo listed so is never forgotten for not being at its place, and is written once it
    // is back there.
    static constexpr const char* setAsideReason = "the photo was set aside before its marks were written";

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
    // Releases the files held for a move, undo, redo or restore. Of the `home` places (the photos'
    // places before they were set aside), those where a photo is now get what the writer dropped
    // while it was held, and the photo's marks when they are the user's; a photo whose marks were
    // only adopted from its sidecar gets nothing, so that sidecar comes back as it was set aside.
    // The places are looked at in the background; `done` runs on the main thread once the marks
    // are sent. A file in its set-aside place, or a sidecar, is never written: its bytes must stay
    // those that were moved, or bringing it back would find it changed.
    void resume(const std::vector<std::string>& files, const std::vector<std::string>& home,
                std::function<void()> done = {});
    // `done` runs on the main thread once every send made before is written and `pending` is current.
    void flush(std::function<void()> done);
    // Reads the sidecars of a folder's photos in the background and adopts their marks; a later
    // call drops the result of an earlier read still running. Then the unwritten photos of the
    // folders listed are sent again (those no longer there are forgotten: nothing can be written
    // for them). `folder` is the folder shown, which the status tooltip names photos against.
    // `done`, when given, runs on the main thread once this read's result is applied, or dropped
    // for a later one.
    void readSidecars(const std::vector<std::string>& photos, const std::string& folder = {},
                      std::function<void()> done = {});

    // Keeps the list of unwritten photos in `file` from now on, starting from what it holds; a file
    // that cannot be read is logged and the list starts empty (the marks are in the store anyway).
    void keepUnwrittenIn(UnwrittenSidecarsFile file);
    // The store now holds the marks of the diary: unwritten photos may be sent again from here on
    // (before, their marks in the store could still be empty). Sends those of the folder shown.
    void marksLoaded();

    // The label words to write now: the setting, else in automatic mode the folder's guess, else the
    // user's language (Italian words for Italian, English otherwise).
    LabelProfile labelProfile() const;

    // "XMP: 3 being written…", "XMP: 2 not written" or "XMP: all written".
    static QString statusText(std::int64_t pending, std::int64_t failed);
    QString statusText() const { return statusText(pending_, failed()); }
    // A failed write's reason in the user's words and language ("the folder can't be written",
    // "its XMP file is damaged (IMG_0008.xmp)"), from the writer's message, older ones included.
    static QString reasonText(const std::string& message);

    // Writes queued and not done, as the writer last reported.
    std::int64_t pending() const { return pending_; }
    // Photos whose sidecars do not hold their marks: their last write failed, in this run or before.
    std::int64_t failed() const { return static_cast<std::int64_t>(unwritten_.count()); }
    const UnwrittenSidecars& unwritten() const { return unwritten_; }
    // The folder shown last (as given to `readSidecars`).
    const std::string& shownFolder() const { return shownFolder_; }
    // True when sends were made that no finished flush or hold has seen written: the quit path then
    // flushes before quitting.
    bool sending() const { return sends_ != settledSends_; }
    // The label words guessed from the folder read last; nothing when its sidecars name no label.
    std::optional<LabelProfile> guessed() const { return guessed_; }

    SidecarWriter& writer() { return *writer_; }

    // Told the standardized paths whose marks were taken from sidecars; the shell refreshes the
    // cull controller with it.
    std::function<void(const std::unordered_set<std::string>& paths)> onAdopted;

    // Where the files set aside by moves not brought back are, by their standardized places before
    // (the moves journal's record). Called off the main thread. A photo owed because it is set
    // aside is forgotten once a restore or a listing of its folder finds it neither at its place nor
    // where it was set aside (deleted there, the Trash emptied): nothing can ever be written for it.
    // Without it such a photo stays owed.
    using SetAsidePlaces = std::unordered_map<std::string, std::vector<std::string>>;
    std::function<SetAsidePlaces()> setAsidePlaces;

    // The marks and label texts in the existing sidecars of the photos. Reads files: any thread.
    static Found readExisting(const std::vector<std::string>& photos);

signals:
    void pendingChanged(qint64 pending);
    // The unwritten photos, their reasons or the folder shown changed.
    void failedChanged(qint64 failed);
    // A keyword change (a keyword, or nothing for a removal) that did not reach the photo's sidecar.
    void keywordNotWritten(const std::string& photo, const std::optional<std::string>& keyword);

private:
    struct Box;
    void send(const std::vector<std::pair<std::string, Marks>>& pairs);
    void writerPending(std::size_t count);
    void writerFailed(const SidecarWriter::Failure& failure);
    void writerWritten(const std::string& photo);
    void setPending(std::int64_t count);
    // A folder read still wanted: adopts its marks, forgets the set-aside photos found `lost`, then
    // sends the folder's unwritten photos again.
    void applyRead(const Found& found, const std::set<std::string>& listed, const std::vector<std::string>& lost);
    // Takes off the list the photos owed because they were set aside, of those given, that no move
    // holds now: they are gone from their places and from where they were set aside.
    void forgetLost(const std::vector<std::string>& photos);
    // Takes a listed photo off the list for good, with an event-log line; the caller saves the list.
    void forget(const UnwrittenSidecars::Entry& entry);
    // Sends the unwritten photos of a folder again with their current marks; with `forgetGone` the
    // photos no longer in it are taken off the list instead (skipped otherwise).
    void retry(const std::string& folder, bool forgetGone);
    // Saves the list (in the background) and tells the views.
    void unwrittenChanged();
    // Runs after a flush or hold that started when `sends` sends had been made has finished.
    void settle(std::uint64_t sends);
    // The release of `resume`, once it is known which `home` places hold their photo (`there`), and
    // which photos are neither there nor where they were set aside (`lost`).
    void released(const std::vector<std::string>& files, const std::vector<std::string>& home,
                  const std::vector<bool>& there, const std::vector<std::string>& lost);
    // Held for a move, or set aside by one in this run: a write of it cannot reach its place.
    bool isAway(const std::string& photo) const { return held_.contains(photo) || away_.contains(photo); }
    // Its marks come from the user (in this run or the diary), not merely from its sidecar.
    bool hasUsersMarks(const std::string& photo) const;
    bool isListedSetAside(const std::string& photo) const;

    CullStore& store_;
    EventLog& events_;
    std::shared_ptr<platform::Settings> settings_;
    platform::Dispatcher& main_;
    std::shared_ptr<Box> box_;  // the writer's reports reach this object through it

    // Main thread.
    std::int64_t pending_ = 0;
    UnwrittenSidecars unwritten_;
    std::optional<UnwrittenSidecarsFile> unwrittenFile_;
    bool marksLoaded_ = false;
    std::string shownFolder_;
    std::set<std::string> listedFolders_;  // the folders of the photos of the folder shown
    std::uint64_t sends_ = 0;         // sends made so far
    std::uint64_t settledSends_ = 0;  // of those, the ones a finished flush or hold has seen written
    std::optional<LabelProfile> guessed_;
    std::uint64_t reading_ = 0;  // the folder read whose result is wanted
    std::unordered_set<std::string> held_;  // standardized paths between `suspend` and their release
    std::unordered_set<std::string> away_;  // places left empty by a move, until a step finds them filled

    std::unique_ptr<SidecarWriter> writer_;
    std::vector<platform::Subscription> writerReports_;
    // The list as it is to be saved next, handed to `saver_`.
    std::mutex saveMutex_;
    std::optional<UnwrittenSidecars> toSave_;

    // Last: they stop (finishing a running read, writing the list) before the fields their work
    // reaches go away.
    std::unique_ptr<platform::TaskPool> readers_;
    std::unique_ptr<platform::SerialExecutor> saver_;
};

}  // namespace corvane
