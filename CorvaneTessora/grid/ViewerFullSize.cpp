// SPDX-License-Identifier: LicenseRef-Proprietary
// The viewer's two jobs for a close look: the full-size embedded preview for the loupe, and the
// developed RAW once the user has stayed on a photo whose embedded preview is smaller than the
// sensor image. Both decode on background tasks and put their result into the viewer's cache.
#include "CorvaneTessora/grid/ViewerController.h"

#include "diagnostics/EventLog.h"
#include "platform/Dispatcher.h"
#include "platform/TaskPool.h"

#include <chrono>

namespace corvane {

namespace {

std::uint64_t steadyNowNs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

}  // namespace

void ViewerController::loadFullSize() {
    const auto file = currentFile();
    if (!file) return;
    if (cache_->preview({*file, PreviewLevel::full()})) {
        showCurrent();
        return;
    }
    if (!loadingFull_.insert(*file).second) return;
    const auto start = steadyNowNs();
    const auto remembered = index_;
    std::weak_ptr<Link> link = link_;
    platform::Dispatcher::Handle main = main_.handle();
    platform::TaskPool::background().submit([decoder = decoder_, cache = cache_, file = *file, start, remembered, link, main] {
        auto outcome = decodeStamped(*decoder, file, PreviewLevel::full()).outcome;
        if (outcome) {
            // The cache is safe from any thread: the result stays there even when nobody wants it now.
            cache->insert(*outcome, {file, PreviewLevel::full()});
            const auto elapsed = steadyNowNs() - start;
            postTo(main, link, [file, remembered, elapsed](ViewerController& viewer) {
                viewer.loadingFull_.erase(file);
                if (viewer.currentFile() != file || viewer.index_ != remembered) return;
                if (viewer.mode_ != ViewMode::actual && !viewer.view_.showsLoupe()) return;
                viewer.view_.setLastZoomLatency(static_cast<double>(elapsed) / 1e6);
                viewer.showCurrent();
            });
            return;
        }
        const std::string error = describe(outcome.error());
        postTo(main, link, [file, error](ViewerController& viewer) {
            viewer.events_.log(EventLog::Kind::error, "100% non disponibile", {{"file", file}, {"errore", error}});
            viewer.loadingFull_.erase(file);
        });
    });
}

void ViewerController::requestDevelop(const std::string& file) {
    if (developTarget_ == file || undevelopable_.count(file)) return;
    // A newer request cancels a development still settling; a decode already running finishes.
    const auto generation = ++developGeneration_;
    developWaiting_.reset();
    developTarget_ = file;
    std::weak_ptr<Link> link = link_;
    developSettle_ = main_.postAfter(developSettle, [link, generation, file] {
        const auto alive = link.lock();
        if (!alive || !alive->controller) return;
        auto& viewer = *alive->controller;
        if (generation != viewer.developGeneration_) return;
        // Two developments never decode at once: this one waits for the running one.
        if (viewer.developDecoding_) {
            viewer.developWaiting_ = {generation, file};
            return;
        }
        viewer.startDevelop(generation, file);
    });
}

void ViewerController::startDevelop(std::uint64_t generation, const std::string& file) {
    if (generation != developGeneration_) return;
    if (!wantsDevelop(file)) {
        if (developTarget_ == file) developTarget_.reset();
        return;
    }
    developDecoding_ = true;
    const auto start = steadyNowNs();
    std::weak_ptr<Link> link = link_;
    platform::Dispatcher::Handle main = main_.handle();
    platform::TaskPool::background().submit([decoder = decoder_, file, start, link, main] {
        auto decoded = decodeStamped(*decoder, file, PreviewLevel::developed());
        std::optional<DecodedPreview> preview;
        if (decoded.outcome) preview = std::move(*decoded.outcome);  // the error itself is of no use to anyone
        const auto elapsed = steadyNowNs() - start;
        postTo(main, link, [file, preview = std::move(preview), stamp = decoded.stamp, elapsed](ViewerController& viewer) mutable {
            viewer.developEnded(file, std::move(preview), stamp, elapsed);
        });
    });
}

void ViewerController::developEnded(const std::string& file, std::optional<DecodedPreview> preview, const std::optional<FileStamp>& stamp,
                                    std::uint64_t elapsedNs) {
    developDecoding_ = false;
    if (preview) {
        // Cached and shown even when the development was cancelled while it decoded.
        cache_->insert(*preview, {file, PreviewLevel::developed()});
        if (developTarget_ == file) developTarget_.reset();
        if (currentFile() == file) {
            view_.setLastZoomLatency(static_cast<double>(elapsedNs) / 1e6);
            showCurrent();
        }
    } else {
        events_.log(EventLog::Kind::error, "RAW non sviluppabile", {{"file", file}});
        undevelopable_.insert_or_assign(file, stamp);
        if (developTarget_ == file) developTarget_.reset();
        // The photo on screen says that its RAW cannot be developed; its embedded preview stays.
        if (currentFile() == file) showCurrent();
    }
    if (developWaiting_) {
        const auto [generation, waiting] = *developWaiting_;
        developWaiting_.reset();
        startDevelop(generation, waiting);
    }
}

bool ViewerController::wantsDevelop(const std::string& file) {
    if (currentFile() != file) return false;
    if (mode_ != ViewMode::actual && !view_.showsLoupe()) return false;
    const auto best = cache_->best(file, PreviewLevel::developed());
    return best && best->isSmallerThanRaw();
}

}  // namespace corvane
