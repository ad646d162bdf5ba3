// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "photo-info/PhotoDetails.h"
#include "platform/Observers.h"
#include "platform/Subscription.h"
#include "platform/Time.h"

#include <QObject>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace corvane {

namespace platform {
class Dispatcher;
class TaskPool;
}  // namespace platform

// The details of every file of the shown folder, read in the background: for each file its search
// text, its details and the size and date it had when read. A file is read again only when its size
// or date changed, also across folder changes until a prune drops its entries, so returning to a
// folder costs one look at each file's attributes. One index for the whole run; used on the main
// thread; only the reading of batches runs elsewhere.
class SearchIndex final : public QObject {
    Q_OBJECT
public:
    using Reader = std::function<std::optional<PhotoDetails>(const std::string& path)>;

    struct Progress {
        std::int64_t done = 0;
        std::int64_t total = 0;
        bool operator==(const Progress&) const = default;
    };

    struct Stamp {
        std::optional<std::int64_t> size;
        std::optional<platform::TimePoint> modified;
        bool operator==(const Stamp&) const = default;
        // The file's stamp now; nothing when its attributes cannot be read.
        static std::optional<Stamp> of(const std::string& path);
    };

    struct Entry {
        std::string text;
        std::optional<PhotoDetails> details;
    };
    struct Result {
        std::string file;
        std::optional<Stamp> stamp;
        std::optional<Entry> entry;  // none: unchanged since it was last read
        bool quick = false;          // only what `quickRead` gives: to be read in full later
    };

    static constexpr std::size_t defaultChunk = 50;

    // `read` must be callable from any thread. Batches are read on `pool` (a pool of utility
    // priority of its own when none is given), their files spread over its threads.
    SearchIndex(platform::Dispatcher& main, Reader read, std::size_t limit, platform::TaskPool* pool = nullptr,
                QObject* parent = nullptr);
    ~SearchIndex() override;

    // Hands over the current file list; returns at once and reads what is new in the background.
    void update(const std::vector<std::string>& files);

    // Reads the files of `files` it knows nothing of yet, spread over all its threads at once, and
    // stores what it read, without starting a reading of its own and without telling its observers:
    // the details that a folder's first arrangement needs, read before the folder is shown. Calls
    // `done` on the main thread once they are stored or once `wait` has passed, whichever comes first
    // (a reading still going on then stores its results when it ends); at once when nothing is new.
    void preload(const std::vector<std::string>& files, std::chrono::milliseconds wait, std::function<void()> done);

    // none while no reading runs; every store is announced by progressChanged.
    const std::optional<Progress>& progress() const { return progress_; }
    // Calls `observer` after each stored batch and once more when a reading ends (progress none by
    // then), until the subscription ends.
    platform::Subscription onUpdate(std::function<void()> observer) { return updateObservers_.add(std::move(observer)); }

    const std::unordered_map<std::string, std::string>& texts() const { return texts_; }
    const std::unordered_map<std::string, PhotoDetails>& details() const { return details_; }
    const std::unordered_map<std::string, Stamp>& stamps() const { return stamps_; }
    const std::unordered_set<std::string>& checked() const { return checked_; }
    const std::vector<std::string>& files() const { return files_; }
    const std::string* text(const std::string& path) const;
    const PhotoDetails* cachedDetails(const std::string& path) const;
    bool isReading() const { return task_ != 0; }
    std::uint64_t revision() const { return revision_; }

    std::size_t chunk = defaultChunk;
    // What `preload` reads first, when set: a quick reading of the details an order needs (from any
    // thread), kept only until the file is read in full; a file it gives nothing for is read in full.
    Reader quickRead;
    const std::size_t limit;

    // Reads one batch off the main thread, touching no field of an index: a file whose stamp equals
    // its known one is unchanged, every other file is read and given its search text.
    static std::vector<Result> readBatch(const std::vector<std::string>& files,
                                         const std::vector<std::optional<Stamp>>& known, const Reader& read);

signals:
    void progressChanged();

private:
    struct Shared;
    void setProgress(std::optional<Progress> progress);
    void prune();
    void readFrom(std::uint64_t task, std::shared_ptr<const std::vector<std::string>> pending, std::size_t start);
    void store(std::uint64_t task, std::shared_ptr<const std::vector<std::string>> pending, std::size_t start,
               std::vector<Result> results);
    // Stores the entries of results read, without marking the files checked.
    void keep(std::vector<Result>& results);

    platform::Dispatcher& main_;
    Reader read_;
    std::unique_ptr<platform::TaskPool> ownPool_;
    platform::TaskPool* pool_;
    std::shared_ptr<Shared> shared_;  // what background batches use to find a still-living index
    platform::Observers<> updateObservers_;

    std::optional<Progress> progress_;
    std::unordered_map<std::string, std::string> texts_;
    std::unordered_map<std::string, PhotoDetails> details_;
    std::unordered_map<std::string, Stamp> stamps_;
    std::unordered_set<std::string> checked_;
    std::vector<std::string> files_;
    std::uint64_t task_ = 0;  // 0: no reading runs
    std::uint64_t nextTask_ = 1;
    std::uint64_t revision_ = 0;
};

}  // namespace corvane
