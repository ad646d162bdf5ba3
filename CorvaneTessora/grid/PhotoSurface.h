// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/cull/CullTargets.h"
#include "CorvaneTessora/grid/ViewerTypes.h"
#include "CullCore/Marks.h"
#include "MediaPreview/DecodedPreview.h"
#include "MediaPreview/PreviewLevel.h"

#include <QString>

#include <optional>

namespace corvane {

class ViewerController;

// What the viewer controller draws on: the photo, the information overlay, the loupe and the marks
// label. `PhotoLayerView` is the real one; tests give a recording stand-in. The controller writes
// the drawing state below during its drawing pass and then calls the operations; the surface holds
// no state a model should own. Main thread only.
class PhotoSurface {
public:
    virtual ~PhotoSurface() = default;

    // The controller drawing on this surface, held weakly (set by the controller's construction).
    virtual void setController(ViewerController* controller) = 0;

    // The preview on the photo layer and the effective mode it is drawn in.
    const std::optional<DecodedPreview>& current() const { return current_; }
    ViewMode mode() const { return mode_; }
    double zoomScale() const { return zoomScale_; }
    // Gives the photo layer a preview (or none) in an effective mode and lays it out.
    void setPhoto(std::optional<DecodedPreview> preview, ViewMode mode) {
        current_ = std::move(preview);
        mode_ = mode;
        photoChanged();
        layoutPhoto();
    }
    // True when the photo layer already shows this very image in this mode.
    bool shows(const std::optional<DecodedPreview>& preview, ViewMode mode) const {
        const bool same = !preview ? !current_ : current_ && current_->image.data() == preview->image.data();
        return same && mode_ == mode;
    }
    void setZoomScale(double scale) {
        zoomScale_ = scale;
        layoutPhoto();
    }
    void resetOffset() { offsetX_ = offsetY_ = 0; }
    double offsetX() const { return offsetX_; }
    double offsetY() const { return offsetY_; }

    const std::optional<DecodedPreview>& loupeSource() const { return loupeSource_; }
    void setLoupeSource(std::optional<DecodedPreview> source) { loupeSource_ = std::move(source); }
    // Present while the mouse holds the loupe down in fit mode (view coordinates).
    virtual bool showsLoupe() const = 0;

    bool showsInfo() const { return showsInfo_; }
    std::optional<double> lastLatency() const { return lastLatency_; }
    void setLastLatency(std::optional<double> ms) { lastLatency_ = ms; }
    std::optional<double> lastZoomLatency() const { return lastZoomLatency_; }
    void setLastZoomLatency(std::optional<double> ms) { lastZoomLatency_ = ms; }

    // Zoom scale 1, no offset, no preview, fit mode, no contents, no loupe, empty overlay; then flushed.
    void clear() {
        zoomScale_ = 1.0;
        resetOffset();
        setLoupeSource(std::nullopt);
        hideLoupe();
        setPhoto(std::nullopt, ViewMode::fit);
        setOverlay(QString());
        flush();
    }

    virtual void layoutPhoto() = 0;
    virtual void updateLoupe() = 0;
    virtual void hideLoupe() = 0;
    virtual void setOverlay(const QString& text) = 0;
    virtual void showMarks(const Marks& marks, const std::optional<QString>& stackLabel) = 0;
    // Puts what was drawn on screen now.
    virtual void flush() = 0;
    // The actual-mode scale at which the photo just fits the view; none without a photo or a size.
    virtual std::optional<double> fitScale() const = 0;
    // The cull controller's hooks: marking keys before the surface's own keys, and the context menu.
    virtual void setOnCullKey(CullKeyHook hook) = 0;
    virtual void setContextMenu(ContextMenuProvider menu) = 0;
    // Takes the keyboard, unless the user is typing in a text field of the view's window.
    virtual void takeFocus() = 0;
    // The preview level of the screen the surface is on (`ScreenPreviewLevel::forScreen`).
    virtual PreviewLevel screenLevel() const = 0;

protected:
    // The photo layer's contents changed (a new image or mode): the real view scales it once here.
    virtual void photoChanged() = 0;

    std::optional<DecodedPreview> current_;
    ViewMode mode_ = ViewMode::fit;
    double zoomScale_ = 1.0;
    double offsetX_ = 0, offsetY_ = 0;  // pan offset in actual mode, logical pixels
    std::optional<DecodedPreview> loupeSource_;
    bool showsInfo_ = true;
    std::optional<double> lastLatency_;      // milliseconds
    std::optional<double> lastZoomLatency_;  // milliseconds
};

}  // namespace corvane
