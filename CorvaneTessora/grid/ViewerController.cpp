// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/ViewerController.h"

#include "MediaPreview/PreviewDecoder.h"
#include "diagnostics/EventLog.h"
#include "platform/Dispatcher.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"

#include <algorithm>

namespace corvane {

namespace {

// The two windows differ only in their last value; `window()` picks one by view mode.
constexpr PrefetchWindow fitWindow{6, 3, 0};
constexpr PrefetchWindow actualWindow{6, 3, 2};

}  // namespace

// `decoder_` is built from `settings_` after it was moved in, which works because `settings_` is
// declared and so initialised first.
ViewerController::ViewerController(PhotoSurface& view, std::shared_ptr<DecoderSettings> settings, EventLog& events,
                                   platform::Dispatcher& main, ZoomPercent zoomPercent, Options options)
    : view_(view),
      settings_(std::move(settings)),
      events_(events),
      main_(main),
      decoder_(options.decoder ? options.decoder : std::make_shared<PreviewDecoder>(settings_)),
      cache_(std::make_shared<PreviewCache>(options.cacheBudget.value_or(PreviewCache::viewerBudget(platform::SystemInfo::physicalMemory())))),
      screenLevel_(view.screenLevel()),
      zoomPercent_(zoomPercent),
      link_(std::make_shared<Link>(Link{this})) {
    // Built in the body, once `cache_`, `decoder_` and `screenLevel_` hold their values; declared
    // last, so it is destroyed before the other fields.
    prefetcher_ = std::make_shared<Prefetcher>(cache_, decoder_, screenLevel_, options.maxConcurrent.value_or(Prefetcher::defaultConcurrency()),
                                               main_);
    view_.setController(this);
    // The positions arrive on the main thread; the subscription ends with the controller.
    updates_ = prefetcher_->updates([this](const PreviewArrival& arrival) {
        // Only an arrival for the current position redraws; arrivals for other positions are
        // ignored here.
        if (arrival.position == index_) showCurrent();
    });
    if (options.mounts) {
        // Without a watcher, `volumeUnmounted` is only reached when called directly.
        unmounts_ = options.mounts->onUnmount([this](const std::string& mountPoint) { volumeUnmounted(mountPoint); });
    }
}

ViewerController::~ViewerController() {
    // Cut first, so any task posted through `postTo` that runs after this finds no controller and
    // does nothing.
    link_->controller = nullptr;
    view_.setController(nullptr);
}

void ViewerController::postTo(const platform::Dispatcher::Handle& main, const std::weak_ptr<Link>& link, std::function<void(ViewerController&)> task) {
    main.post([link, task = std::move(task)] {
        const auto alive = link.lock();
        // The lock runs on the main thread: the task runs only if the link still exists and the
        // destructor has not cleared its pointer.
        if (alive && alive->controller) task(*alive->controller);
    });
}

// MARK: observed fields

void ViewerController::setState(ViewerState state) {
    // Every setter compares before assigning, so repeating the same value emits nothing.
    if (state == state_) return;
    state_ = std::move(state);
    emit stateChanged();
}

void ViewerController::setUnreadableFile(std::optional<std::string> name) {
    if (name == unreadableFile_) return;
    unreadableFile_ = std::move(name);
    emit unreadableFileChanged();
}

void ViewerController::setCondition(PhotoCondition condition) {
    if (condition == condition_) return;
    condition_ = condition;
    emit conditionChanged();
}

void ViewerController::setFolderRemoved(bool removed) {
    if (removed == folderRemoved_) return;
    folderRemoved_ = removed;
    emit folderRemovedChanged();
}

void ViewerController::setZoomScaleValue(double scale) {
    if (scale == zoomScale_) return;
    zoomScale_ = scale;
    emit zoomScaleChanged();
}

std::optional<std::string> ViewerController::currentFile() const {
    // `index_` stays 0 for an empty list, so this returns none there.
    if (index_ < 0 || index_ >= static_cast<std::int64_t>(files_.size())) return std::nullopt;
    return files_[static_cast<std::size_t>(index_)];
}

std::optional<std::string> ViewerController::currentFileName() const {
    const auto* showing = state_.ifShowing();
    // Reads the index held by the state rather than `index_`, so it is none while the state is not
    // showing a photo, such as an empty folder.
    if (!showing || showing->index < 0 || showing->index >= static_cast<std::int64_t>(files_.size())) return std::nullopt;
    return platform::Paths::fileName(files_[static_cast<std::size_t>(showing->index)]);
}

// MARK: navigation

void ViewerController::show(const PhotoFolder& folder, std::int64_t index) {
    // The same folder with the same list, still present and not empty, is not reopened: only the
    // zoom and focus are reset and the index clamped, e.g. 50 in a list of 10 goes to 9.
    if (folder_ && *folder_ == folder.folder && files_ == folder.files && !folderRemoved_ && !files_.empty()) {
        temporaryActual_ = false;
        setMode(ViewMode::fit, false);
        view_.takeFocus();
        direction_ = +1;
        goTo(std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(files_.size()) - 1));
        return;
    }
    open(folder, index);
}

void ViewerController::open(const PhotoFolder& folder, std::int64_t index) {
    // Each open gets a new number; `prefetcherOpened_` catches up only after the drain, which is
    // what `prefetcherHoldsList` compares.
    const auto opened = ++opened_;
    if (folder_ != folder.folder) {
        folder_ = folder.folder;
        emit folderChanged();
    }
    setFolderRemoved(false);
    setUnreadableFile(std::nullopt);
    undevelopable_.clear();
    loggedFailures_.clear();
    files_ = folder.files;
    // An empty list keeps index 0; otherwise the index is clamped, e.g. -3 becomes 0.
    index_ = files_.empty() ? 0 : std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(files_.size()) - 1);
    direction_ = +1;
    pressedAt_.reset();
    // The prefetcher replaces its list at once but forgets the old list's unreadable photos on its
    // executor; waiting for that turn (a few map operations, never a decode) lets the drawing pass
    // believe its unreadable answers from here on.
    prefetcher_->setFiles(files_);
    prefetcher_->drain();
    // Set only after the drain has returned.
    prefetcherOpened_ = opened;

    temporaryActual_ = false;
    // No redraw here: `goTo` below draws, or the view is cleared for an empty folder.
    setMode(ViewMode::fit, false);
    view_.takeFocus();
    if (!files_.empty()) {
        goTo(index_);
        return;
    }
    events_.log(EventLog::Kind::info, "cartella senza foto",
                {{"percorso", folder.folder}, {"sottocartelle", std::to_string(folder.subfolders.size())}});
    setState(ViewerState::noPhotos(folder.subfolders));
    view_.clear();
}

bool ViewerController::reorder(const PhotoFolder& folder, std::int64_t index) {
    // A reorder is accepted only for the open folder, still present and showing, with the same
    // count and the current photo at `index` in the new list.
    if (folder_ != std::optional<std::string>(folder.folder) || folderRemoved_ || !state_.ifShowing()) return false;
    const auto count = static_cast<std::int64_t>(files_.size());
    if (static_cast<std::int64_t>(folder.files.size()) != count) return false;
    if (index < 0 || index >= count || index_ < 0 || index_ >= count) return false;
    if (files_[static_cast<std::size_t>(index_)] != folder.files[static_cast<std::size_t>(index)]) return false;
    std::vector<std::string> before = files_, after = folder.files;
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    // Sorted copies compare the names as multisets: the new list must hold exactly the same files,
    // duplicates included, only in another order.
    if (before != after) return false;
    // An unchanged order needs no work but still counts as handled.
    if (files_ == folder.files) return true;
    files_ = folder.files;
    index_ = index;
    setState(ViewerState::showing(index_, count));
    // The photo stays on screen untouched; only the overlay's position in the list is new.
    view_.setOverlay(infoText(shownImage_, unreadableFile_.has_value()));
    view_.flush();
    prefetcher_->setFiles(files_);
    prefetch();
    return true;
}

void ViewerController::goTo(std::int64_t index) {
    index_ = index;
    const auto file = currentFile();
    // Done before drawing, so a file that changed since it was read is read again rather than
    // shown as before.
    if (file) forgetChanged(*file);
    // A development aimed at another photo is abandoned: the new generation cancels its settle
    // wait and any queued request.
    if (developTarget_ && developTarget_ != file) {
        ++developGeneration_;
        developWaiting_.reset();
        developTarget_.reset();
    }
    setState(ViewerState::showing(index_, static_cast<std::int64_t>(files_.size())));
    if (file) {
        if (onShow) onShow(*file);
        events_.log(EventLog::Kind::info, "apro", {{"file", *file}});
    }
    showCurrent();
    prefetch();
}

void ViewerController::forgetChanged(const std::string& file) {
    // One look at the file per photo shown: a copy that completed (or a file rewritten) since it was
    // read is read again rather than shown, or said damaged or unreadable, as it was.
    const auto now = FileStamp::of(file);
    prefetcher_->forgetChanged(file, now);
    // A failed development is forgotten only when the file's stamp differs from the one it read.
    if (const auto found = undevelopable_.find(file); found != undevelopable_.end() && found->second != now) undevelopable_.erase(found);
}

void ViewerController::step(int delta) {
    if (files_.empty()) return;
    // No wrapping: at the last photo a step of +1 clamps to the same index and returns, leaving
    // direction and timing untouched.
    const auto target = std::clamp<std::int64_t>(index_ + delta, 0, static_cast<std::int64_t>(files_.size()) - 1);
    if (target == index_) return;
    direction_ = delta < 0 ? -1 : +1;
    // Monotonic nanoseconds of the key press, kept so the time until the photo is on screen can be
    // measured against `slowStepMs`.
    pressedAt_ = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                std::chrono::steady_clock::now().time_since_epoch())
                                                .count());
    goTo(target);
    // Reported only for steps, not for jumps through `goTo` or `show`.
    if (onIndexChange) onIndexChange(target);
}

PrefetchWindow ViewerController::window() const { return mode_ == ViewMode::actual ? actualWindow : fitWindow; }

void ViewerController::prefetch() {
    if (files_.empty()) return;
    prefetcher_->update(index_, direction_, window());
}

// MARK: zoom

void ViewerController::setMode(ViewMode mode, bool redraw) {
    if (mode != mode_) {
        mode_ = mode;
        emit modeChanged();
    }
    // Without a redraw only the mode is stored; callers that redraw themselves pass false.
    if (redraw) {
        prefetch();
        showCurrent();
    }
}

void ViewerController::surfaceLaidOut() {
    const auto fit = view_.fitScale();
    // The first layout always notifies, since the last value starts empty.
    if (fit == lastFitScale_) return;
    lastFitScale_ = fit;
    emit fitScaleChanged();
}

void ViewerController::setZoomScale(double scale) {
    temporaryActual_ = false;
    // The scale is kept between 0.1 and 4.0, e.g. 6.0 becomes 4.0.
    setZoomScaleValue(std::clamp(scale, 0.1, 4.0));
    setMode(ViewMode::actual, true);
}

void ViewerController::zoom(ZoomPercent percent) {
    if (percent != zoomPercent_) {
        zoomPercent_ = percent;
        emit zoomPercentChanged();
    }
    setZoomScale(scaleOf(percent));
    view_.takeFocus();
}

void ViewerController::fitToWindow() {
    if (mode_ == ViewMode::actual) {
        temporaryActual_ = false;
        setMode(ViewMode::fit, true);
    }
    view_.takeFocus();
}

void ViewerController::toggleZoom(bool shifted) {
    temporaryActual_ = false;
    if (mode_ == ViewMode::actual) {
        setMode(ViewMode::fit, true);
        return;
    }
    // A shifted toggle uses the chosen percentage, otherwise 100 %.
    setZoomScaleValue(shifted ? scaleOf(zoomPercent_) : 1.0);
    setMode(ViewMode::actual, true);
}

void ViewerController::holdZoom(bool down) {
    if (down) {
        // Pressing while already at actual size does nothing, so the release then finds
        // `temporaryActual_` false and restores nothing.
        if (mode_ == ViewMode::actual) return;
        modeBeforeActual_ = mode_;
        scaleBeforeTemporary_ = zoomScale_;
        temporaryActual_ = true;
        setZoomScaleValue(scaleOf(zoomPercent_));
        setMode(ViewMode::actual, true);
        return;
    }
    // Any other zoom action clears `temporaryActual_`, so releasing after it keeps that newer zoom
    // instead of restoring the old one.
    if (!temporaryActual_) return;
    temporaryActual_ = false;
    setZoomScaleValue(scaleBeforeTemporary_);
    setMode(modeBeforeActual_, true);
}

void ViewerController::escape() {
    if (mode_ == ViewMode::actual) {
        temporaryActual_ = false;
        setMode(ViewMode::fit, true);
        return;
    }
    if (onLeave) onLeave();
}

void ViewerController::magnify(double magnification) {
    // Pinching multiplies the current scale: at fit scale 0.25, a magnification of 0.5 gives
    // 0.375.
    const double base = mode_ == ViewMode::actual ? zoomScale_ : view_.fitScale().value_or(1.0);
    setZoomScale((magnification + 1) * base);
}

// MARK: screens, the accelerator, disks

void ViewerController::screenChanged(PreviewLevel level) {
    if (level == screenLevel_) return;
    events_.log(EventLog::Kind::info, "schermo cambiato", {{"da", levelText(screenLevel_)}, {"a", levelText(level)}});
    screenLevel_ = level;
    // Sent even with an empty list: the prefetcher then has nothing to queue.
    prefetcher_->update(index_, direction_, window(), level);
}

void ViewerController::setHardwareAcceleration(bool on) {
    if (settings_->hardwareAcceleration() == on) return;
    settings_->setHardwareAcceleration(on);
    events_.log(EventLog::Kind::launch, std::string("acceleratore hardware ") + (on ? "acceso" : "spento"));
    // Emptying the cache and the failure lists makes every preview decode again under the new
    // setting.
    cache_->trim(0);
    loadingFull_.clear();
    undevelopable_.clear();
    showCurrent();
    prefetch();
}

void ViewerController::volumeUnmounted(const std::optional<std::string>& volume) {
    if (!volume || !folder_ || folderRemoved_) return;
    // Both paths are standardised before checking that the folder lies under the unmounted volume.
    if (!platform::Paths::isUnder(platform::Paths::standardize(*folder_), platform::Paths::standardize(*volume))) return;
    events_.log(EventLog::Kind::info, "disco della cartella tolto", {{"percorso", *folder_}});
    setFolderRemoved(true);
}

}  // namespace corvane
