// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/Prefetcher.h"

#include "platform/SystemInfo.h"

#include <algorithm>

namespace corvane {

// Each job that ends, decoded or failed, comes back through takeIn with the file stamp PreviewJobs
// reports for it; jobs_ is constructed last, so cache_ and screenLevel_ are already set when the
// callback can first run.
Prefetcher::Prefetcher(std::shared_ptr<PreviewCache> cache, std::shared_ptr<const PreviewDecoding> decoder, PreviewLevel screenLevel,
                       int maxConcurrent, platform::Dispatcher& main)
    : cache_(std::move(cache)),
      screenLevel_(screenLevel),
      jobs_("corvane.prefetch", std::move(decoder), maxConcurrent, platform::TaskPool::Priority::userInitiated, main,
            [this](const Job& job, std::optional<DecodedPreview> preview, const std::optional<FileStamp>& stamp) {
                takeIn(job, std::move(preview), stamp);
            }) {}

int Prefetcher::defaultConcurrency() {
    // With 8 processors this gives 6; with 3 it gives max(2, 1) = 2, so there are always at least
    // two decodes at once.
    return std::max(2, static_cast<int>(platform::SystemInfo::processorCount()) - 2);
}

std::uint64_t Prefetcher::setFiles(std::vector<std::string> files) {
    // The list is replaced at once on the caller's thread, so fileAt answers for the new list
    // straight away. Dropping the marks and the queue waits for the executor, after the commands
    // given before.
    const std::uint64_t version = jobs_.setFiles(std::move(files));
    jobs_.async([this] {
        {
            std::lock_guard guard(unreadableLock_);
            unreadable_.clear();
        }
        jobs_.clearQueue();
    });
    return version;
}

void Prefetcher::setScreenLevel(PreviewLevel level) {
    // Done on the executor because plan reads screenLevel_ there without a lock.
    jobs_.async([this, level] { screenLevel_ = level; });
}

void Prefetcher::update(std::int64_t index, int direction, PrefetchWindow window, std::optional<PreviewLevel> screenLevel) {
    jobs_.async([this, index, direction, window, screenLevel] {
        // Set in the same turn as plan, so this plan already uses the new level.
        if (screenLevel) screenLevel_ = *screenLevel;
        plan(index, direction, window);
    });
}

void Prefetcher::plan(std::int64_t index, int direction, PrefetchWindow window) {
    const auto files = jobs_.files();
    const auto count = static_cast<std::int64_t>(files->size());
    // An index outside the list, or any index when the list is empty, leaves nothing queued.
    // Decodes already running go on.
    if (index < 0 || index >= count) {
        jobs_.clearQueue();
        return;
    }
    // For index 10, direction -1 and window {ahead 2, behind 1, full 1}, the candidates are 10
    // small, 10 screen, 10 full, 9 and 8 at screen level, 11 at screen level, then 9 full.
    const std::int64_t step = direction < 0 ? -1 : 1;
    // The photo on screen first, then the way the user is going, then behind, then full ahead.
    std::vector<std::pair<std::int64_t, PreviewLevel>> candidates = {{index, PreviewLevel::small()}, {index, screenLevel_}};
    if (window.full > 0) candidates.emplace_back(index, PreviewLevel::full());
    for (std::int64_t k = 1; k <= window.ahead; ++k) candidates.emplace_back(index + k * step, screenLevel_);
    for (std::int64_t k = 1; k <= window.behind; ++k) candidates.emplace_back(index - k * step, screenLevel_);
    for (std::int64_t k = 1; k <= window.full; ++k) candidates.emplace_back(index + k * step, PreviewLevel::full());

    std::unordered_map<std::string, std::optional<FileStamp>> unreadable;
    {
        std::lock_guard guard(unreadableLock_);
        // A copy, so the loop below calls into jobs_ and the cache without holding
        // unreadableLock_.
        unreadable = unreadable_;
    }
    std::vector<Job> queue;
    for (const auto& [position, level] : candidates) {
        // Positions past either end are skipped, so near the ends of the list the window is
        // shorter.
        if (position < 0 || position >= count) continue;
        const std::string& url = (*files)[static_cast<std::size_t>(position)];
        // A marked photo is skipped at every level, full included.
        if (unreadable.count(url)) continue;
        Job job{url, level};
        if (jobs_.isRunning(job)) continue;
        // The lookup also refreshes the photo's preview in the cache, so the photos around the
        // current one stay among the most recently used whether or not they need a job.
        const auto cached = cache_->best(url, PreviewLevel::full());
        // A cached preview at the job's level or higher makes the job unneeded; a cached full
        // preview, for example, covers a screen job.
        if (cached && cached->level >= level) continue;
        queue.push_back(std::move(job));
    }
    // Queued jobs missing from the new queue are dropped.
    jobs_.replaceQueue(std::move(queue));
}

void Prefetcher::takeIn(const Job& job, std::optional<DecodedPreview> preview, const std::optional<FileStamp>& stamp) {
    if (preview) {
        cache_->insert(*preview, job);
    } else if (job.level != PreviewLevel::full()) {
        // A full-size preview may fail where the smaller ones work; only other failures mark the photo.
        std::lock_guard guard(unreadableLock_);
        // A later failure overwrites the stamp. A missing stamp means the file was gone, which
        // isGone reports.
        unreadable_.insert_or_assign(job.url, stamp);
    }
}

bool Prefetcher::forgetChanged(const std::string& url, const std::optional<FileStamp>& now) {
    bool forgot = cache_->forgetChanged(url, now);
    std::lock_guard guard(unreadableLock_);
    // A mark whose stamp equals `now` stays, so an unchanged file is not read again. Two missing
    // stamps are equal, so a file that is still gone stays marked.
    if (const auto found = unreadable_.find(url); found != unreadable_.end() && found->second != now) {
        unreadable_.erase(found);
        forgot = true;
    }
    return forgot;
}

std::optional<DecodedPreview> Prefetcher::cachedPreview(std::int64_t index) const {
    const auto url = jobs_.fileAt(index);
    if (!url) return std::nullopt;
    // Also moves the photo's best preview to the most recently used end of the cache.
    return cache_->best(*url, PreviewLevel::full());
}

bool Prefetcher::isUnreadable(std::int64_t index) const {
    const auto url = jobs_.fileAt(index);
    if (!url) return false;
    std::lock_guard guard(unreadableLock_);
    return unreadable_.count(*url) > 0;
}

bool Prefetcher::isGone(std::int64_t index) const {
    const auto url = jobs_.fileAt(index);
    if (!url) return false;
    std::lock_guard guard(unreadableLock_);
    const auto found = unreadable_.find(*url);
    return found != unreadable_.end() && !found->second;
}

}  // namespace corvane
