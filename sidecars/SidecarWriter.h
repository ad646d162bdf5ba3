// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/Marks.h"
#include "platform/Observers.h"
#include "platform/SerialExecutor.h"
#include "platform/Subscription.h"
#include "sidecars/LabelProfile.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace corvane {

namespace platform { class Dispatcher; }

// Writes marks and the application's keyword into the XMP sidecars of RAW photos, one sidecar at a
// time on a serial executor of its own. A photographer rates fast, so requests are collected per
// photo (only the latest state counts) and written in one pass `delay` after the first request of a
// burst. A sidecar that already says the right thing is left untouched; a rewritten one is replaced
// atomically (temporary file beside it, rename), so it is always either the old or the new text.
// A sidecar that is not well-formed XML is never patched, and nothing that is not is ever written;
// one that the XMP toolkit under catalogues reads is only replaced by one it reads with what was
// written (see CatalogueReading).
// A failure is reported (its message read back by FailureReason) and the pass goes on. The operations are called from the main thread; the
// callbacks and the completions of `suspend` and `flush` arrive on the main thread through the
// dispatcher.
class SidecarWriter {
public:
    struct Failure {
        std::string photo;  // the photo, not its sidecar
        std::string message;
        // The keyword change that did not reach the sidecar (as in Pending); absent when none was
        // asked for. Whoever keeps a record of the keywords written must not count it.
        std::optional<std::optional<std::string>> keyword = std::nullopt;
        bool operator==(const Failure&) const = default;
    };

    // What is waiting to be written for one photo.
    struct Pending {
        std::optional<Marks> marks;
        // Absent: leave the keyword alone; holding nothing: remove it; holding a text: set it.
        std::optional<std::optional<std::string>> keyword;
        bool operator==(const Pending&) const = default;
    };

    SidecarWriter(LabelProfile profile, std::chrono::milliseconds delay, platform::Dispatcher& main);
    // Writes still waiting for their delay are dropped: flush first to keep them.
    ~SidecarWriter();
    SidecarWriter(const SidecarWriter&) = delete;
    SidecarWriter& operator=(const SidecarWriter&) = delete;

    // The number of photos waiting after each change of it, on the main thread.
    platform::Subscription onPending(std::function<void(const std::size_t& pending)> observer) {
        return pendingObservers_.add(std::move(observer));
    }
    // Each failed write, on the main thread.
    platform::Subscription onFailure(std::function<void(const Failure&)> observer) {
        return failureObservers_.add(std::move(observer));
    }
    // Each photo whose sidecar now holds what was asked (written, or found already saying it), on
    // the main thread. A photo held back for a move is neither written nor failed.
    platform::Subscription onWritten(std::function<void(const std::string& photo)> observer) {
        return writtenObservers_.add(std::move(observer));
    }

    // Told, on the writer's own thread, of each sidecar it replaced or made (the photo, then the
    // sidecar), once the file is in place and before the pass goes on: a hold or a flush, which
    // waits for the pass, finds done whatever the hook does. Taken on the writer's queue, so it
    // may be set from any thread; it applies to the writes that follow.
    void setOnReplaced(std::function<void(const std::string& photo, const std::string& sidecar)> hook);

    // The reason given for a photo that is no longer where it was queued: nothing is written beside
    // the place it left, and the write counts as failed.
    static constexpr const char* photoGone = "the photo is no longer in its folder";

    // The latest failed write of each photo since creation, oldest first.
    std::vector<Failure> failures() const;
    // Sidecars written since creation.
    std::int64_t writes() const;
    // Photos waiting to be written.
    std::size_t pendingCount() const;

    // The label words of writes drained from now on.
    void setProfile(LabelProfile profile);
    // Queues a photo's marks; photos whose type has no sidecars are ignored.
    void queueMarks(const std::string& photo, const Marks& marks);
    // Queues the photo's keyword (nothing removes it); photos whose type has no sidecars are ignored.
    void queueKeyword(const std::string& photo, const std::optional<std::string>& keyword);
    // Waits for a running pass, then holds the photos back: their queued changes are dropped until
    // `resume`. `done` runs on the main thread once the hold is in place.
    void suspend(const std::vector<std::string>& photos, std::function<void()> done = {});
    // Releases the photos. A change dropped while a photo was held is owed to it: it is queued again
    // once the photo is at one of the `home` places (the places the photos are marked under) and its
    // file is there, and kept until then, so a photo set aside gets it when it comes back. Nothing
    // else is written for a released photo: a sidecar that comes back stays as it was set aside. A
    // later change of the photo that reaches the writer takes the place of what it owes.
    void resume(const std::vector<std::string>& photos, const std::vector<std::string>& home = {});
    // `done` runs on the main thread once no pass runs (after the pending delay, which is kept).
    void flush(std::function<void()> done);

private:
    void queue(const std::string& photo, const std::function<void(Pending&)>& update);
    // Schedules a pass `delay` from now unless one is scheduled or running.
    void startPass();
    void drain();
    // False when the write failed (and was reported).
    bool write(const std::string& photo, const Pending& pending);
    void fail(const std::string& photo, std::string message,
              const std::optional<std::optional<std::string>>& keyword = std::nullopt);
    void reportPending();
    void whenIdle(std::function<void()> task);

    platform::Dispatcher& main_;
    std::chrono::milliseconds delay_;
    platform::Observers<std::size_t> pendingObservers_;
    platform::Observers<Failure> failureObservers_;
    platform::Observers<std::string> writtenObservers_;

    // Owned by the executor: touched only from its tasks.
    LabelProfile profile_;
    std::unordered_map<std::string, Pending> queued_;
    std::deque<std::string> order_;
    bool draining_ = false;  // a pass is scheduled or running
    std::unordered_set<std::string> suspended_;
    std::unordered_map<std::string, Pending> owed_;  // dropped while held, not yet made up
    std::vector<std::function<void()>> idleWaiters_;
    std::function<void(const std::string&, const std::string&)> onReplaced_;

    // What the main thread may read at any time.
    mutable std::mutex mutex_;
    std::vector<Failure> failures_;
    std::int64_t writes_ = 0;
    std::size_t pendingCount_ = 0;

    // Last, so that it stops (running what is due) before the fields its tasks use go away.
    platform::SerialExecutor executor_{"corvane.tessora.xmp"};
};

}  // namespace corvane
