// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/PreviewJobs.h"

#include "platform/Dispatcher.h"

#include <algorithm>
#include <thread>

namespace corvane {

// The way from a decode, a subscription or anything else outliving the engine back to it: cut by
// the engine's destructor, after which nothing reaches it.
struct PositionSubscription::Link {
    std::mutex lock;
    PreviewJobs* owner = nullptr;
};

PositionSubscription& PositionSubscription::operator=(PositionSubscription&& other) noexcept {
    if (this != &other) {
        cancel();
        listener_ = std::move(other.listener_);
        link_ = std::move(other.link_);
        id_ = other.id_;
    }
    return *this;
}

void PositionSubscription::cancel() {
    if (!listener_) return;
    listener_->active = false;
    if (link_) {
        std::lock_guard guard(link_->lock);
        if (PreviewJobs* owner = link_->owner) {
            owner->async([owner, id = id_] { owner->listeners_.erase(id); });
        }
    }
    listener_.reset();
    link_.reset();
}

bool PositionSubscription::isActive() const { return listener_ && listener_->active; }

PreviewJobs::PreviewJobs(std::string label, std::shared_ptr<const PreviewDecoding> decoder, int maxConcurrent,
                         platform::TaskPool::Priority priority, platform::Dispatcher& main, TakeIn takeIn)
    : decoder_(std::move(decoder)),
      maxConcurrent_(std::max(1, maxConcurrent)),
      // Workers of its own, as many as decodes may run: a decode that ends hands the next one to
      // the same, still warm, thread rather than waking a cold one.
      pool_(std::make_shared<platform::TaskPool>(label + ".dec", static_cast<std::size_t>(maxConcurrent_), priority)),
      main_(main),
      takeIn_(std::move(takeIn)),
      link_(std::make_shared<PositionSubscription::Link>()),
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
    stopping_ = true;
    // The workers finish the decodes they are running (their results go nowhere) and end on their
    // own; nobody waits for them.
    std::thread([pool = std::move(pool_)]() mutable { pool.reset(); }).detach();
}

PreviewJobs::Snapshot PreviewJobs::snapshot() {
    Snapshot snapshot;
    executor_.sync([&] {
        snapshot.queued.assign(queue_.begin(), queue_.end());
        snapshot.running.assign(running_.begin(), running_.end());
    });
    return snapshot;
}

void PreviewJobs::setFiles(std::vector<std::string> files) {
    auto positions = std::make_shared<std::unordered_map<std::string, std::int64_t>>();
    positions->reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) positions->emplace(files[i], static_cast<std::int64_t>(i));
    auto list = std::make_shared<const std::vector<std::string>>(std::move(files));
    std::lock_guard guard(filesLock_);
    files_ = std::move(list);
    positions_ = std::move(positions);
}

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

PositionSubscription PreviewJobs::subscribe(std::function<void(std::int64_t)> onPosition) {
    PositionSubscription subscription;
    subscription.listener_ = std::make_shared<PositionSubscription::Listener>();
    subscription.listener_->onPosition = std::move(onPosition);
    subscription.link_ = link_;
    subscription.id_ = nextListener_++;
    executor_.async([this, id = subscription.id_, listener = subscription.listener_] { listeners_.emplace(id, listener); });
    return subscription;
}

void PreviewJobs::startJobs() {
    while (!stopping_ && static_cast<int>(running_.size()) < maxConcurrent_ && !queue_.empty()) {
        Job job = std::move(queue_.front());
        queue_.pop_front();
        running_.insert(job);
        pool_->submit([link = link_, decoder = decoder_, job] {
            auto outcome = decoder->decode(job.url, job.level);
            std::optional<DecodedPreview> preview;
            if (outcome) preview = std::move(*outcome);
            std::lock_guard guard(link->lock);
            if (PreviewJobs* owner = link->owner) {
                owner->executor_.async([owner, job, preview = std::move(preview)]() mutable { owner->finish(job, std::move(preview)); });
            }
        });
    }
}

void PreviewJobs::finish(const Job& job, std::optional<DecodedPreview> preview) {
    running_.erase(job);
    takeIn_(job, std::move(preview));
    if (const auto position = positionOf(job.url)) {
        for (const auto& [id, listener] : listeners_) {
            main_.post([listener = listener, position = *position] {
                if (listener->active) listener->onPosition(position);
            });
        }
    }
    startJobs();
}

}  // namespace corvane
