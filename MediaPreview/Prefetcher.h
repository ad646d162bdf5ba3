// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "MediaPreview/PreviewCache.h"
#include "MediaPreview/PreviewDecoding.h"
#include "MediaPreview/PreviewJobs.h"
#include "MediaPreview/PreviewLevel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace corvane {

namespace platform { class Dispatcher; }

// How far the viewer's prefetcher reaches around the current photo: screen-level previews for
// `ahead` photos in the direction of travel and `behind` photos the other way, and, when `full` is
// above 0, full previews of the current photo and of `full` photos ahead.
struct PrefetchWindow {
    int ahead = 0;
    int behind = 0;
    int full = 0;
    bool operator==(const PrefetchWindow&) const = default;
};

// Decodes, in the background, the previews the viewer will want next: the current photo small and
// at screen size (and full size when asked), the photos ahead in the direction of travel, a few
// behind, and full previews ahead. Every decoded preview goes into the viewer's cache; photos that
// fail are remembered as unreadable until the next list. Each `update` replaces the whole queue, so
// the work follows the photo on screen; decodes already running are never cancelled, and at most
// `maxConcurrent` run at once, at user-initiated priority.
//
// The commands run one after the other on the prefetcher's own executor, in the order they were
// given. `cachedPreview` and `isUnreadable` answer at once on the caller's thread. The list itself
// is replaced as soon as `setFiles` is called, so the main thread's reads match the list it gave.
class Prefetcher {
public:
    using Job = PreviewKey;  // a photo at a level
    using Snapshot = PreviewJobs::Snapshot;

    Prefetcher(std::shared_ptr<PreviewCache> cache, std::shared_ptr<const PreviewDecoding> decoder, PreviewLevel screenLevel,
               int maxConcurrent, platform::Dispatcher& main);

    // The viewer's bound on decodes at once: max(2, processors − 2).
    static int defaultConcurrency();

    // A new list of photos: the unreadable marks and the queue are dropped; running decodes go on.
    // Returns the list's version, which the arrivals for it carry.
    std::uint64_t setFiles(std::vector<std::string> files);
    // The level of screen-size jobs from the next update on.
    void setScreenLevel(PreviewLevel level);
    // Queues the jobs around `index` (a negative direction steps backwards, any other forwards),
    // replacing the queue, and starts what may start. With `screenLevel`, sets it first, in the same
    // turn of the executor.
    void update(std::int64_t index, int direction, PrefetchWindow window, std::optional<PreviewLevel> screenLevel = std::nullopt);

    // The best cached preview of the photo at `index`, at most `full`; counts as a use of it.
    std::optional<DecodedPreview> cachedPreview(std::int64_t index) const;
    // Whether the photo at `index` failed to decode (at a level other than full) since the last list.
    bool isUnreadable(std::int64_t index) const;
    // Whether it failed because its file was no longer there (it had no stamp when it was read).
    bool isGone(std::int64_t index) const;
    // The photo is about to be shown and its file is stamped `now`: the previews and the unreadable
    // mark that came from another version of the file are dropped, so that it is read again. True
    // when something was dropped. Any thread; the viewer calls it with the photo it steps to.
    bool forgetChanged(const std::string& url, const std::optional<FileStamp>& now);

    // Each ended job (decoded or failed) of the current list, on the main thread.
    platform::Subscription updates(std::function<void(const PreviewArrival&)> onArrival) { return jobs_.subscribe(std::move(onArrival)); }
    // The version of the current list: what the last `setFiles` returned.
    std::uint64_t listVersion() const { return jobs_.listVersion(); }

    // For the information overlay and tests: the jobs queued and running, after the commands given so far.
    Snapshot snapshot() { return jobs_.snapshot(); }
    // Waits until the commands given so far have run.
    void drain() { jobs_.drain(); }

    const std::shared_ptr<PreviewCache>& cache() const { return cache_; }
    int maxConcurrent() const { return jobs_.maxConcurrent(); }

private:
    void plan(std::int64_t index, int direction, PrefetchWindow window);
    void takeIn(const Job& job, std::optional<DecodedPreview> preview, const std::optional<FileStamp>& stamp);

    std::shared_ptr<PreviewCache> cache_;
    PreviewLevel screenLevel_;  // executor only

    mutable std::mutex unreadableLock_;
    std::unordered_map<std::string, std::optional<FileStamp>> unreadable_;  // with the stamp of the failed read

    PreviewJobs jobs_;  // last: its executor stops before the fields above go away
};

}  // namespace corvane
