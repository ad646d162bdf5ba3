// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/PreviewJobs.h"

#include "platform/Dispatcher.h"
#include "platform/SignalStack.h"

#include <algorithm>
#include <thread>

namespace corvane {

// The way from a decode back to the engine: cut by the engine's destructor, after which nothing
// reaches it.
struct PreviewJobs::Link {
    std::mutex lock;
    PreviewJobs* owner = nullptr;
};

// The subscribers and the current list's version, as the main thread sees them when an arrival
// gets there.
struct PreviewJobs::Announcer {
    platform::Observers<PreviewArrival> observers;
    std::atomic<std::uint64_t> listVersion{0};
};

PreviewJobs::PreviewJobs(std::string label, std::shared_ptr<const PreviewDecoding> decoder, int maxConcurrent,
                         platform::TaskPool::Priority priority, platform::Dispatcher& main, TakeIn takeIn)
    : decoder_(std::move(decoder)),
      maxConcurrent_(std::max(1, maxConcurrent)),
      // Workers of its own, as many as decodes may run: a decode that ends hands the next one to
      // the same, still warm, thread rather than waking a cold one.
      pool_(std::make_shared<platform::TaskPool>(label + ".dec", static_cast<std::size_t>(maxConcurrent_), priority)),
      main_(main),
      takeIn_(std::move(takeIn)),
      link_(std::make_shared<Link>()),
      announcer_(std::make_shared<Announcer>()),
      files_(std::make_shared<const std::vector<std::string>>()),
      positions_(std::make_shared<const std::unordered_map<std::string, std::int64_t>>()),
      executor_(std::move(label)) {
    link_->owner = this;
}

PreviewJobs::~PreviewJobs() {
    {
        std::lock_guard guard(link_->lock);
        link_->owner = nullptr;
    }
    // From here no decode hands in a result and `startJobs` submits nothing; waiting for the
    // executor's current task means none is still inside `submit` when the pool goes.
    stopping_ = true;
    executor_.drain();
    // The workers finish the decodes they are running (their results go nowhere) and end on their
    // own; nobody waits for them.
    std::thread([pool = std::move(pool_)]() mutable {
        platform::SignalStack::installOnThisThread();
        pool.reset();
    }).detach();
}

PreviewJobs::Snapshot PreviewJobs::snapshot() {
    Snapshot snapshot;
    executor_.sync([&] {
        snapshot.queued.assign(queue_.begin(), queue_.end());
        snapshot.running.assign(running_.begin(), running_.end());
    });
    return snapshot;
}

std::uint64_t PreviewJobs::setFiles(std::vector<std::string> files) {
    auto positions = std::make_shared<std::unordered_map<std::string, std::int64_t>>();
    positions->reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) positions->emplace(files[i], static_cast<std::int64_t>(i));
    auto list = std::make_shared<const std::vector<std::string>>(std::move(files));
    std::lock_guard guard(filesLock_);
    files_ = std::move(list);
    positions_ = std::move(positions);
    return ++announcer_->listVersion;
}

std::uint64_t PreviewJobs::listVersion() const { return announcer_->listVersion; }

PreviewJobs::Files PreviewJobs::files() const {
    std::lock_guard guard(filesLock_);
    return files_;
}

std::optional<std::string> PreviewJobs::fileAt(std::int64_t index) const {
    const Files list = files();
    if (index < 0 || index >= static_cast<std::int64_t>(list->size())) return std::nullopt;
    return (*list)[static_cast<std::size_t>(index)];
}

std::optional<std::int64_t> PreviewJobs::positionOf(const std::string& url) const {
    std::shared_ptr<const std::unordered_map<std::string, std::int64_t>> positions;
    {
        std::lock_guard guard(filesLock_);
        positions = positions_;
    }
    const auto found = positions->find(url);
    if (found == positions->end()) return std::nullopt;
    return found->second;
}

void PreviewJobs::replaceQueue(std::vector<Job> jobs) {
    queue_.assign(std::make_move_iterator(jobs.begin()), std::make_move_iterator(jobs.end()));
    startJobs();
}

platform::Subscription PreviewJobs::subscribe(std::function<void(const PreviewArrival&)> onArrival) {
    return announcer_->observers.add(std::move(onArrival));
}

void PreviewJobs::startJobs() {
    while (!stopping_ && static_cast<int>(running_.size()) < maxConcurrent_ && !queue_.empty()) {
        Job job = std::move(queue_.front());
        queue_.pop_front();
        running_.insert(job);
        pool_->submit([link = link_, decoder = decoder_, job] {
            auto decoded = decodeStamped(*decoder, job.url, job.level);
            std::optional<DecodedPreview> preview;
            if (decoded.outcome) preview = std::move(*decoded.outcome);
            std::lock_guard guard(link->lock);
            if (PreviewJobs* owner = link->owner) {
                owner->executor_.async([owner, job, preview = std::move(preview), stamp = decoded.stamp]() mutable {
                    owner->finish(job, std::move(preview), stamp);
                });
            }
        });
    }
}

void PreviewJobs::finish(const Job& job, std::optional<DecodedPreview> preview, const std::optional<FileStamp>& stamp) {
    running_.erase(job);
    const bool decoded = preview.has_value();
    takeIn_(job, std::move(preview), stamp);
    std::shared_ptr<const std::unordered_map<std::string, std::int64_t>> positions;
    std::uint64_t version = 0;
    {
        // The positions and the version of one and the same list.
        std::lock_guard guard(filesLock_);
        positions = positions_;
        version = announcer_->listVersion;
    }
    if (const auto found = positions->find(job.url); found != positions->end() && !announcer_->observers.empty()) {
        const bool gone = !decoded && !stamp;
        main_.post([announcer = announcer_, arrival = PreviewArrival{job, decoded, found->second, version, gone}] {
            if (arrival.listVersion == announcer->listVersion) announcer->observers.notify(arrival);
        });
    }
    startJobs();
}

}  // namespace corvane
