// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/cull/CullTargets.h"
#include "CorvaneTessora/grid/PhotoNotice.h"
#include "CorvaneTessora/grid/PhotoSurface.h"
#include "CorvaneTessora/grid/ViewerTypes.h"
#include "CullCore/Marks.h"
#include "MediaPreview/DecodedPreview.h"
#include "MediaPreview/DecoderSettings.h"
#include "MediaPreview/PhotoFolder.h"
#include "MediaPreview/Prefetcher.h"
#include "MediaPreview/PreviewCache.h"
#include "MediaPreview/PreviewDecoding.h"
#include "platform/MountWatcher.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QScreen;

namespace corvane {

class EventLog;
namespace platform { class Dispatcher; }

// The model of the one-by-one viewer: the photo list of the folder on screen and the current
// position, the preview of the current photo to draw for the view mode, the prefetcher fed with a
// window of photos around the current one, stepping without wrapping, zoom (fit, 100 %, a chosen
// percentage, pinch, Space held), full-size loads and RAW developments when a photo is looked at
// closely, and the reactions to screen changes, the hardware-accelerator switch and the unmounting
// of the folder's disk. It draws through one `PhotoSurface` (the `PhotoLayerView` in the window)
// and measures the time from an arrow key to the photo on screen, logging slow steps.
//
// One instance for the whole run, on the main thread; every operation and field belongs to it.
// Background results come back through the main dispatcher and a link the destructor cuts.
class ViewerController : public QObject, public CullViewerTarget {
    Q_OBJECT

public:
    struct Options {
        std::shared_ptr<const PreviewDecoding> decoder;  // none: a PreviewDecoder on the settings
        std::optional<std::int64_t> cacheBudget;         // none: PreviewCache::viewerBudget of the memory
        std::optional<int> maxConcurrent;                // none: Prefetcher::defaultConcurrency()
        platform::MountWatcher* mounts = nullptr;        // none: unmounts go unnoticed
    };

    ViewerController(PhotoSurface& view, std::shared_ptr<DecoderSettings> settings, EventLog& events, platform::Dispatcher& main,
                     ZoomPercent zoomPercent, Options options);
    ~ViewerController() override;

    // Observed fields; each notifies only on a real change.
    const ViewerState& state() const { return state_; }
    const std::optional<std::string>& folder() const { return folder_; }
    const std::optional<std::string>& unreadableFile() const { return unreadableFile_; }
    // What can be shown of the current photo: whole, a damaged file's stand-in, a RAW that cannot
    // be developed, or nothing.
    PhotoCondition condition() const { return condition_; }
    bool folderRemoved() const { return folderRemoved_; }
    ViewMode mode() const { return mode_; }
    ZoomPercent zoomPercent() const { return zoomPercent_; }
    double zoomScale() const { return zoomScale_; }

    const std::vector<std::string>& files() const override { return files_; }
    int index() const override { return static_cast<int>(index_); }
    int direction() const { return direction_; }
    PreviewLevel screenLevel() const { return screenLevel_; }
    const std::shared_ptr<PreviewCache>& cache() const { return cache_; }
    Prefetcher& prefetcher() { return *prefetcher_; }
    PhotoSurface& view() { return view_; }
    const std::shared_ptr<DecoderSettings>& settings() const { return settings_; }
    // The image of the preview last drawn (the inspector's histogram reads it after `onShownImage`).
    const std::optional<DecodedPreview>& shownImage() const { return shownImage_; }
    // The file of the current position, when the list has one there.
    std::optional<std::string> currentFile() const;
    // The last path component of the current photo while one is shown.
    std::optional<std::string> currentFileName() const;

    // Closures installed by the cull controller and the shell.
    std::function<void()> onLeave;                        // Escape in fit mode
    std::function<void(std::int64_t)> onIndexChange;      // after an arrow step, with the new index
    MarksReader marks;                                    // marks drawn over the photo
    std::function<std::optional<std::string>(const std::string&)> stackLabel;  // drawn after the marks
    std::function<void()> onEnter;                        // Return or Enter
    std::function<void(const std::string&)> onShow;       // another photo became current
    std::function<void()> onShownImage;                   // `shownImage` became another image

    // The cull controller's hooks.
    void setOnCullKey(CullKeyHook hook) override { view_.setOnCullKey(std::move(hook)); }
    void setMarks(MarksReader reader) override { marks = std::move(reader); }
    void setContextMenu(ContextMenuProvider menu) override { view_.setContextMenu(std::move(menu)); }
    void setOnShow(std::function<void(const std::string& photo)> told) override { onShow = std::move(told); }

    // Navigation.
    void show(const PhotoFolder& folder, std::int64_t index);
    void open(const PhotoFolder& folder, std::int64_t index);
    bool reorder(const PhotoFolder& folder, std::int64_t index);
    void goTo(std::int64_t index);
    void step(int delta) override;

    // Zoom.
    void setMode(ViewMode mode, bool redraw);
    void setZoomScale(double scale);
    void zoom(ZoomPercent percent);
    void fitToWindow();
    void toggleZoom(bool shifted);
    void holdZoom(bool down);
    void escape();
    // Gives the photo view the keyboard, unless the user is typing in a text field of its window.
    void focus() { view_.takeFocus(); }
    void magnify(double magnification);

    // The drawing pass: puts the current photo on the surface from what the cache holds.
    void showCurrent() override;
    QString infoText(const std::optional<DecodedPreview>& preview, bool unreadable) const;
    // The condition of the current photo for the preview drawn and the unreadable flag.
    PhotoCondition conditionOf(const std::optional<DecodedPreview>& preview, bool unreadable) const;
    QString zoomLabel() const;

    void prefetch();
    // The surface laid the photo out again (another photo, a late preview, a new size): tells the
    // observers of `fitScaleChanged` when the fit scale moved.
    void surfaceLaidOut();
    // The screen the view is on changed (or its scale, or the screens' parameters).
    void screenChanged(PreviewLevel level);
    void setHardwareAcceleration(bool on);
    void volumeUnmounted(const std::optional<std::string>& volume);

    // Full size and development, when the photo is looked at closely.
    void loadFullSize();
    void requestDevelop(const std::string& file);
    bool wantsDevelop(const std::string& file);
    // How long the photo must stay before its RAW is developed.
    std::chrono::milliseconds developSettle{150};

    // For tests and the information overlay.
    bool isLoadingFull(const std::string& file) const { return loadingFull_.count(file) > 0; }
    bool isUndevelopable(const std::string& file) const { return undevelopable_.count(file) > 0; }
    const std::optional<std::string>& developTarget() const { return developTarget_; }
    bool prefetcherHoldsList() const { return prefetcherOpened_ == opened_; }
    std::optional<std::uint64_t> pressedAt() const { return pressedAt_; }

    // A step slower than this from key to photo is logged.
    static constexpr double slowStepMs = 120.0;

signals:
    void stateChanged();
    void folderChanged();
    void unreadableFileChanged();
    void conditionChanged();
    void folderRemovedChanged();
    void modeChanged();
    void zoomPercentChanged();
    void zoomScaleChanged();
    // The scale at which the photo on the surface just fits it changed (the inspector's slider
    // shows it in fit mode).
    void fitScaleChanged();

private:
    // What background work holds instead of the controller: the destructor cuts it, so a result
    // that arrives later finds no controller and is dropped (it stays in the cache).
    struct Link {
        ViewerController* controller;  // main thread only
    };
    // Runs `task` with the controller on the main thread, unless the controller is gone by then.
    // Callable from any thread; `main` must outlive the background work (it is the application's).
    static void postTo(const platform::Dispatcher::Handle& main, const std::weak_ptr<Link>& link, std::function<void(ViewerController&)> task);
    void setState(ViewerState state);
    void setUnreadableFile(std::optional<std::string> name);
    void setCondition(PhotoCondition condition);
    void setFolderRemoved(bool removed);
    void setZoomScaleValue(double scale);
    PrefetchWindow window() const;
    void clearView();
    void startDevelop(std::uint64_t generation, const std::string& file);
    void developEnded(const std::string& file, std::optional<DecodedPreview> preview, const std::optional<FileStamp>& stamp,
                      std::uint64_t elapsedNs);
    void forgetChanged(const std::string& file);

    PhotoSurface& view_;
    std::shared_ptr<DecoderSettings> settings_;
    EventLog& events_;
    platform::Dispatcher& main_;
    std::shared_ptr<const PreviewDecoding> decoder_;
    std::shared_ptr<PreviewCache> cache_;
    PreviewLevel screenLevel_;

    ViewerState state_;
    std::optional<std::string> folder_;
    std::optional<std::string> unreadableFile_;
    PhotoCondition condition_ = PhotoCondition::whole;
    bool folderRemoved_ = false;
    std::vector<std::string> files_;
    std::int64_t index_ = 0;
    int direction_ = +1;
    ViewMode mode_ = ViewMode::fit;
    ViewMode modeBeforeActual_ = ViewMode::fit;
    bool temporaryActual_ = false;
    ZoomPercent zoomPercent_;
    double scaleBeforeTemporary_ = 1.0;
    double zoomScale_ = 1.0;
    std::optional<DecodedPreview> shownImage_;
    std::optional<double> lastFitScale_;

    std::set<std::string> loadingFull_;
    // The development: a settle wait then one decode at a time. A newer request bumps the
    // generation, which cancels a waiting one; a decode already running always finishes.
    std::uint64_t developGeneration_ = 0;
    platform::Subscription developSettle_;  // the settle wait of the latest development request
    std::optional<std::string> developTarget_;
    bool developDecoding_ = false;
    std::optional<std::pair<std::uint64_t, std::string>> developWaiting_;  // settled, waiting for the running decode
    // RAWs whose development failed, with the stamp of the file it read.
    std::map<std::string, std::optional<FileStamp>> undevelopable_;

    std::optional<std::uint64_t> pressedAt_;  // monotonic nanoseconds of the last step not yet measured
    std::int64_t opened_ = 0;
    std::int64_t prefetcherOpened_ = 0;
    std::set<std::string> loggedFailures_;

    std::shared_ptr<Link> link_;
    platform::Subscription unmounts_;
    // Last: the prefetcher stops (and its subscription ends) before the fields above go away.
    std::shared_ptr<Prefetcher> prefetcher_;
    platform::Subscription updates_;
};

}  // namespace corvane
