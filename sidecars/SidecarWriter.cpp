// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/SidecarWriter.h"

#include "platform/AtomicFile.h"
#include "platform/Dispatcher.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Time.h"
#include "platform/Unicode.h"
#include "platform/Uuid.h"
#include "sidecars/CatalogueReading.h"
#include "sidecars/FailureReason.h"
#include "sidecars/Sidecar.h"
#include "sidecars/SidecarKeywords.h"
#include "sidecars/SidecarMarks.h"
#include "sidecars/SidecarPatch.h"
#include "sidecars/WellFormedXml.h"

namespace corvane {

SidecarWriter::SidecarWriter(LabelProfile profile, std::chrono::milliseconds delay, platform::Dispatcher& main)
    : main_(main), delay_(delay), profile_(profile) {}

SidecarWriter::~SidecarWriter() = default;

std::vector<SidecarWriter::Failure> SidecarWriter::failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

std::int64_t SidecarWriter::writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

std::size_t SidecarWriter::pendingCount() const {
    std::lock_guard lock(mutex_);
    return pendingCount_;
}

void SidecarWriter::setProfile(LabelProfile profile) {
    executor_.async([this, profile] { profile_ = profile; });
}

void SidecarWriter::setOnReplaced(std::function<void(const std::string& photo, const std::string& sidecar)> hook) {
    executor_.async([this, hook = std::move(hook)]() mutable { onReplaced_ = std::move(hook); });
}

void SidecarWriter::queueMarks(const std::string& photo, const Marks& marks) {
    queue(photo, [marks](Pending& pending) { pending.marks = marks; });
}

void SidecarWriter::queueKeyword(const std::string& photo, const std::optional<std::string>& keyword) {
    queue(photo, [keyword](Pending& pending) { pending.keyword = keyword; });
}

void SidecarWriter::queue(const std::string& photo, const std::function<void(Pending&)>& update) {
    if (!Sidecar::supports(photo)) return;
    executor_.async([this, key = platform::Paths::standardize(photo), update] {
        auto [entry, inserted] = queued_.try_emplace(key);
        update(entry->second);
        if (inserted) order_.push_back(key);
        reportPending();
        startPass();
    });
}

void SidecarWriter::startPass() {
    if (draining_) return;
    draining_ = true;
    if (delay_.count() > 0) executor_.asyncAfter(delay_, [this] { drain(); });
    else executor_.async([this] { drain(); });
}

void SidecarWriter::suspend(const std::vector<std::string>& photos, std::function<void()> done) {
    std::vector<std::string> keys;
    for (const std::string& photo : photos) keys.push_back(platform::Paths::standardize(photo));
    executor_.async([this, keys = std::move(keys), done = std::move(done)]() mutable {
        whenIdle([this, keys = std::move(keys), done = std::move(done)] {
            suspended_.insert(keys.begin(), keys.end());
            if (done) main_.post(done);
        });
    });
}

void SidecarWriter::resume(const std::vector<std::string>& photos, const std::vector<std::string>& home) {
    std::vector<std::string> keys;
    for (const std::string& photo : photos) keys.push_back(platform::Paths::standardize(photo));
    std::vector<std::string> places;
    for (const std::string& photo : home) places.push_back(platform::Paths::standardize(photo));
    executor_.async([this, keys = std::move(keys), places = std::move(places)] {
        for (const std::string& key : keys) suspended_.erase(key);
        // Made up here, on the writer's own queue: a change asked for after the release is queued
        // after this and wins, as it would have without the hold.
        bool madeUp = false;
        for (const std::string& place : places) {
            const auto owed = owed_.find(place);
            if (owed == owed_.end() || suspended_.contains(place) || !platform::Files::attributesFollowingLinks(place))
                continue;
            auto [entry, inserted] = queued_.try_emplace(place);
            // A change queued during the hold and not yet reached is newer than the one dropped.
            if (!entry->second.marks) entry->second.marks = owed->second.marks;
            if (!entry->second.keyword) entry->second.keyword = owed->second.keyword;
            if (inserted) order_.push_back(place);
            owed_.erase(owed);
            madeUp = true;
        }
        if (!madeUp) return;
        reportPending();
        startPass();
    });
}

void SidecarWriter::flush(std::function<void()> done) {
    executor_.async([this, done = std::move(done)]() mutable {
        whenIdle([this, done = std::move(done)] {
            if (done) main_.post(done);
        });
    });
}

void SidecarWriter::whenIdle(std::function<void()> task) {
    if (draining_) idleWaiters_.push_back(std::move(task));
    else task();
}

void SidecarWriter::reportPending() {
    const std::size_t count = queued_.size();
    {
        std::lock_guard lock(mutex_);
        pendingCount_ = count;
    }
    pendingObservers_.notifyOn(main_, count);
}

void SidecarWriter::drain() {
    // The whole pass runs as one task: requests that arrive meanwhile wait for it to end, then start
    // a pass of their own with a fresh delay.
    while (!order_.empty()) {
        const std::string photo = std::move(order_.front());
        order_.pop_front();
        const auto entry = queued_.find(photo);
        if (entry == queued_.end()) continue;
        const Pending pending = std::move(entry->second);
        queued_.erase(entry);
        if (suspended_.contains(photo)) {
            // A held-back photo is being moved: its change is dropped, and owed to the photo until
            // it is home again.
            Pending& owed = owed_[photo];
            if (pending.marks) owed.marks = pending.marks;
            if (pending.keyword) owed.keyword = pending.keyword;
        } else {
            // What this write asks for takes the place of what an earlier hold left owed.
            if (const auto owed = owed_.find(photo); owed != owed_.end()) {
                if (pending.marks) owed->second.marks.reset();
                if (pending.keyword) owed->second.keyword.reset();
                if (!owed->second.marks && !owed->second.keyword) owed_.erase(owed);
            }
            if (write(photo, pending)) writtenObservers_.notifyOn(main_, photo);
        }
        reportPending();
    }
    draining_ = false;
    // Waiters run before any later request can start another pass.
    std::vector<std::function<void()>> waiters;
    waiters.swap(idleWaiters_);
    for (auto& waiter : waiters) waiter();
}

bool SidecarWriter::write(const std::string& photo, const Pending& pending) {
    // A failure before the file is replaced leaves the keyword as it was, too.
    const auto failed = [&](std::string message) {
        fail(photo, std::move(message), pending.keyword);
        return false;
    };
    // Removed, renamed or carried off with its folder since it was marked: a sidecar made here would
    // belong to no photo, and the marks reached no sidecar a catalogue will read.
    if (!platform::Files::attributesFollowingLinks(photo)) return failed(photoGone);

    const std::string sidecar = Sidecar::url(photo);
    const std::string sidecarName = platform::Paths::fileName(sidecar);
    std::optional<std::string> text;
    Marks present;
    if (platform::Files::attributesFollowingLinks(sidecar)) {
        text = platform::Files::readAll(sidecar);
        if (!text || !platform::Unicode::isValidUtf8(*text))
            return failed(FailureReason::message(FailureReason::unreadableStart, sidecarName));
        // An empty or blank file (a tool that died while creating it) says nothing and holds nothing
        // to keep: it is written as if absent, from the template, rather than failing for ever.
        if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
            text.reset();
        } else if (const auto fault = WellFormedXml::fault(*text)) {
            // Cut short or otherwise broken (a program killed while writing it): readers find nothing
            // in it, whatever it seems to say, and a patch would leave it as broken. It stays as it
            // is, and the photo's marks are owed until it is mended or replaced.
            return failed(FailureReason::message(FailureReason::damagedStart, WellFormedXml::describe(*text, *fault), sidecarName));
        } else if (pending.marks) {
            present = SidecarMarks::read(*text).value_or(Marks::empty());
        }
    }

    const platform::TimePoint now = platform::Clock::now();
    std::optional<std::string> updated = text;
    // What this write puts in, to be read back as catalogues read it.
    std::optional<Marks> marksWritten;
    std::optional<std::optional<std::string>> keywordWritten;
    if (pending.marks && *pending.marks != present) {
        marksWritten = pending.marks;
        std::string blocked;
        updated = SidecarPatch::apply(*pending.marks, profile_, now, text, &blocked);
        if (!updated) return failed(FailureReason::message(FailureReason::notXMPStart, sidecarName));
        // Readers would still find the old value there: writing would only make it look written.
        if (!blocked.empty()) return failed(FailureReason::message(FailureReason::marksInOtherFormStart, blocked, sidecarName));
    }
    std::optional<std::string> keywordRefused;
    if (pending.keyword) {
        const bool removal = !pending.keyword->has_value();
        if (removal && !updated) return true;  // no sidecar holds a keyword to remove
        std::string blocked;
        const std::optional<std::string> marked = updated;
        updated = SidecarKeywords::apply(*pending.keyword, now, updated, &blocked);
        if (!updated) return failed(FailureReason::message(FailureReason::notXMPStart, sidecarName));
        // The marks still go in; the keyword list is left as it was and the sidecar is reported.
        if (!blocked.empty()) {
            keywordRefused = FailureReason::message(FailureReason::keywordListDamagedStart, blocked, sidecarName);
            updated = marked;
        } else {
            keywordWritten = pending.keyword;
        }
    }
    if (updated && !(text && *updated == *text)) {
        // The edits are made on the text, not on a tree: should one ever break the XML, the sidecar
        // stays as it was rather than become one no reader takes.
        if (const auto fault = WellFormedXml::fault(*updated))
            return failed(FailureReason::message(FailureReason::patchRefusedStart, WellFormedXml::describe(*updated, *fault), sidecarName));
        // Well-formed XML may still be XMP that catalogues refuse whole (a property given twice): a
        // sidecar they read stays one they read, holding what was written.
        if (const auto refused = CatalogueReading::refusal(text ? std::string_view(*text) : SidecarPatch::packetTemplate,
                                                           *updated, marksWritten, keywordWritten))
            return failed(FailureReason::message(FailureReason::patchRefusedStart, *refused, sidecarName));
        // Hidden, beside the sidecar, and named so that it can be told apart from any other tool's file.
        const std::string temporary = "." + sidecarName + ".corvane-" + platform::Uuid::random() + ".tmp";
        platform::AtomicFile::Step step = platform::AtomicFile::Step::create;
        const platform::Status status = platform::AtomicFile::write(sidecar, *updated, temporary, &step);
        if (!status.ok()) {
            const std::string reason = status.code > 0 ? FailureReason::systemText(status.code) : status.message;
            if (step == platform::AtomicFile::Step::rename) return failed(FailureReason::message(FailureReason::renameStart, reason));
            return failed(reason);
        }
        if (onReplaced_) onReplaced_(photo, sidecar);
        std::lock_guard lock(mutex_);
        ++writes_;
    }
    if (keywordRefused) return failed(std::move(*keywordRefused));
    return true;
}

void SidecarWriter::fail(const std::string& photo, std::string message,
                         const std::optional<std::optional<std::string>>& keyword) {
    Failure failure{photo, std::move(message), keyword};
    {
        std::lock_guard lock(mutex_);
        // The latest failure of each photo: a run that keeps failing on a few files holds a few
        // entries, not one for every attempt.
        std::erase_if(failures_, [&](const Failure& known) { return known.photo == failure.photo; });
        failures_.push_back(failure);
    }
    failureObservers_.notifyOn(main_, failure);
}

}  // namespace corvane
