// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/ThumbnailLoader.h"

#include <algorithm>
#include <limits>

namespace corvane {

// The callback handles each ended job. A decoded preview goes into the shared cache under the
// job's url and level. A failure records the url with the stamp of the file as it was read, so
// `plan` can later tell whether the file has changed.
ThumbnailLoader::ThumbnailLoader(std::shared_ptr<PreviewCache> cache, std::shared_ptr<const PreviewDecoding> decoder, int maxConcurrent,
                                 platform::Dispatcher& main)
    : cache_(std::move(cache)),
      jobs_("corvane.thumbs", std::move(decoder), maxConcurrent, platform::TaskPool::Priority::utility, main,
            [this](const PreviewJobs::Job& job, std::optional<DecodedPreview> preview, const std::optional<FileStamp>& stamp) {
                if (preview) {
                    cache_->insert(*preview, job);
                } else {
                    // `hasFailed` and `forgetChanged` also touch `failed_`, so every access takes
                    // `failedLock_`.
                    std::lock_guard guard(failedLock_);
                    failed_.insert_or_assign(job.url, stamp);  // whatever the side
                }
            }) {}

std::int64_t ThumbnailLoader::cacheBudget(std::uint64_t physicalMemory) {
    constexpr std::uint64_t limit = std::uint64_t{8} << 30;
    // Example: 4 GiB of memory gives 256 MiB. At exactly 8 GiB the sixteenth is 512 MiB, so the
    // budget does not jump at the limit.
    return physicalMemory < limit ? static_cast<std::int64_t>(physicalMemory / 16) : std::int64_t{512} << 20;
}

std::uint64_t ThumbnailLoader::setFiles(std::vector<std::string> files) {
    const std::uint64_t version = jobs_.setFiles(std::move(files));
    // The clearing runs on the executor, after any plan already posted. The queue that plan built
    // is dropped, and later plans see no failures from the old list.
    jobs_.async([this] {
        {
            std::lock_guard guard(failedLock_);
            failed_.clear();
        }
        jobs_.clearQueue();
    });
    return version;
}

void ThumbnailLoader::request(std::int64_t lo, std::int64_t hi, std::int64_t margin, int side) {
    // Planning runs on the executor, so requests take effect in the order they were made.
    jobs_.async([this, lo, hi, margin, side] { plan(lo, hi, margin, side); });
}

void ThumbnailLoader::plan(std::int64_t lo, std::int64_t hi, std::int64_t margin, int side) {
    const auto files = jobs_.files();
    const auto count = static_cast<std::int64_t>(files->size());
    // Example: with 100 files, lo 10, hi 20 and margin 2, the candidates are 10 to 19, then 20, 9,
    // 21 and 8.
    const std::int64_t a = std::max<std::int64_t>(lo, 0);
    const std::int64_t b = std::min(hi, count);
    // An empty or off-list window leaves nothing to decode, so the old queue is dropped.
    if (a >= b) {
        jobs_.clearQueue();
        return;
    }
    std::vector<std::int64_t> candidates;
    for (std::int64_t p = a; p < b; ++p) candidates.push_back(p);
    // Beyond the list's length every margin position falls outside it.
    const std::int64_t reach = std::min(margin, count);
    for (std::int64_t k = 1; k <= reach; ++k) {
        candidates.push_back(b + k - 1);
        candidates.push_back(a - k);
    }
    std::vector<PreviewJobs::Job> queue;
    for (const std::int64_t position : candidates) {
        if (position < 0 || position >= count) continue;
        const std::string& url = (*files)[static_cast<std::size_t>(position)];
        // A photo left alone (it failed, or its thumbnail is good enough) is looked at once more:
        // a file that changed since it was read is read again.
        const bool failed = hasFailed(url);
        // When `forgetChanged` finds the file changed, it also erases the failure, which is why
        // `hasFailed` is read before it.
        if (failed && !forgetChanged(url, FileStamp::of(url))) continue;
        PreviewJobs::Job job{url, PreviewLevel::thumbnail(side)};
        // A decode of the same url and side that is already running is not queued a second time.
        if (jobs_.isRunning(job)) continue;
        // `forgetChanged` is called only when a good thumbnail exists. If the file changed, that
        // call drops the thumbnail from the cache and the photo is queued.
        if (!failed && goodThumbnail(url, side) && !forgetChanged(url, FileStamp::of(url))) continue;
        queue.push_back(std::move(job));
    }
    jobs_.replaceQueue(std::move(queue));
}

std::optional<DecodedPreview> ThumbnailLoader::goodThumbnail(const std::string& url, int side) const {
    // The largest cached thumbnail, whatever its side; other levels of the photo are not looked at.
    auto cached = cache_->best(url, PreviewLevel::thumbnail(std::numeric_limits<int>::max()));
    if (!cached || cached->level.kind() != PreviewLevel::Case::thumbnail) return std::nullopt;
    // Down to 80 % of the wanted side is taken rather than decoded again.
    if (static_cast<double>(cached->level.side()) * 1.25 < static_cast<double>(side)) return std::nullopt;
    return cached;
}

bool ThumbnailLoader::hasFailed(const std::string& url) const {
    std::lock_guard guard(failedLock_);
    return failed_.count(url) > 0;
}

bool ThumbnailLoader::forgetChanged(const std::string& url, const std::optional<FileStamp>& now) {
    // The cache is asked first, outside `failedLock_`. A failure is dropped when its stamp differs
    // from `now`, including when exactly one of the two is absent.
    bool forgot = cache_->forgetChanged(url, now);
    std::lock_guard guard(failedLock_);
    if (const auto found = failed_.find(url); found != failed_.end() && found->second != now) {
        failed_.erase(found);
        forgot = true;
    }
    return forgot;
}

std::optional<DecodedPreview> ThumbnailLoader::cachedThumbnail(std::int64_t index, int side) const {
    // An index outside the current list gives none.
    const auto url = jobs_.fileAt(index);
    if (!url) return std::nullopt;
    return goodThumbnail(*url, side);
}

ThumbnailLoader::Snapshot ThumbnailLoader::snapshot() {
    const PreviewJobs::Snapshot jobs = jobs_.snapshot();
    Snapshot snapshot;
    // Jobs are reported by url and by the side of their level.
    for (const auto& job : jobs.queued) snapshot.queued.push_back({job.url, job.level.side()});
    for (const auto& job : jobs.running) snapshot.running.push_back({job.url, job.level.side()});
    return snapshot;
}

}  // namespace corvane
