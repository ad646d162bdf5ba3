// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/browsing/SearchIndex.h"

#include "photo-info/PhotoSearch.h"
#include "platform/Dispatcher.h"
#include "platform/Files.h"
#include "platform/SystemInfo.h"
#include "platform/TaskPool.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace corvane {

// Lets a batch that finishes after the index is gone find that out on the main thread.
struct SearchIndex::Shared {
    // Set to null by the destructor; work posted to the main thread checks both that this object
    // still exists and that this pointer is set before it touches the index.
    SearchIndex* index;
};

// A stamp is built only when the attributes can be read. A file without one is never taken as
// unchanged by readBatch, so it is read in full each time.
std::optional<SearchIndex::Stamp> SearchIndex::Stamp::of(const std::string& path) {
    const auto attributes = platform::Files::attributesFollowingLinks(path);
    if (!attributes) return std::nullopt;
    return Stamp{attributes->size, platform::fromSeconds(attributes->modified)};
}

// A pool that is passed in is only borrowed. Otherwise the index owns a utility pool with one
// thread per processor. shared_ is created here, so every batch can capture a weak reference to
// it.
SearchIndex::SearchIndex(platform::Dispatcher& main, Reader read, std::size_t limit, platform::TaskPool* pool, QObject* parent)
    : QObject(parent), limit(limit), main_(main), read_(std::move(read)), pool_(pool),
      shared_(std::make_shared<Shared>(Shared{this})) {
    if (!pool_) {
        ownPool_ = std::make_unique<platform::TaskPool>("corvane.index", platform::SystemInfo::processorCount(),
                                                        platform::TaskPool::Priority::utility);
        pool_ = ownPool_.get();
    }
}

// The index is cleared first, so any result posted from now on is dropped instead of stored into a
// half-destroyed object.
SearchIndex::~SearchIndex() {
    shared_->index = nullptr;
    ownPool_.reset();  // waits for batches still being read; their results are then dropped
}

const std::string* SearchIndex::text(const std::string& path) const {
    const auto it = texts_.find(path);
    return it == texts_.end() ? nullptr : &it->second;
}

const PhotoDetails* SearchIndex::cachedDetails(const std::string& path) const {
    const auto it = details_.find(path);
    return it == details_.end() ? nullptr : &it->second;
}

// The revision goes up on every call, even when the progress is unchanged, so readers of
// revision() see each store as a change.
void SearchIndex::setProgress(std::optional<Progress> progress) {
    progress_ = progress;
    ++revision_;
    emit progressChanged();
}

// Entries are dropped only once the texts outnumber limit. Then every entry for a file outside the
// current list goes from all three maps, even when fewer would do. With limit 1000, 1200 texts and
// a current list of 300 files, at most 300 entries remain. The current files' entries are always
// kept, even above the limit.
void SearchIndex::prune() {
    if (texts_.size() <= limit) return;
    const std::unordered_set<std::string> current(files_.begin(), files_.end());
    const auto keepOnly = [&](auto& map) {
        for (auto it = map.begin(); it != map.end();) it = current.count(it->first) ? std::next(it) : map.erase(it);
    };
    keepOnly(texts_);
    keepOnly(details_);
    keepOnly(stamps_);
}

void SearchIndex::update(const std::vector<std::string>& files) {
    if (files != files_) {
        // Resetting task_ makes the store of any batch still in flight for the old list find a
        // task mismatch and discard its results.
        task_ = 0;
        // Only the checked set is cleared; stamps stay, so files already read are skipped after a
        // single attribute look.
        checked_.clear();
        files_ = files;
        setProgress(std::nullopt);
        prune();
    }
    // Every re-arrangement hands the list over: once all of it has been looked at, there is nothing
    // to find (only files of the current list are ever marked checked).
    if (task_ == 0 && checked_.size() == files_.size()) return;
    auto pending = std::make_shared<std::vector<std::string>>();
    for (const auto& file : files_)
        if (!checked_.count(file)) pending->push_back(file);
    // A reading already running for this list is left to go on, and no second one starts beside
    // it.
    if (task_ != 0 || pending->empty()) return;
    // Task numbers start at 1 because 0 marks "no reading".
    task_ = nextTask_++;
    // Files already checked count as done. With 120 files of which 20 are checked, 100 are pending
    // and progress starts at 20 of 120.
    setProgress(Progress{static_cast<std::int64_t>(files_.size() - pending->size()), static_cast<std::int64_t>(files_.size())});
    readFrom(task_, std::move(pending), 0);
}

void SearchIndex::readFrom(std::uint64_t task, std::shared_ptr<const std::vector<std::string>> pending, std::size_t start) {
    // A chunk of 0 is treated as 1. With 120 pending, a chunk of 50 and start 100, end is 120 and
    // the batch holds 20 files.
    const std::size_t end = std::min(start + std::max<std::size_t>(chunk, 1), pending->size());
    auto batch = std::make_shared<std::vector<std::string>>(pending->begin() + static_cast<std::ptrdiff_t>(start),
                                                              pending->begin() + static_cast<std::ptrdiff_t>(end));
    // Known stamps are copied on the main thread, because the workers must not read stamps_ while
    // the main thread may change it.
    auto known = std::make_shared<std::vector<std::optional<Stamp>>>();
    known->reserve(batch->size());
    for (const auto& file : *batch) {
        const auto it = stamps_.find(file);
        known->push_back(it == stamps_.end() ? std::nullopt : std::optional<Stamp>(it->second));
    }

    // The batch is cut into slices, one per worker; the last slice to finish hands the whole
    // batch's results, in order, back to the main thread. No worker ever waits for another.
    struct Gather {
        std::vector<Result> results;
        std::atomic<std::size_t> remaining;
    };
    // There are never more slices than files, so no slice is empty. A batch of 20 on 3 threads
    // gives 3 slices.
    const std::size_t slices = std::min(batch->size(), std::max<std::size_t>(pool_->threadCount(), 1));
    auto gather = std::make_shared<Gather>();
    gather->results.resize(batch->size());
    gather->remaining = slices;
    const Reader read = read_;
    const std::weak_ptr<Shared> weak = shared_;
    platform::Dispatcher::Handle main = main_.handle();
    for (std::size_t s = 0; s < slices; ++s) {
        // The integer division spreads the remainder. With 20 files and 3 slices the ranges are
        // 0–6, 6–13 and 13–20.
        const std::size_t from = batch->size() * s / slices, to = batch->size() * (s + 1) / slices;
        pool_->submit([=, this] {
            const std::vector<std::string> files(batch->begin() + static_cast<std::ptrdiff_t>(from),
                                                 batch->begin() + static_cast<std::ptrdiff_t>(to));
            const std::vector<std::optional<Stamp>> stamps(known->begin() + static_cast<std::ptrdiff_t>(from),
                                                           known->begin() + static_cast<std::ptrdiff_t>(to));
            auto results = readBatch(files, stamps, read);
            // Each slice writes only its own range of results, so no lock is needed.
            std::move(results.begin(), results.end(), gather->results.begin() + static_cast<std::ptrdiff_t>(from));
            // fetch_sub returns the value before the decrement, so only the slice that brings the
            // count from 1 to 0 posts the results.
            if (gather->remaining.fetch_sub(1) != 1) return;
            main.post([this, weak, task, pending, start, gather] {
                const auto alive = weak.lock();
                if (!alive || !alive->index) return;
                // store may call readFrom again for the next chunk, so the chunks follow one
                // another, each started only after the previous one is stored.
                store(task, pending, start, std::move(gather->results));
            });
        });
    }
}

void SearchIndex::preload(const std::vector<std::string>& files, std::chrono::milliseconds wait, std::function<void()> done) {
    auto pending = std::make_shared<std::vector<std::string>>();
    for (const auto& file : files)
        if (!stamps_.count(file) && !checked_.count(file)) pending->push_back(file);
    if (pending->empty()) {
        if (done) done();
        return;
    }
    // Small slices, so that the threads stay busy to the end; the last slice to finish hands all the
    // results to the main thread.
    struct Preload {
        std::vector<Result> results;
        std::atomic<std::size_t> remaining{0};
        std::function<void()> done;  // main thread only, emptied once called
        platform::Subscription timeout;
    };
    constexpr std::size_t slice = 8;
    // This is rounding-up division. 20 files give 3 slices of 8, 8 and 4.
    const std::size_t slices = (pending->size() + slice - 1) / slice;
    auto preload = std::make_shared<Preload>();
    preload->results.resize(pending->size());
    preload->remaining = slices;
    preload->done = std::move(done);
    // Whichever comes first runs done: the timeout or the last slice. Emptying done makes the
    // second call a no-op. Cancelling the timeout stops a late firing.
    const auto finish = [preload] {
        if (!preload->done) return;
        auto done = std::move(preload->done);
        preload->done = nullptr;
        preload->timeout.cancel();
        done();
    };
    preload->timeout = main_.postAfter(wait, finish);
    const Reader read = read_;
    const Reader quick = quickRead;
    const std::weak_ptr<Shared> weak = shared_;
    platform::Dispatcher::Handle main = main_.handle();
    for (std::size_t s = 0; s < slices; ++s) {
        const std::size_t from = s * slice, to = std::min(pending->size(), from + slice);
        pool_->submit([=] {
            for (std::size_t i = from; i < to; ++i) {
                const std::string& file = (*pending)[i];
                Result& result = preload->results[i];
                // A quick result carries no stamp. keep therefore stores no stamp for it, and the
                // next update reads the file in full.
                if (auto details = quick ? quick(file) : std::nullopt) {
                    result = Result{file, std::nullopt, Entry{{}, std::move(details)}, true};
                    continue;
                }
                // A full read is given no known stamp, so the file is always read, never taken as
                // unchanged.
                auto full = readBatch({file}, {std::nullopt}, read);
                result = std::move(full.front());
            }
            if (preload->remaining.fetch_sub(1) != 1) return;
            // Results are kept even when the timeout already ran done; finish then does nothing
            // more.
            main.post([weak, preload, finish] {
                const auto alive = weak.lock();
                if (alive && alive->index) alive->index->keep(preload->results);
                finish();
            });
        });
    }
}

void SearchIndex::keep(std::vector<Result>& results) {
    for (auto& result : results) {
        // An entry-less result is one that readBatch found unchanged, so there is nothing to
        // store.
        if (!result.entry) continue;
        if (result.quick) {
            // Until the file is read in full, and never over details read in full meanwhile.
            if (!stamps_.count(result.file) && result.entry->details)
                details_.insert_or_assign(result.file, std::move(*result.entry->details));
            continue;
        }
        // This replaces texts and details wholesale, also dropping stale details when the new read
        // found none. Because the file is not marked checked, the next update looks at it again,
        // but its stored stamp makes it cheap.
        texts_[result.file] = std::move(result.entry->text);
        if (result.entry->details)
            details_.insert_or_assign(result.file, std::move(*result.entry->details));
        else
            details_.erase(result.file);
        if (result.stamp) stamps_.insert_or_assign(result.file, *result.stamp);
    }
    ++revision_;
}

void SearchIndex::store(std::uint64_t task, std::shared_ptr<const std::vector<std::string>> pending, std::size_t start,
                        std::vector<Result> results) {
    if (task != task_) return;  // cancelled: a changed file list started over
    const std::size_t count = results.size();
    for (auto& result : results) {
        if (result.entry) {
            texts_[result.file] = std::move(result.entry->text);
            if (result.entry->details)
                details_.insert_or_assign(result.file, std::move(*result.entry->details));
            else
                details_.erase(result.file);
        }
        // A file whose attributes could not be read loses its stamp, so a later reading reads it
        // again instead of trusting old details.
        if (result.stamp)
            stamps_.insert_or_assign(result.file, *result.stamp);
        else
            stamps_.erase(result.file);
        checked_.insert(std::move(result.file));
    }
    const std::size_t next = start + count;
    // With 120 files, 100 pending and a batch of 50 starting at 50, next is 100 and progress
    // becomes 120 of 120.
    setProgress(Progress{static_cast<std::int64_t>(files_.size() - pending->size() + next), static_cast<std::int64_t>(files_.size())});
    // An observer may hand over a new list here through update, which resets task_; this is why
    // the task is checked again below.
    updateObservers_.notify();
    if (task != task_) return;  // an observer handed over another file list
    if (next < pending->size()) {
        readFrom(task, std::move(pending), next);
        return;
    }
    // The reading has ended: progress goes back to none and the observers hear once more.
    task_ = 0;
    setProgress(std::nullopt);
    updateObservers_.notify();
}

std::vector<SearchIndex::Result> SearchIndex::readBatch(const std::vector<std::string>& files,
                                                         const std::vector<std::optional<Stamp>>& known, const Reader& read) {
    std::vector<Result> results;
    results.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& file = files[i];
        auto stamp = Stamp::of(file);
        // known may be shorter than files; the missing stamps count as unknown.
        const auto& before = i < known.size() ? known[i] : std::nullopt;
        // A file is unchanged only when both the stamp now and the known one exist and are equal;
        // on anything else it is read.
        if (stamp && before && *stamp == *before) {
            results.push_back({file, stamp, std::nullopt});
            continue;
        }
        // Without a reader there are no details, but the search text is still built from the path.
        std::optional<PhotoDetails> details = read ? read(file) : std::nullopt;
        std::string text = PhotoSearch::text(file, details ? &*details : nullptr);
        results.push_back({file, stamp, Entry{std::move(text), std::move(details)}});
    }
    return results;
}

}  // namespace corvane
