// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "MediaPreview/DecodedPreview.h"
#include "MediaPreview/PreviewDecoding.h"
#include "MediaPreview/PreviewKey.h"
#include "platform/Observers.h"
#include "platform/SerialExecutor.h"
#include "platform/Subscription.h"
#include "platform/TaskPool.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace corvane {

namespace platform { class Dispatcher; }

// What a prefetcher or a thumbnail loader announces when a job has ended: the photo and level that
// was asked for, whether it decoded (a failure is announced too), and where the photo stands in the
// list it belongs to. An arrival reaches the main thread only while its list is still the current
// one: after `setFiles` its `position` could name another photo, so it is dropped.
struct PreviewArrival {
    PreviewKey key;
    bool decoded = false;
    std::int64_t position = 0;       // in the list of `listVersion`
    std::uint64_t listVersion = 0;   // what `setFiles` returned for that list
    // It failed because its file was no longer there: the file had no stamp when it was to be read
    // (moved, renamed or deleted since it was listed, or its folder was).
    bool gone = false;
    bool operator==(const PreviewArrival&) const = default;
};

// What the viewer's prefetcher and the grid's thumbnail loader share: a list of photos readable
// from any thread, an ordered queue of decode jobs (a photo at a level) run on a serial executor,
// at most `maxConcurrent` decodes at a time on a pool of the given priority, and the announcement
// of each ended job to the subscribers (`PreviewArrival`). The owner decides what goes into the queue and
// what a result means (`TakeIn`, called on the executor before the position is announced).
//
// Decodes hold the engine only through a link that the destructor cuts: a decode that ends after
// its owner is gone drops its result, and destroying the owner never waits for a decode (its
// workers wind down on their own). The destructor waits only for the executor's current task, so
// nothing it runs sees the pool go.
class PreviewJobs {
public:
    using Job = PreviewKey;
    // `stamp` is the file's as it was taken before the decode (a preview carries it too).
    using TakeIn = std::function<void(const Job& job, std::optional<DecodedPreview> preview, const std::optional<FileStamp>& stamp)>;
    using Files = std::shared_ptr<const std::vector<std::string>>;

    struct Snapshot {
        std::vector<Job> queued;   // in the order they will start
        std::vector<Job> running;  // in no particular order
    };

    PreviewJobs(std::string label, std::shared_ptr<const PreviewDecoding> decoder, int maxConcurrent,
                platform::TaskPool::Priority priority, platform::Dispatcher& main, TakeIn takeIn);
    ~PreviewJobs();
    PreviewJobs(const PreviewJobs&) = delete;
    PreviewJobs& operator=(const PreviewJobs&) = delete;

    int maxConcurrent() const { return maxConcurrent_; }

    // Runs a task on the executor, after those queued before it.
    void async(std::function<void()> task) { executor_.async(std::move(task)); }
    // Waits until the executor has run what was queued before the call.
    void drain() { executor_.drain(); }
    // Copies the queue and the running jobs on the executor.
    Snapshot snapshot();

    // The list of photos; any thread. Returns the new list's version (1 for the first list).
    std::uint64_t setFiles(std::vector<std::string> files);
    Files files() const;
    // The version of the current list (0 before the first).
    std::uint64_t listVersion() const;
    std::optional<std::string> fileAt(std::int64_t index) const;
    std::optional<std::int64_t> positionOf(const std::string& url) const;

    // Executor only.
    bool isRunning(const Job& job) const { return running_.count(job) > 0; }
    // Replaces the whole queue and starts what may start; running decodes go on.
    void replaceQueue(std::vector<Job> jobs);
    void clearQueue() { queue_.clear(); }

    // A subscription to the jobs ending from now on, on the main thread.
    platform::Subscription subscribe(std::function<void(const PreviewArrival&)> onArrival);

private:
    struct Link;
    struct Announcer;
    void startJobs();
    void finish(const Job& job, std::optional<DecodedPreview> preview, const std::optional<FileStamp>& stamp);

    std::shared_ptr<const PreviewDecoding> decoder_;
    const int maxConcurrent_;
    std::shared_ptr<platform::TaskPool> pool_;
    platform::Dispatcher& main_;
    TakeIn takeIn_;
    std::shared_ptr<Link> link_;
    // Shared with arrivals on their way to the main thread, which may outlive the engine.
    std::shared_ptr<Announcer> announcer_;
    std::atomic<bool> stopping_{false};

    mutable std::mutex filesLock_;
    Files files_;
    std::shared_ptr<const std::unordered_map<std::string, std::int64_t>> positions_;

    // Executor only.
    std::deque<Job> queue_;
    std::unordered_set<Job> running_;

    // Last: destroyed first, running the results already handed in while the fields above live.
    platform::SerialExecutor executor_;
};

}  // namespace corvane
