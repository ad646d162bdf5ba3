// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/cull/SidecarSync.h"

#include "CorvaneTessora/cull/XMPLabelChoice.h"
#include "CullCore/CullStore.h"
#include "diagnostics/EventLog.h"
#include "platform/Dispatcher.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TaskPool.h"
#include "sidecars/Sidecar.h"
#include "sidecars/SidecarMarks.h"

#include <QLocale>

#include <algorithm>

namespace corvane {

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
    readers_ = std::make_unique<platform::TaskPool>("corvane.tessora.sidecar-read", 1,
                                                    platform::TaskPool::Priority::utility);
    box_->sync = this;
}

SidecarSync::~SidecarSync() {
    box_->sync = nullptr;
    // A folder read still running finishes here; its result finds the box empty.
    readers_.reset();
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
    for (const CullChange::Item& item : change.items) pairs.emplace_back(item.path, item.after);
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
    // Every send made so far is already in the writer's queue ahead of the hold, and the hold waits
    // for the pass that writes them.
    writer_->suspend(photos, [box = box_, sends = sends_, done = std::move(done)] {
        if (box->sync) box->sync->settle(sends);
        if (done) done();
    });
}

void SidecarSync::resume(const std::vector<std::string>& files, const std::vector<std::string>& home) {
    writer_->resume(files);
    // Writes dropped while the files were held are made up for where the photos are at home; the
    // writer leaves a sidecar that already holds these marks untouched.
    std::vector<std::pair<std::string, Marks>> pairs;
    for (const std::string& photo : home)
        if (Sidecar::supports(photo) && platform::Files::attributesFollowingLinks(photo))
            pairs.emplace_back(photo, store_.marks(photo));
    if (!pairs.empty()) send(pairs);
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

void SidecarSync::readSidecars(const std::vector<std::string>& photos) {
    const std::uint64_t reading = ++reading_;
    readers_->submit([photos, reading, box = box_, &main = main_] {
        Found found = readExisting(photos);
        main.post([found = std::move(found), reading, box] {
            SidecarSync* self = box->sync;
            // Another folder was shown meanwhile: this result is not wanted any more.
            if (!self || self->reading_ != reading) return;
            self->guessed_ = LabelProfiles::guess(found.labels);
            const std::unordered_set<std::string> adopted = self->store_.adopt(found.marks);
            if (!adopted.empty() && self->onAdopted) self->onAdopted(adopted);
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
    if (failed >= 1) return tr("XMP: %n not written", nullptr, static_cast<int>(failed));
    return tr("XMP: all written");
}

void SidecarSync::settle(std::uint64_t sends) { settledSends_ = std::max(settledSends_, sends); }

void SidecarSync::writerPending(std::size_t count) { setPending(static_cast<std::int64_t>(count)); }

void SidecarSync::writerFailed(const SidecarWriter::Failure& failure) {
    ++failed_;
    emit failedChanged(failed_);
    events_.log(EventLog::Kind::error, "xmp non scritto",
                {{"file", platform::Paths::fileName(failure.photo)}, {"errore", failure.message}});
    if (failure.keyword) emit keywordNotWritten(failure.photo, *failure.keyword);
}

void SidecarSync::setPending(std::int64_t count) {
    if (count == pending_) return;
    pending_ = count;
    emit pendingChanged(pending_);
}

}  // namespace corvane
