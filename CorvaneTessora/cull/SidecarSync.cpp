// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/cull/SidecarSync.h"

#include "CorvaneTessora/cull/XMPLabelChoice.h"
#include "CullCore/CullStore.h"
#include "diagnostics/EventLog.h"
#include "platform/Dispatcher.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SerialExecutor.h"
#include "platform/TaskPool.h"
#include "sidecars/FailureReason.h"
#include "sidecars/Sidecar.h"
#include "sidecars/SidecarMarks.h"

#include <QLocale>

#include <algorithm>

namespace corvane {

namespace {

// A photo found missing from its place that is not where a move set it aside either, while its
// folder is there: no sidecar can ever be written for it. A folder that is not there (a card taken
// out) proves nothing.
bool isLost(const std::string& photo, const SidecarSync::SetAsidePlaces& aside) {
    if (!platform::Files::isDirectory(platform::Paths::parent(photo))) return false;
    if (const auto found = aside.find(photo); found != aside.end())
        for (const std::string& place : found->second)
            if (platform::Files::exists(place)) return false;
    return true;
}

}  // namespace

// The writer is made before it can know this object and may report after it is gone: its reports
// find the object through this box, which the destructor empties. Main thread only.
struct SidecarSync::Box {
    SidecarSync* sync = nullptr;
};

SidecarSync::SidecarSync(CullStore& store, EventLog& events, std::shared_ptr<platform::Settings> settings,
                         platform::Dispatcher& main, std::chrono::milliseconds delay, QObject* parent)
    : QObject(parent),
      store_(store),
      events_(events),
      settings_(std::move(settings)),
      main_(main),
      box_(std::make_shared<Box>()) {
    // The writer delivers both reports on the main thread.
    writer_ = std::make_unique<SidecarWriter>(LabelProfile::lightroomEnglish, delay, main_);
    writerReports_.push_back(writer_->onPending([box = box_](std::size_t count) {
        if (box->sync) box->sync->writerPending(count);
    }));
    writerReports_.push_back(writer_->onFailure([box = box_](const SidecarWriter::Failure& failure) {
        if (box->sync) box->sync->writerFailed(failure);
    }));
    writerReports_.push_back(writer_->onWritten([box = box_](const std::string& photo) {
        if (box->sync) box->sync->writerWritten(photo);
    }));
    readers_ = std::make_unique<platform::TaskPool>("corvane.tessora.sidecar-read", 1,
                                                    platform::TaskPool::Priority::utility);
    saver_ = std::make_unique<platform::SerialExecutor>("corvane.tessora.unwritten-sidecars");
    box_->sync = this;
}

SidecarSync::~SidecarSync() {
    box_->sync = nullptr;
    // A folder read still running finishes here; its result finds the box empty.
    readers_.reset();
    // The last change of the unwritten list is written before the object goes.
    saver_.reset();
}

void SidecarSync::keepUnwrittenIn(UnwrittenSidecarsFile file) {
    UnwrittenSidecarsFile::Loaded loaded = file.load();
    if (loaded.damaged)
        events_.log(EventLog::Kind::error, "elenco xmp non scritti illeggibile",
                    {{"file", file.path}, {"errore", "the list starts empty; the marks are kept in the diary"}});
    unwrittenFile_ = std::move(file);
    if (loaded.record == unwritten_) return;
    // Failures of this run before the file was read stay listed beside those of earlier runs.
    for (const UnwrittenSidecars::Entry& entry : unwritten_.entries()) loaded.record.add(entry.photo, entry.reason);
    unwritten_ = std::move(loaded.record);
    unwrittenChanged();
}

void SidecarSync::marksLoaded() {
    if (marksLoaded_) return;
    marksLoaded_ = true;
    for (const std::string& folder : listedFolders_) retry(folder, true);
}

LabelProfile SidecarSync::labelProfile() const {
    switch (XMPLabelChoices::read(*settings_)) {
        case XMPLabelChoice::lightroomEnglish: return LabelProfile::lightroomEnglish;
        case XMPLabelChoice::lightroomItalian: return LabelProfile::lightroomItalian;
        case XMPLabelChoice::automatic: break;
    }
    if (guessed_) return *guessed_;
    return QLocale().language() == QLocale::Italian ? LabelProfile::lightroomItalian : LabelProfile::lightroomEnglish;
}

void SidecarSync::marksChanged(const CullChange& change) {
    // Only the marks after the change count: an item cleared to empty marks clears them in the
    // photo's sidecar.
    std::vector<std::pair<std::string, Marks>> pairs;
    pairs.reserve(change.items.size());
    bool owed = false;
    for (const CullChange::Item& item : change.items) {
        pairs.emplace_back(item.path, item.after);
        // Whatever the writer makes of it (written before the hold begins, dropped during it, or
        // failed once the photo has left), it is owed until the photo is back and written there.
        if (isAway(item.path) && Sidecar::supports(item.path)) owed = unwritten_.add(item.path, setAsideReason) || owed;
    }
    if (owed) unwrittenChanged();
    send(pairs);
}

void SidecarSync::send(const std::vector<std::pair<std::string, Marks>>& pairs) {
    // The writer's serial queue takes the profile and the marks in the order they are given here, so
    // sends reach it in the order of the changes without waiting on each other; the calls only queue.
    writer_->setProfile(labelProfile());
    for (const auto& [photo, marks] : pairs) writer_->queueMarks(photo, marks);
    ++sends_;
}

void SidecarSync::setKeyword(const std::string& photo, const std::optional<std::string>& keyword) {
    writer_->queueKeyword(photo, keyword);
    ++sends_;
}

void SidecarSync::suspend(const std::vector<std::string>& photos, std::function<void()> done) {
    for (const std::string& photo : photos) held_.insert(platform::Paths::standardize(photo));
    // Every send made so far is already in the writer's queue ahead of the hold, and the hold waits
    // for the pass that writes them.
    writer_->suspend(photos, [box = box_, sends = sends_, done = std::move(done)] {
        if (box->sync) box->sync->settle(sends);
        if (done) done();
    });
}

void SidecarSync::resume(const std::vector<std::string>& files, const std::vector<std::string>& home,
                         std::function<void()> done) {
    // What the writer dropped during the hold is made up where the photo is at home.
    writer_->resume(files, home);
    // A make-up may now wait in the writer: the quit path flushes before it quits.
    if (!home.empty()) ++sends_;
    std::vector<std::string> places;
    places.reserve(home.size());
    for (const std::string& place : home) places.push_back(platform::Paths::standardize(place));
    // A move's places may lie on a slow share: they are looked at off the main thread, as the
    // rejects model looks at the files it plans to move.
    platform::TaskPool::background().submit([files, places = std::move(places), box = box_, main = main_.handle(),
                                             asideOf = setAsidePlaces, done = std::move(done)]() mutable {
        std::vector<bool> there;
        there.reserve(places.size());
        for (const std::string& place : places) there.push_back(platform::Files::attributesFollowingLinks(place).has_value());
        // Of the photos not at their places, those not where they were set aside either.
        std::vector<std::string> lost;
        if (asideOf && std::find(there.begin(), there.end(), false) != there.end()) {
            const SetAsidePlaces aside = asideOf();
            for (std::size_t i = 0; i < places.size(); ++i)
                if (!there[i] && isLost(places[i], aside)) lost.push_back(places[i]);
        }
        main.post([files = std::move(files), places = std::move(places), there = std::move(there), lost = std::move(lost),
                   box, done = std::move(done)] {
            if (SidecarSync* self = box->sync) self->released(files, places, there, lost);
            if (done) done();
        });
    });
}

void SidecarSync::released(const std::vector<std::string>& files, const std::vector<std::string>& home,
                           const std::vector<bool>& there, const std::vector<std::string>& lost) {
    for (const std::string& file : files) held_.erase(platform::Paths::standardize(file));
    forgetLost(lost);
    std::vector<std::pair<std::string, Marks>> back;
    bool forgot = false;
    for (std::size_t i = 0; i < home.size(); ++i) {
        const std::string& place = home[i];
        if (!there[i]) {
            away_.insert(place);
            continue;
        }
        away_.erase(place);
        // The store's marks are sent only when they are the user's: after a restart it knows no
        // marks for a photo whose marks only a sidecar holds (they are not in the diary), and its
        // empty marks would wipe a sidecar coming back. A sidecar that already says them is left
        // as it is by the writer.
        if (hasUsersMarks(place)) {
            back.emplace_back(place, store_.marks(place));
        } else if (marksLoaded_ && isListedSetAside(place)) {
            // Listed while away, yet nothing of the user's is left to write (the diary gone).
            unwritten_.remove(place);
            forgot = true;
        }
    }
    if (forgot) unwrittenChanged();
    if (!back.empty()) send(back);
}

bool SidecarSync::hasUsersMarks(const std::string& photo) const { return store_.isTouched(photo) || store_.isKnown(photo); }

bool SidecarSync::isListedSetAside(const std::string& photo) const {
    const auto folder = unwritten_.folders.find(platform::Paths::parent(photo));
    if (folder == unwritten_.folders.end()) return false;
    const auto entry = folder->second.find(platform::Paths::fileName(photo));
    return entry != folder->second.end() && entry->second == setAsideReason;
}

void SidecarSync::flush(std::function<void()> done) {
    writer_->flush([box = box_, sends = sends_, done = std::move(done), &main = main_]() mutable {
        if (box->sync) {
            box->sync->setPending(static_cast<std::int64_t>(box->sync->writer_->pendingCount()));
            box->sync->settle(sends);
        }
        // Lets main-thread work queued meanwhile run before the caller goes on.
        if (done) main.post(std::move(done));
    });
}

void SidecarSync::readSidecars(const std::vector<std::string>& photos, const std::string& folder,
                               std::function<void()> done) {
    const std::uint64_t reading = ++reading_;
    const std::string shown = folder.empty() ? folder : platform::Paths::standardize(folder);
    if (shown != shownFolder_) {
        shownFolder_ = shown;
        if (!unwritten_.folders.empty()) emit failedChanged(failed());
    }
    // The photos owed because they were set aside: the listing tells whether those of its folders
    // are still anywhere.
    std::vector<std::string> setAside;
    if (setAsidePlaces)
        for (const UnwrittenSidecars::Entry& entry : unwritten_.entries())
            if (entry.reason == setAsideReason) setAside.push_back(entry.photo);
    readers_->submit([photos, reading, shown, setAside = std::move(setAside), asideOf = setAsidePlaces, box = box_,
                      &main = main_, done = std::move(done)]() mutable {
        Found found = readExisting(photos);
        std::set<std::string> listed;
        for (const std::string& photo : photos) listed.insert(platform::Paths::parent(platform::Paths::standardize(photo)));
        // A folder whose photos were all set aside lists none, yet it was listed.
        std::set<std::string> looked = listed;
        if (!shown.empty()) looked.insert(shown);
        std::vector<std::string> lost;
        std::optional<SetAsidePlaces> aside;
        for (const std::string& photo : setAside) {
            if (!looked.contains(platform::Paths::parent(photo)) || platform::Files::attributesFollowingLinks(photo)) continue;
            if (!aside) aside = asideOf();
            if (isLost(photo, *aside)) lost.push_back(photo);
        }
        main.post([found = std::move(found), listed = std::move(listed), lost = std::move(lost), reading, box,
                   done = std::move(done)] {
            SidecarSync* self = box->sync;
            // Another folder was shown meanwhile: this result is not wanted any more.
            if (self && self->reading_ == reading) self->applyRead(found, listed, lost);
            if (done) done();
        });
    });
}

void SidecarSync::applyRead(const Found& found, const std::set<std::string>& listed, const std::vector<std::string>& lost) {
    guessed_ = LabelProfiles::guess(found.labels);
    const std::unordered_set<std::string> adopted = store_.adopt(found.marks);
    if (!adopted.empty() && onAdopted) onAdopted(adopted);
    forgetLost(lost);
    // After the adoption, so that a photo's marks are the ones the store settled on.
    listedFolders_ = listed;
    if (!marksLoaded_) return;
    for (const std::string& listedFolder : listed) retry(listedFolder, true);
}

void SidecarSync::retry(const std::string& folder, bool forgetGone) {
    std::vector<std::pair<std::string, Marks>> pairs;
    bool forgot = false;
    for (const UnwrittenSidecars::Entry& entry : unwritten_.in(folder)) {
        const bool setAside = entry.reason == setAsideReason;
        if (platform::Files::attributesFollowingLinks(entry.photo)) {
            if (!setAside || hasUsersMarks(entry.photo)) {
                pairs.emplace_back(entry.photo, store_.marks(entry.photo));
                continue;
            }
            // Back, yet the marks it was listed for are not the user's any more (the diary gone):
            // the sidecar keeps what it says.
            unwritten_.remove(entry.photo);
            forgot = true;
            continue;
        }
        // Set aside by a move, it comes back with a restore and gets its marks then. Otherwise,
        // listed again and the photo is not there: no sidecar can ever be written for it here.
        if (setAside || !forgetGone) continue;
        forget(entry);
        forgot = true;
    }
    if (forgot) unwrittenChanged();
    if (!pairs.empty()) send(pairs);
}

void SidecarSync::forgetLost(const std::vector<std::string>& photos) {
    bool forgot = false;
    for (const std::string& photo : photos) {
        // A move holding it now may be what took it from both places.
        if (held_.contains(photo) || !isListedSetAside(photo)) continue;
        forget({photo, setAsideReason});
        forgot = true;
    }
    if (forgot) unwrittenChanged();
}

void SidecarSync::forget(const UnwrittenSidecars::Entry& entry) {
    unwritten_.remove(entry.photo);
    events_.log(EventLog::Kind::info, "xmp non scritto dimenticato",
                {{"file", platform::Paths::fileName(entry.photo)}, {"errore", entry.reason}});
}

void SidecarSync::unwrittenChanged() {
    emit failedChanged(failed());
    if (!unwrittenFile_) return;
    bool scheduled = false;
    {
        std::lock_guard lock(saveMutex_);
        scheduled = toSave_.has_value();
        toSave_ = unwritten_;
    }
    if (scheduled) return;  // the save already queued takes the newest list
    saver_->async([this, file = *unwrittenFile_, box = box_, main = &main_] {
        std::optional<UnwrittenSidecars> record;
        {
            std::lock_guard lock(saveMutex_);
            record.swap(toSave_);
        }
        if (!record) return;
        const platform::Status saved = file.save(*record);
        if (saved.ok()) return;
        main->post([box, message = saved.message, path = file.path] {
            if (box->sync)
                box->sync->events_.log(EventLog::Kind::error, "elenco xmp non scritti non salvato",
                                       {{"file", path}, {"errore", message}});
        });
    });
}

SidecarSync::Found SidecarSync::readExisting(const std::vector<std::string>& photos) {
    Found found;
    const std::unordered_map<std::string, std::string> sidecars = Sidecar::findAll(photos);
    for (const std::string& photo : photos) {
        const auto sidecar = sidecars.find(photo);
        if (sidecar == sidecars.end()) continue;
        // An unreadable sidecar is skipped without a word; the photo simply has no marks from it.
        const std::optional<std::string> bytes = platform::Files::readAll(sidecar->second);
        if (!bytes) continue;
        if (const std::optional<Marks> marks = SidecarMarks::read(*bytes))
            found.marks[platform::Paths::standardize(photo)] = *marks;
        if (std::optional<std::string> label = SidecarMarks::label(*bytes)) found.labels.push_back(std::move(*label));
    }
    return found;
}

QString SidecarSync::statusText(std::int64_t pending, std::int64_t failed) {
    if (pending >= 1) return tr("XMP: %1 being written…").arg(pending);
    if (failed >= 1) return tr("XMP: %Ln not written", nullptr, static_cast<int>(failed));
    return tr("XMP: all written");
}

QString SidecarSync::reasonText(const std::string& message) {
    if (message == setAsideReason) return tr("it is set aside; its marks are written once it is back in its folder");
    const FailureReason reason = FailureReason::of(message);
    const QString file = QString::fromStdString(reason.subject);
    switch (reason.kind) {
        case FailureReason::Kind::folderNotWritable: return tr("the folder can't be written");
        case FailureReason::Kind::diskFull: return tr("the disk is full");
        case FailureReason::Kind::photoGone: return tr("the photo is no longer in its folder");
        case FailureReason::Kind::damaged: return tr("its XMP file is damaged (%1)").arg(file);
        case FailureReason::Kind::unreadable: return tr("its XMP file can't be read (%1)").arg(file);
        case FailureReason::Kind::notXMP: return tr("its XMP file has a layout Corvane Tessora can't write into (%1)").arg(file);
        case FailureReason::Kind::marksInOtherForm:
            return tr("its XMP file holds a mark in a form that can't be rewritten (%1)").arg(file);
        case FailureReason::Kind::keywordListDamaged: return tr("the keyword list in its XMP file can't be edited (%1)").arg(file);
        case FailureReason::Kind::patchRefused: return tr("its XMP file could not be changed without damaging it (%1)").arg(file);
        case FailureReason::Kind::other: break;
    }
    // A cause seldom met: the system's own words, inside ours.
    return tr("its XMP file could not be written (%1)").arg(file);
}

void SidecarSync::settle(std::uint64_t sends) { settledSends_ = std::max(settledSends_, sends); }

void SidecarSync::writerPending(std::size_t count) { setPending(static_cast<std::int64_t>(count)); }

void SidecarSync::writerFailed(const SidecarWriter::Failure& failure) {
    // Listed photos are sent again after every write that succeeds in their folder: a photo that
    // keeps failing for the reason already listed is logged once, not once for each mark given
    // beside it. A photo held or set aside (the write found it gone from its place) owes the
    // write until it is back.
    if (unwritten_.add(failure.photo, isAway(failure.photo) ? setAsideReason : failure.message)) {
        events_.log(EventLog::Kind::error, "xmp non scritto",
                    {{"file", platform::Paths::fileName(failure.photo)}, {"errore", failure.message}});
        unwrittenChanged();
    }
    if (failure.keyword) emit keywordNotWritten(failure.photo, *failure.keyword);
}

void SidecarSync::writerWritten(const std::string& photo) {
    // While it is held or set aside, a write of it was of marks given before the hold, never of
    // those it owes since.
    const bool stillOwed = isAway(photo) && isListedSetAside(photo);
    if (!stillOwed && unwritten_.remove(photo)) unwrittenChanged();
    // The folder takes writes again (or never stopped): what it still owes goes along.
    if (marksLoaded_) retry(platform::Paths::parent(photo), false);
}

void SidecarSync::setPending(std::int64_t count) {
    if (count == pending_) return;
    pending_ = count;
    emit pendingChanged(pending_);
}

}  // namespace corvane
