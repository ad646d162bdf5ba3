// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "MediaPreview/PreviewCache.h"
#include "MediaPreview/PreviewDecoding.h"
#include "MediaPreview/PreviewJobs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace corvane {

namespace platform { class Dispatcher; }

// The grid's counterpart of the viewer's prefetcher: decodes thumbnails at the grid's pixel size,
// first for the items on screen, then around them, one below and one above in turn; at most
// `maxConcurrent` at a time, at utility priority, below the viewer's decodes. Thumbnails go into the
// grid's cache; photos that fail are not asked for again until the next list. Each `request`
// replaces the whole queue; running decodes are never cancelled.
//
// The commands run one after the other on the loader's own executor; `cachedThumbnail` answers at
// once on the caller's thread. The list is replaced as soon as `setFiles` is called.
class ThumbnailLoader {
public:
    struct Job {
        std::string url;
        int side = 0;  // the wanted long side in pixels
        bool operator==(const Job&) const = default;
    };
    struct Snapshot {
        std::vector<Job> queued;
        std::vector<Job> running;
    };

    ThumbnailLoader(std::shared_ptr<PreviewCache> cache, std::shared_ptr<const PreviewDecoding> decoder, int maxConcurrent,
                    platform::Dispatcher& main);

    // The grid cache's budget for a machine with `physicalMemory` bytes: a sixteenth of it below
    // 8 GiB, else 512 MiB.
    static std::int64_t cacheBudget(std::uint64_t physicalMemory);
    // The grid's bound on decodes at once.
    static constexpr int defaultConcurrency = 4;

    // A new list of photos: the failures and the queue are dropped; running decodes go on.
    // Returns the list's version, which the arrivals for it carry.
    std::uint64_t setFiles(std::vector<std::string> files);
    // Queues thumbnails of `side` pixels for the positions lo to hi − 1, then `margin` positions on
    // each side, nearest first, below before above; replaces the queue and starts what may start.
    void request(std::int64_t lo, std::int64_t hi, std::int64_t margin, int side);

    // The largest cached thumbnail of the photo at `index` when it is good enough for `side` (at
    // least 80 % of it); counts as a use of it.
    std::optional<DecodedPreview> cachedThumbnail(std::int64_t index, int side) const;
    // The photo is shown and its file is stamped `now`: the thumbnails and the failure that came
    // from another version of the file are dropped, so that the next request reads it again. True
    // when something was dropped. Any thread; the grid calls it for the photo it selects, and each
    // request does it for the photos it would otherwise leave alone.
    bool forgetChanged(const std::string& url, const std::optional<FileStamp>& now);

    // Each ended job (decoded or failed) of the current list, on the main thread.
    platform::Subscription updates(std::function<void(const PreviewArrival&)> onArrival) { return jobs_.subscribe(std::move(onArrival)); }
    // The version of the current list: what the last `setFiles` returned.
    std::uint64_t listVersion() const { return jobs_.listVersion(); }

    Snapshot snapshot();
    void drain() { jobs_.drain(); }

    const std::shared_ptr<PreviewCache>& cache() const { return cache_; }
    int maxConcurrent() const { return jobs_.maxConcurrent(); }

private:
    void plan(std::int64_t lo, std::int64_t hi, std::int64_t margin, int side);
    std::optional<DecodedPreview> goodThumbnail(const std::string& url, int side) const;

    std::shared_ptr<PreviewCache> cache_;
    bool hasFailed(const std::string& url) const;

    mutable std::mutex failedLock_;
    // Photos whose decode failed since the last list, with the stamp of the failed read.
    std::unordered_map<std::string, std::optional<FileStamp>> failed_;

    PreviewJobs jobs_;  // last: its executor stops before the fields above go away
};

}  // namespace corvane
