// SPDX-License-Identifier: LicenseRef-Proprietary
// The inspector's zoom section: the viewer's scale as a label and a logarithmic slider, with Fit and
// 100 % buttons; a hint instead while no single photo is shown.
#include "CorvaneTessora/grid/InspectorView.h"

#include "CorvaneTessora/grid/InspectorStyle.h"
#include "CorvaneTessora/grid/PhotoSurface.h"
#include "CorvaneTessora/grid/ViewerController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// The slider's integer range 0 to 1000 stands for positions 0.0 to 1.0. Over the 40-fold scale
// range, each step changes the scale by a factor of 40^(1/1000), about 0.37 %.
constexpr int sliderSteps = 1000;

}  // namespace

using InspectorStyle::monospacedDigits;
using InspectorStyle::scaled;
using InspectorStyle::setTextColor;
using InspectorStyle::tertiary;

// Label, buttons and slider sit inside zoomControls_ so that refreshZoom can enable or disable
// them as one. zoomHint_ sits beside that block in the same column and takes its place while no
// photo is shown. The returned box has no parent, so the caller must place it in a layout.
QWidget* InspectorView::buildZoom() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    zoomControls_ = new QWidget(box);
    auto* controls = new QVBoxLayout(zoomControls_);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(6);
    auto* row = new QHBoxLayout;
    zoomLabel_ = new QLabel(zoomControls_);
    zoomLabel_->setObjectName("zoomLabel");
    zoomLabel_->setFont(monospacedDigits(scaled(font(), 0.9)));
    auto* fit = new QToolButton(zoomControls_);
    fit->setText(tr("Fit"));
    fit->setObjectName("zoomFit");
    auto* actual = new QToolButton(zoomControls_);
    actual->setText(QStringLiteral("100%"));
    actual->setObjectName("zoom100");
    for (QToolButton* button : {fit, actual}) button->setFont(scaled(font(), 0.9));
    connect(fit, &QToolButton::clicked, this, [this] { viewer_.fitToWindow(); });
    connect(actual, &QToolButton::clicked, this, [this] { viewer_.setZoomScale(1.0); });
    row->addWidget(zoomLabel_);
    row->addStretch(1);
    row->addWidget(fit);
    row->addWidget(actual);
    controls->addLayout(row);
    slider_ = new QSlider(Qt::Horizontal, zoomControls_);
    slider_->setObjectName("zoomSlider");
    slider_->setRange(0, sliderSteps);
    slider_->setTracking(true);
    // refreshZoom's own setValue also emits valueChanged. The updatingSlider_ guard stops that
    // programmatic move from being sent back to the viewer as a rounded zoom request; only the
    // user's drags reach setZoomScale.
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        if (updatingSlider_) return;
        viewer_.setZoomScale(sliderScale(static_cast<double>(value) / sliderSteps));
    });
    controls->addWidget(slider_);
    column->addWidget(zoomControls_);
    zoomHint_ = new QLabel(tr("Open a photo to zoom"), box);
    zoomHint_->setObjectName("zoomHint");
    zoomHint_->setFont(scaled(font(), 0.85));
    zoomHint_->setWordWrap(true);
    setTextColor(zoomHint_, tertiary());
    column->addWidget(zoomHint_);
    return box;
}

// Maps a scale to a slider position logarithmically: 0.1 gives 0, 4.0 gives 1, and 1.0 gives ln 10
// / ln 40 ≈ 0.624, which is slider value 624. A NaN or infinite scale counts as 1.0, and scales
// outside 0.1 to 4.0 are clamped to the nearest end.
double InspectorView::sliderPosition(double scale) {
    const double s = std::clamp(std::isfinite(scale) ? scale : 1.0, 0.1, 4.0);
    return std::log(s / 0.1) / std::log(40.0);
}

// The inverse of sliderPosition, with the position clamped to 0 to 1 first. For example, 0.5 gives
// 0.1 · √40 ≈ 0.632, and 0.624 gives back about 1.0.
double InspectorView::sliderScale(double position) { return 0.1 * std::pow(40.0, std::clamp(position, 0.0, 1.0)); }

// The label always comes from the viewer. In actual mode the slider shows the zoom scale; in any
// other mode it shows the fit scale of the surface. When fitScale has no value (no photo, or a
// zero-sized view), the slider falls back to 1.0.
void InspectorView::refreshZoom() {
    zoomControls_->setEnabled(atPhoto_);
    zoomHint_->setVisible(!atPhoto_);
    zoomLabel_->setText(viewer_.zoomLabel());
    const double scale =
        viewer_.mode() == ViewMode::actual ? viewer_.zoomScale() : viewer_.view().fitScale().value_or(1.0);
    // Raised only around setValue, so the valueChanged lambda above ignores exactly this one move.
    updatingSlider_ = true;
    slider_->setValue(static_cast<int>(std::lround(sliderPosition(scale) * sliderSteps)));
    updatingSlider_ = false;
}

QSlider* InspectorView::zoomSlider() const { return slider_; }
QWidget* InspectorView::zoomContent() const { return zoomControls_; }
// isVisibleTo(this) reports the hint's own shown or hidden state relative to the inspector, so the
// answer holds even while the inspector's window is not on screen.
bool InspectorView::showsZoomHint() const { return zoomHint_->isVisibleTo(this); }

}  // namespace corvane
