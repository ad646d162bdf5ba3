// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/PhotoLayerView.h"

#include "CorvaneAppKit/Theme.h"
#include "CorvaneTessora/grid/KeyboardFocus.h"
#include "CorvaneTessora/grid/ScreenPreviewLevel.h"
#include "CorvaneTessora/grid/ThumbnailImage.h"
#include "CorvaneTessora/grid/ViewerController.h"
#include "MediaPreview/Loupe.h"
#include "platform/Paths.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// Fills every repainted area and the loupe behind its image.
const QColor background(30, 30, 30);
// The loupe's side on screen, in points.
constexpr double loupePoints = 320;

QColor grey(double white, double alpha = 1.0) { return QColor::fromRgbF(white, white, white, alpha); }

// The application font at the given pixel size, truncated to an integer.
QFont systemFont(double pixelSize, QFont::Weight weight) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(static_cast<int>(pixelSize));
    font.setWeight(weight);
    return font;
}

}  // namespace

// StrongFocus lets both Tab and a click give the view the keyboard. WA_OpaquePaintEvent holds
// because paintEvent fills every repainted rect with the background first, so Qt need not clear
// it. With tracking off, mouseMoveEvent only arrives while a button is held.
PhotoLayerView::PhotoLayerView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    // Screens coming and going can change the screen this view is on.
    connect(qApp, &QGuiApplication::screenAdded, this, [this] { tellScreen(); });
    connect(qApp, &QGuiApplication::screenRemoved, this, [this] { tellScreen(); });
}

PhotoLayerView::~PhotoLayerView() = default;

// The controller is not owned and may be null; every use in this file checks for null first.
void PhotoLayerView::setController(ViewerController* controller) { controller_ = controller; }

// MARK: the photo

double PhotoLayerView::scale() const { return devicePixelRatioF() > 0 ? devicePixelRatioF() : 2.0; }

// The photo's size in points at 100 %. When the loaded image is smaller than the full long side,
// it is scaled up to that size. For example, an image of 1600 × 1067 with fullLongSide 6000 gives
// a factor of 3.75, which is 6000 × 4001.25 pixels, or 3000 × 2000.6 points at scale 2. Without a
// full long side, or when it is not larger, the factor is 1.
QSizeF PhotoLayerView::actualSize() const {
    if (!current_ || current_->image.isNull()) return {};
    const double w = current_->image.width(), h = current_->image.height();
    const double longSide = std::max(w, h);
    const auto full = current_->fullLongSide;
    const double factor = full && longSide > 0 && longSide < static_cast<double>(*full) ? static_cast<double>(*full) / longSide : 1.0;
    return {w * factor / scale(), h * factor / scale()};
}

// The image is converted once per photo. needsScale_ forces the next rescale even when the new
// photo's frame has the same device size as the old one. Nothing is laid out or repainted here, so
// layoutPhoto must follow.
void PhotoLayerView::photoChanged() {
    source_ = current_ ? toQImage(current_->image) : QImage();
    scaled_ = QImage();
    scaledFor_ = QSize();
    needsScale_ = true;
}

void PhotoLayerView::layoutPhoto() {
    const QRectF bounds = rect();
    // With no image, the frame is the whole view, and rescale then clears the cache. In fit mode
    // the image is fitted into the view.
    if (!current_ || source_.isNull() || mode_ == ViewMode::fit) {
        if (source_.isNull()) {
            photoFrame_ = bounds;
        } else {
            const auto fitted = Loupe::fittedRect({static_cast<double>(source_.width()), static_cast<double>(source_.height())},
                                                  {bounds.x(), bounds.y(), bounds.width(), bounds.height()});
            photoFrame_ = QRectF(fitted.x, fitted.y, fitted.width, fitted.height);
        }
    } else {
        // Actual mode: actualSize times the zoom, centred on the view's centre and moved by the
        // pan offsets.
        const QSizeF size = actualSize() * zoomScale_;
        photoFrame_ = QRectF(bounds.center().x() + offsetX_ - size.width() / 2, bounds.center().y() + offsetY_ - size.height() / 2,
                             size.width(), size.height());
    }
    // The scaled copy must be current before update, so the next paint draws the new frame.
    rescale();
    update();
    // The inspector's zoom slider follows the fit scale of the photo now laid out.
    if (controller_) controller_->surfaceLaidOut();
}

// Scales the photo once for its frame: the paint then only copies pixels. A frame at least as
// large as the image (actual mode above 100 %, or a small photo in a large view) keeps the image as
// it is and the paint draws only the visible part through a scale.
void PhotoLayerView::rescale() {
    // Clears the cached copy when there is nothing to scale.
    if (source_.isNull() || photoFrame_.isEmpty()) {
        scaled_ = QImage();
        scaledFor_ = QSize();
        return;
    }
    // The frame in device pixels, at least 1 × 1.
    const QSize device(std::max(1, static_cast<int>(std::lround(photoFrame_.width() * scale()))),
                       std::max(1, static_cast<int>(std::lround(photoFrame_.height() * scale()))));
    // A pan in actual mode only moves the frame, keeping its device size, so it skips the scale.
    if (!needsScale_ && device == scaledFor_) return;
    needsScale_ = false;
    scaledFor_ = device;
    // If either side already reaches the source's, no downscaled copy is made. For example, a 3000
    // × 2000 source in a 3000 × 1999 device frame goes to the paint's own scaling.
    if (device.width() >= source_.width() || device.height() >= source_.height()) {
        scaled_ = QImage();
        return;
    }
    // Counts the scales actually performed.
    ++scalings_;
    // Qt's smooth scaling (vectorised, box-filtered for reductions) is several times faster here
    // than a plain area filter, and the whole scale lies on the key-to-photo path.
    scaled_ = source_.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // With this ratio, drawImage at the frame's top left covers exactly the frame's size in
    // points.
    scaled_.setDevicePixelRatio(scale());
}

// The zoom at which the whole photo fits, limited by the tighter axis. For example, a 1000 × 700
// view and a 3000 × 2000 point photo give min(0.333, 0.35) = 0.333.
std::optional<double> PhotoLayerView::fitScale() const {
    if (!current_ || width() <= 0 || height() <= 0) return std::nullopt;
    const QSizeF size = actualSize();
    if (size.width() <= 0 || size.height() <= 0) return std::nullopt;
    return std::min(width() / size.width(), height() / size.height());
}

// MARK: overlay, loupe, marks

QFont PhotoLayerView::overlayFont() {
    // The system's fixed-width font at 12 pixels, used both to measure and to paint the overlay.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(12);
    return font;
}

// The text is kept even while info is hidden, and showsInfo_ only takes effect at the next call
// here. Both the old and new boxes are repainted, plus one pixel, so a shrinking box leaves no
// trace.
void PhotoLayerView::setOverlay(const QString& text) {
    overlayText_ = text;
    overlayVisible_ = showsInfo_ && !text.isEmpty();
    const QRectF old = overlayFrame_;
    layoutOverlay();
    update(old.united(overlayFrame_).toAlignedRect().adjusted(-1, -1, 1, 1));
}

// The box is measured on its text in its own font: as wide as the longest line and as tall as the
// lines, whatever the font's line spacing. In a view narrower than a line, the line breaks between
// words and the box grows downwards instead of running out of the view.
void PhotoLayerView::layoutOverlay() {
    // The room is the view's width minus inset and padding on both sides, never negative. The 1e6
    // height leaves the wrapped text's height unconstrained.
    const double room = std::max(0.0, width() - 2 * overlayInset - 2 * overlayPadding.width());
    const QRectF text = QFontMetricsF(overlayFont()).boundingRect(QRectF(0, 0, room, 1e6), overlayFlags, overlayText_);
    overlayFrame_ = QRectF(overlayInset, overlayInset, std::ceil(text.width()) + 2 * overlayPadding.width(),
                           std::ceil(text.height()) + 2 * overlayPadding.height());
}

// The loupe side in device pixels is 320 · scale, for example 640 at a ratio of 2. That length
// picks the square of the loupe source's image under the press point. A missing square or an empty
// crop hides the loupe.
void PhotoLayerView::updateLoupe() {
    if (!loupePoint_ || !loupeSource_ || loupeSource_->image.isNull()) {
        hideLoupe();
        return;
    }
    const auto& image = loupeSource_->image;
    const auto side = static_cast<std::int64_t>(std::lround(loupePoints * scale()));
    const auto length = Loupe::scaledLength(side, image.longSide(), loupeSource_->fullLongSide);
    const auto square = Loupe::sourceRect(length, {loupePoint_->x(), loupePoint_->y()},
                                          {static_cast<double>(image.width()), static_cast<double>(image.height())},
                                          {0, 0, static_cast<double>(width()), static_cast<double>(height())});
    if (!square) {
        hideLoupe();
        return;
    }
    const QRect crop(static_cast<int>(square->x), static_cast<int>(square->y), static_cast<int>(square->width),
                     static_cast<int>(square->height));
    loupeImage_ = toQImage(image).copy(crop);
    if (loupeImage_.isNull()) {
        hideLoupe();
        return;
    }
    // The loupe is centred on the point and kept inside the view. In a 1000-point-wide view, a
    // point at x 950 gives min(max(790, 0), 680) = 680.
    const double x = std::min(std::max(loupePoint_->x() - loupePoints / 2, 0.0), width() - loupePoints);
    const double y = std::min(std::max(loupePoint_->y() - loupePoints / 2, 0.0), height() - loupePoints);
    // The previous frame is repainted too, so a moving loupe leaves no copy behind.
    const QRectF old = loupeVisible_ ? loupeFrame_ : QRectF();
    loupeFrame_ = QRectF(x, y, loupePoints, loupePoints);
    loupeVisible_ = true;
    update(old.united(loupeFrame_).toAlignedRect().adjusted(-2, -2, 2, 2));
}

// Does nothing when already hidden. The 2-pixel margin covers the 1.5-point antialiased border.
void PhotoLayerView::hideLoupe() {
    if (!loupeVisible_) return;
    loupeVisible_ = false;
    loupeImage_ = QImage();
    update(loupeFrame_.toAlignedRect().adjusted(-2, -2, 2, 2));
}

// A missing stack label counts as empty. The plate shows when either the marks or the label are
// present, and the old and new frames are both repainted.
void PhotoLayerView::showMarks(const Marks& marks, const std::optional<QString>& stackLabel) {
    // The label sits on a dark translucent plate whatever the window's colours: the dark colours.
    marks_ = corvane::marksText(marks, 18, true);
    stackLabel_ = stackLabel.value_or(QString());
    stackFont_ = systemFont(14, QFont::DemiBold);
    const QRectF old = marksVisible_ ? marksFrame_ : QRectF();
    marksVisible_ = !marks_.isEmpty() || !stackLabel_.isEmpty();
    layoutMarks();
    update(old.united(marksVisible_ ? marksFrame_ : QRectF()).toAlignedRect().adjusted(-1, -1, 1, 1));
}

// Mirrors the painted label as plain text, with the three-space separator only when both parts are
// present.
QString PhotoLayerView::shownMarksText() const {
    QString text = marks_.plainText();
    if (!stackLabel_.isEmpty()) text += (text.isEmpty() ? QString() : QStringLiteral("   ")) + stackLabel_;
    return text;
}

// The marks, three spaces, then the stack label in its own smaller font.
qreal PhotoLayerView::labelGap() const {
    // The gap is measured in the marks' font, and is zero when either part is missing, so no stray
    // space is left.
    return marks_.isEmpty() || stackLabel_.isEmpty() ? 0 : QFontMetricsF(marks_.font).horizontalAdvance(QStringLiteral("   "));
}

// When hidden, the old frame is left untouched. The added 24 is the 12-point padding on each side
// that the paint uses at x + 12. The plate is 30 points high, with its bottom 14 points above the
// view's bottom.
void PhotoLayerView::layoutMarks() {
    if (!marksVisible_) return;
    double width = marks_.width() + labelGap();
    if (!stackLabel_.isEmpty()) width += QFontMetricsF(stackFont_).horizontalAdvance(stackLabel_);
    width = std::ceil(width) + 24;
    marksFrame_ = QRectF(rect().center().x() + 0.5 - width / 2, height() - 44, width, 30);
}

// MARK: painting

void PhotoLayerView::flush() {
    // Paints synchronously, unlike update, and only while visible.
    if (isVisible()) repaint();
}

void PhotoLayerView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The opaque-paint attribute relies on this fill covering the whole repainted rect.
    painter.fillRect(event->rect(), background);
    if (!source_.isNull() && photoFrame_.intersects(event->rect())) {
        if (!scaled_.isNull()) {
            // The device pixel ratio set in rescale makes this a plain pixel copy at the frame's
            // size.
            painter.drawImage(photoFrame_.topLeft(), scaled_);
        } else {
            // Only the part of the photo inside the view (and the repainted area) goes through the scale.
            const QRectF visible = photoFrame_.intersected(QRectF(event->rect()));
            // Source pixels per point on each axis; a 3000-pixel-wide source in a 1500-point frame
            // gives 2. The visible rect is mapped into source coordinates with them.
            const double sx = source_.width() / photoFrame_.width(), sy = source_.height() / photoFrame_.height();
            const QRectF from((visible.x() - photoFrame_.x()) * sx, (visible.y() - photoFrame_.y()) * sy, visible.width() * sx,
                              visible.height() * sy);
            // At scale 2, smoothing stays on while sx is above 0.5. When zoomed further in, pixels
            // are drawn hard-edged. The hint is switched off again afterwards, so the later
            // drawing does not inherit it.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, sx > 1.0 / scale());
            painter.drawImage(visible, source_, from);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        }
    }
    if (overlayVisible_) {
        // A dark translucent plate behind the text.
        painter.fillRect(overlayFrame_, grey(0, 0.55));
        painter.setFont(overlayFont());
        painter.setPen(grey(0.92));
        // The text is drawn with the same flags and width that layoutOverlay measured, so it wraps
        // into the box exactly.
        painter.drawText(overlayFrame_.adjusted(overlayPadding.width(), overlayPadding.height(), -overlayPadding.width(),
                                                -overlayPadding.height()),
                         overlayFlags, overlayText_);
    }
    if (loupeVisible_) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        // The clip rounds the image's corners. save and restore keep the clip from cutting the
        // border drawn after it.
        QPainterPath rounded;
        rounded.addRoundedRect(loupeFrame_, 10, 10);
        painter.save();
        painter.setClipPath(rounded);
        // Shows the background behind any transparent pixels of the crop.
        painter.fillRect(loupeFrame_, background);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(loupeFrame_, loupeImage_);
        painter.restore();
        painter.setPen(QPen(grey(1.0, 0.85), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(rounded);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    if (marksVisible_) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(grey(0, 0.55));
        painter.drawRoundedRect(marksFrame_, 6, 6);
        const double x = marksFrame_.x() + 12;
        const QFontMetricsF metrics(marks_.font);
        // Centres the text vertically on the plate: the centre plus half of ascent minus descent.
        const double baseline = marksFrame_.center().y() + (metrics.ascent() - metrics.descent()) / 2;
        painter.setPen(starsColor());
        marks_.draw(painter, QPointF(x, baseline));
        if (!stackLabel_.isEmpty()) {
            painter.setFont(stackFont_);
            painter.setPen(QColor::fromRgbF(0.78, 0.55, 1.0));
            // The stack label starts after the marks and the gap, on the same baseline.
            painter.drawText(QPointF(x + marks_.width() + labelGap(), baseline), stackLabel_);
        }
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    // Where the keyboard is: the photo takes the arrows and the marking keys.
    if (Theme::showsKeyboardFocus(*this)) Theme::drawFocusRing(painter, rect(), 0, palette());
}

// Every layer depends on the view's size. updateLoupe also pulls an open loupe back inside the new
// bounds.
void PhotoLayerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutPhoto();
    layoutOverlay();
    layoutMarks();
    updateLoupe();
}

// MARK: screens and focus

void PhotoLayerView::takeFocus() { KeyboardFocus::offer(this); }

// Uses the screen of the top-level window's native handle; before that handle exists, it falls
// back to the primary screen.
PreviewLevel PhotoLayerView::screenLevel() const {
    const QWidget* top = window();
    const QScreen* screen = top && top->windowHandle() ? top->windowHandle()->screen() : QGuiApplication::primaryScreen();
    return ScreenPreviewLevel::forScreen(screen);
}

void PhotoLayerView::tellScreen() {
    if (controller_) controller_->screenChanged(screenLevel());
}

// Only reconnects when the native window itself changes, dropping every earlier connection first.
// It then watches the window's screen changes and its current screen's geometry.
void PhotoLayerView::watchWindow() {
    QWindow* handle = window() ? window()->windowHandle() : nullptr;
    if (handle == watchedWindow_) return;
    for (const auto& connection : windowConnections_) disconnect(connection);
    windowConnections_.clear();
    watchedWindow_ = handle;
    if (!handle) return;
    const auto watchScreen = [this](QScreen* screen) {
        if (!screen) return;
        // Stored with the others, so the next change of window disconnects it too.
        windowConnections_.push_back(connect(screen, &QScreen::geometryChanged, this, [this] { tellScreen(); }));
    };
    windowConnections_.push_back(connect(handle, &QWindow::screenChanged, this, [this, watchScreen](QScreen* screen) {
        watchScreen(screen);
        tellScreen();
        // A new screen can change the device pixel ratio and with it the frame's device size, so
        // the photo is laid out and rescaled.
        layoutPhoto();
    }));
    watchScreen(handle->screen());
}

// The native window may exist only once shown, so it is watched from here. The focus is offered,
// not forced.
void PhotoLayerView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    watchWindow();
    tellScreen();
    takeFocus();
}

bool PhotoLayerView::event(QEvent* event) {
    switch (event->type()) {
    // A new device pixel ratio changes scale(), so the photo is rescaled and the loupe's source
    // side recomputed.
    case QEvent::ScreenChangeInternal:
        // The window moved to another screen or its device pixel ratio changed.
        watchWindow();
        tellScreen();
        layoutPhoto();
        updateLoupe();
        break;
    case QEvent::NativeGesture: {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        // Only the zoom gesture is consumed; its value goes to magnify as a relative change. Any
        // other gesture falls through to QWidget::event.
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            if (controller_) controller_->magnify(gesture->value());
            event->accept();
            return true;
        }
        break;
    }
    default: break;
    }
    return QWidget::event(event);
}

// MARK: input

void PhotoLayerView::keyPressEvent(QKeyEvent* event) {
    // Without a controller, keys propagate to the parent.
    if (!controller_) {
        event->ignore();
        return;
    }
    // A key that reaches the view while a text field of the window holds the keyboard (passed on by
    // a field inside it, or sent from elsewhere) is typed text, never a mark.
    if (onCullKey && !KeyboardFocus::typingBesides(this) && onCullKey(*event)) {
        event->accept();
        return;
    }
    const bool repeat = event->isAutoRepeat();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter and Space ignore auto-repeat, while arrows and Escape act on every repeat, so a
        // held arrow keeps stepping.
        if (!repeat && controller_->onEnter) controller_->onEnter();
        return;
    case Qt::Key_Space:
        if (!repeat) controller_->holdZoom(true);
        return;
    case Qt::Key_Escape: controller_->escape(); return;
    case Qt::Key_Left:
    case Qt::Key_Up: controller_->step(-1); return;
    case Qt::Key_Right:
    case Qt::Key_Down: controller_->step(+1); return;
    case Qt::Key_Z:
        // A repeated Z goes on to QWidget's handler.
        if (repeat) break;
        // Shift is passed to toggleZoom as its flag.
        controller_->toggleZoom(event->modifiers().testFlag(Qt::ShiftModifier));
        return;
    case Qt::Key_I:
        showsInfo_ = !showsInfo_;
        controller_->showCurrent();
        return;
    default: break;
    }
    QWidget::keyPressEvent(event);
}

void PhotoLayerView::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && controller_) {
        // X11 repeats a held key as release and press pairs: only the real release ends the hold.
        if (!event->isAutoRepeat()) controller_->holdZoom(false);
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void PhotoLayerView::mousePressEvent(QMouseEvent* event) {
    // A click is the user's own step to the photo: it takes the keyboard even from a text field.
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Recorded in both modes; in actual mode a press only starts a pan and opens no loupe.
    dragFrom_ = event->position();
    if (mode_ == ViewMode::actual) return;
    loupePoint_ = event->position();
    // In fit mode the loupe asks for the full-size image.
    if (controller_ && controller_->mode() == ViewMode::fit) controller_->loadFullSize();
    updateLoupe();
}

void PhotoLayerView::mouseMoveEvent(QMouseEvent* event) {
    // Moves without the left button pressed are dropped.
    if (!(event->buttons() & Qt::LeftButton)) return;
    if (mode_ == ViewMode::actual) {
        // The delta since the last move is added to the offsets. The frame keeps its size, so
        // layoutPhoto does not rescale.
        const QPointF delta = event->position() - dragFrom_;
        dragFrom_ = event->position();
        offsetX_ += delta.x();
        offsetY_ += delta.y();
        layoutPhoto();
        return;
    }
    loupePoint_ = event->position();
    updateLoupe();
}

void PhotoLayerView::mouseReleaseEvent(QMouseEvent* event) {
    // Only the left button's release closes the loupe.
    if (event->button() != Qt::LeftButton) return;
    loupePoint_.reset();
    hideLoupe();
}

void PhotoLayerView::wheelEvent(QWheelEvent* event) {
    // Without a pinch gesture (most mice and many touchpads), Ctrl+wheel zooms: each notch by 10 %.
    if (!event->modifiers().testFlag(Qt::ControlModifier) || !controller_) {
        QWidget::wheelEvent(event);
        return;
    }
    // One notch is 120 units of angleDelta. Two notches give 1.1² − 1 = 0.21, and one notch back
    // gives 1.1⁻¹ − 1 ≈ −0.091. A purely horizontal scroll zooms nothing but is still accepted.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0) controller_->magnify(std::pow(1.1, notches) - 1);
    event->accept();
}

void PhotoLayerView::contextMenuEvent(QContextMenuEvent* event) {
    // The callback may return no menu, and then nothing is shown.
    if (!contextMenu) return;
    if (auto menu = contextMenu()) menu->exec(event->globalPos());
}

void PhotoLayerView::dragEnterEvent(QDragEnterEvent* event) {
    // Any URL drag is accepted on enter, as a copy. dropEvent then checks that the URLs are local
    // files.
    if (onDrop && event->mimeData()->hasUrls()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    event->ignore();
}

void PhotoLayerView::dropEvent(QDropEvent* event) {
    const auto urls = event->mimeData()->urls();
    // All URLs must be local files, and only the first one is opened.
    const bool allFiles = !urls.isEmpty() && std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
    if (!onDrop || !allFiles) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The path is standardised before it reaches onDrop.
    onDrop(platform::Paths::standardize(urls.front().toLocalFile().toStdString()));
}

}  // namespace corvane
