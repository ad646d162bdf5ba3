// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/GridView.h"

#include "CorvaneAppKit/Theme.h"
#include "CorvaneTessora/grid/GridController.h"
#include "CorvaneTessora/grid/KeyboardFocus.h"
#include "CorvaneTessora/grid/ThumbnailCell.h"
#include "CorvaneTessora/grid/ThumbnailImage.h"
#include "MediaPreview/ThumbnailLoader.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace corvane {

namespace {

const QColor background(30, 30, 30);
// Scaled thumbnails kept beyond those in view: a few screens' worth, so scrolling back is a copy.
constexpr std::size_t scaledKept = 600;

}  // namespace

GridView::GridView(GridController& controller)
    : controller_(&controller),
      scaler_([this](std::int64_t index, std::uint64_t ticket, QImage image) { smoothScaled(index, ticket, std::move(image)); }) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(false);
    // Every pixel is painted by paintEvent: the toolkit need not clear the viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setPalette(palette);
    updateScrollBars();
}

GridView::~GridView() = default;

GridLayout GridView::layout() const {
    GridLayout layout;
    layout.width = viewport()->width();
    if (controller_) {
        layout.side = controller_->thumbnailSide();
        layout.count = static_cast<std::int64_t>(controller_->files().size());
    }
    return layout;
}

std::int64_t GridView::rowsPerPage() const {
    return GridLayout::rowsPerPage(viewport()->height(), controller_ ? controller_->thumbnailSide() : GridController::defaultSide);
}

GridLayout::Range GridView::visibleRange() const {
    return layout().visibleRange(verticalScrollBar()->value(), viewport()->height());
}

double GridView::backingScale() const {
    const QWidget* top = window();
    return top && top->windowHandle() ? devicePixelRatioF() : 2.0;
}

int GridView::thumbnailPixelSide() const {
    return static_cast<int>((controller_ ? controller_->thumbnailSide() : GridController::defaultSide) * backingScale());
}

QPointF GridView::toContent(QPointF viewportPoint) const { return viewportPoint + QPointF(0, verticalScrollBar()->value()); }

QRectF GridView::cellRectInViewport(std::int64_t index) const {
    return layout().cellRect(index).translated(0, -verticalScrollBar()->value());
}

void GridView::requestVisibleThumbnails() {
    // A grid off screen (the viewer in front) leaves the decoders to the viewer; it asks when shown.
    if (!controller_ || !isVisible()) return;
    const auto range = visibleRange();
    if (range.hi <= range.lo) return;
    controller_->requestThumbnails(range.lo, range.hi, backingScale());
}

void GridView::reloadVisibleThumbnails() {
    scaled_.clear();
    viewport()->update();
    requestVisibleThumbnails();
}

void GridView::syncSelection() {
    if (!controller_ || !controller_->contains(controller_->selected())) return;
    viewport()->update();
    const QRectF cell = layout().cellRect(controller_->selected());
    const double top = verticalScrollBar()->value();
    const double height = viewport()->height();
    if (cell.top() < top || cell.height() > height)
        verticalScrollBar()->setValue(static_cast<int>(std::floor(cell.top())));
    else if (cell.bottom() > top + height)
        verticalScrollBar()->setValue(static_cast<int>(std::ceil(cell.bottom() - height)));
}

void GridView::reloadData() {
    scaled_.clear();
    names_.clear();
    updateScrollBars();
    viewport()->update();
}

void GridView::applyThumbnailSide() {
    scaled_.clear();
    names_.clear();
    updateScrollBars();
    viewport()->update();
    requestVisibleThumbnails();
}

void GridView::updateCell(std::int64_t index) {
    const auto range = visibleRange();
    if (index < range.lo || index >= range.hi) return;
    const double bleed = GridLayout::bleed;
    viewport()->update(cellRectInViewport(index).adjusted(-bleed, -bleed, bleed, bleed).toAlignedRect());
}

void GridView::updateScrollBars() {
    const GridLayout grid = layout();
    QScrollBar* bar = verticalScrollBar();
    const int height = viewport()->height();
    bar->setRange(0, std::max(0, static_cast<int>(std::ceil(grid.contentHeight())) - height));
    bar->setPageStep(std::max(1, height));
    bar->setSingleStep(std::max(1, static_cast<int>(grid.rowPitch() / 4)));
}

void GridView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    requestVisibleThumbnails();
}

void GridView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    requestVisibleThumbnails();
}

void GridView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();  // the focus ring along the edges
}

void GridView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void GridView::scrollContentsBy(int, int dy) {
    // The pixels already drawn move with the content; only the uncovered band is painted anew.
    viewport()->scroll(0, dy);
    if (Theme::showsKeyboardFocus(*this)) {
        // The focus ring stays at the edges: its top and bottom lines moved with the content, so
        // where they were taken to and where they belong are painted again.
        const int band = int(std::ceil(Theme::focusRingWidth)) + 1, height = viewport()->height();
        for (const int y : {0, height - band, dy, height - band + dy})
            viewport()->update(QRect(0, y, viewport()->width(), band));
    }
    requestVisibleThumbnails();
}

const QStaticText& GridView::nameOf(std::int64_t index) {
    const auto& files = controller_->files();
    if (names_.size() != files.size()) names_.assign(files.size(), std::nullopt);
    auto& name = names_[static_cast<std::size_t>(index)];
    if (!name) {
        const auto fileName = std::filesystem::path(files[static_cast<std::size_t>(index)]).filename().string();
        name = ThumbnailCell::nameText(QString::fromStdString(fileName), controller_->thumbnailSide());
    }
    return *name;
}

GridView::Drawn GridView::thumbnailFor(std::int64_t index) {
    const auto thumbnail = controller_->loader()->cachedThumbnail(index, thumbnailPixelSide());
    if (!thumbnail || thumbnail->image.isNull()) {
        scaled_.erase(index);
        return {};
    }
    Drawn drawn;
    drawn.imageSize = QSizeF(thumbnail->image.width(), thumbnail->image.height());
    drawn.damaged = thumbnail->damaged;
    const double ratio = viewport()->devicePixelRatioF();
    const QSizeF cell(controller_->thumbnailSide(), controller_->thumbnailSide() + GridLayout::captionHeight);
    const auto rect = ThumbnailCell::imageRect(ThumbnailCell::photoFrame(cell), drawn.imageSize);
    if (!rect) return {};
    const QSize pixels(std::max(1, static_cast<int>(std::lround(rect->width() * ratio))),
                       std::max(1, static_cast<int>(std::lround(rect->height() * ratio))));
    const std::string& url = controller_->files()[static_cast<std::size_t>(index)];
    auto found = scaled_.find(index);
    if (found == scaled_.end() || found->second.url != url || found->second.sourceSide != thumbnail->level.side() ||
        found->second.source.data() != thumbnail->image.data() || found->second.pixels != pixels) {
        found = scaled_.insert_or_assign(index, Scaled{url, thumbnail->level.side(), thumbnail->image, pixels, {}, 0, 0}).first;
        const QImage source = toQImage(thumbnail->image);
        if (source.size() == pixels) {
            found->second.pixmap = QPixmap::fromImage(source);
            found->second.pixmap.setDevicePixelRatio(ratio);
        }
    }
    Scaled& entry = found->second;
    entry.frame = frame_;
    if (!entry.pixmap.isNull()) {
        drawn.pixmap = entry.pixmap;
        return drawn;
    }
    // Until a worker has made the smooth scale, the cell draws the thumbnail as it is, resampled
    // on the fly without a filter: as fast as a copy, and replaced within a frame or two.
    if (entry.ticket == 0) entry.ticket = scaler_.scale(index, thumbnail->image, pixels);
    drawn.rough = toQImage(thumbnail->image);
    return drawn;
}

void GridView::smoothScaled(std::int64_t index, std::uint64_t ticket, QImage image) {
    const auto found = scaled_.find(index);
    if (found == scaled_.end() || found->second.ticket != ticket) return;
    Scaled& entry = found->second;
    entry.ticket = 0;  // a skipped job is asked for again when the cell is next drawn
    if (image.isNull()) return;
    entry.pixmap = QPixmap::fromImage(std::move(image));
    entry.pixmap.setDevicePixelRatio(viewport()->devicePixelRatioF());
    updateCell(index);
}

void GridView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    painter.fillRect(dirty, background);
    lastPaint_ = {};
    ++frame_;
    if (!controller_) return;
    const GridLayout grid = layout();
    const double top = verticalScrollBar()->value();
    // Cells just outside the dirty area may still draw into it (the cards of a closed stack).
    const auto range = grid.visibleRange(top + dirty.top() - GridLayout::bleed, dirty.height() + 2 * GridLayout::bleed);
    const auto shown = grid.visibleRange(top, viewport()->height());
    // Scaling is worth finishing for the cells in view and a screen's worth around them.
    const std::int64_t around = shown.hi - shown.lo;
    scaler_.setWanted(shown.lo - around, shown.hi + around);
    const QSizeF size(grid.side, grid.cellHeight());
    const auto& files = controller_->files();
    for (std::int64_t i = range.lo; i < range.hi; ++i) {
        const QRectF cell = grid.cellRect(i).translated(0, -top);
        if (!cell.adjusted(-GridLayout::bleed, -GridLayout::bleed, GridLayout::bleed, GridLayout::bleed).intersects(dirty)) continue;
        const std::string& file = files[static_cast<std::size_t>(i)];
        ThumbnailCell::Content content;
        content.name = nameOf(i);
        Drawn drawn = thumbnailFor(i);
        const bool hasThumbnail = !drawn.pixmap.isNull() || !drawn.rough.isNull();
        if (hasThumbnail) content.imageSize = drawn.imageSize;
        content.photo = std::move(drawn.pixmap);
        content.roughPhoto = std::move(drawn.rough);
        content.damaged = hasThumbnail && drawn.damaged;
        content.unreadable = !hasThumbnail && controller_->isUnreadable(static_cast<int>(i));
        content.gone = content.unreadable && controller_->isGone(static_cast<int>(i));
        content.marks = controller_->marksOf(file);
        content.stack = controller_->stackOf(file);
        content.selected = controller_->isSelected(static_cast<int>(i));
        ThumbnailCell::paint(painter, cell.topLeft(), size, content);
        ++lastPaint_.cells;
        if (hasThumbnail) ++lastPaint_.withThumbnail;
        if (content.damaged) ++lastPaint_.damaged;
        if (content.unreadable) ++lastPaint_.unreadable;
    }
    // Where the keyboard is: the grid takes the arrows and the marking keys.
    if (Theme::showsKeyboardFocus(*this)) Theme::drawFocusRing(painter, viewport()->rect(), 0, palette());
    if (scaled_.size() > scaledKept) {
        // Keep the most recently drawn; those not drawn for a while go first.
        std::vector<std::uint64_t> frames;
        frames.reserve(scaled_.size());
        for (const auto& [index, entry] : scaled_) frames.push_back(entry.frame);
        std::nth_element(frames.begin(), frames.end() - scaledKept / 2, frames.end());
        const std::uint64_t cutoff = *(frames.end() - scaledKept / 2);
        std::erase_if(scaled_, [&](const auto& entry) { return entry.second.frame < cutoff; });
    }
}

void GridView::keyPressEvent(QKeyEvent* event) {
    if (!controller_) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // A key that reaches the grid while a text field of the window holds the keyboard (passed on by
    // a field inside it, or sent from elsewhere) is typed text, never a mark.
    if (onCullKey && !KeyboardFocus::typingBesides(this) && onCullKey(*event)) {
        event->accept();
        return;
    }
    const std::int64_t rows = rowsPerPage();
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat()) controller_->enter();
        break;
    case Qt::Key_Space:
        if (!event->isAutoRepeat()) controller_->open();
        break;
    case Qt::Key_Escape:
        if (controller_->onEscape) controller_->onEscape();
        break;
    case Qt::Key_Left: controller_->move(GridMove::left(), shift); break;
    case Qt::Key_Right: controller_->move(GridMove::right(), shift); break;
    case Qt::Key_Up: controller_->move(GridMove::up(), shift); break;
    case Qt::Key_Down: controller_->move(GridMove::down(), shift); break;
    case Qt::Key_Home: controller_->move(GridMove::home(), shift); break;
    case Qt::Key_End: controller_->move(GridMove::end(), shift); break;
    case Qt::Key_PageUp: controller_->move(GridMove::pageUp(rows), shift); break;
    case Qt::Key_PageDown: controller_->move(GridMove::pageDown(rows), shift); break;
    default:
        if (event->matches(QKeySequence::SelectAll)) {
            controller_->selectAll();
            break;
        }
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

int GridView::clickCount(QMouseEvent* event, int cell) {
    const std::uint64_t time = event->timestamp();
    const auto interval = static_cast<std::uint64_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const QPointF at = event->position();
    const bool again = lastClick_.count > 0 && cell == lastClick_.cell && time >= lastClick_.time && time - lastClick_.time <= interval &&
                       (at - lastClick_.at).manhattanLength() <= QGuiApplication::styleHints()->mouseDoubleClickDistance();
    lastClick_ = {time, at, cell, again ? lastClick_.count + 1 : 1};
    return lastClick_.count;
}

void GridView::mousePressEvent(QMouseEvent* event) { handlePress(event); }

// The toolkit reports the second press of a double click as a double-click event instead of a press.
void GridView::mouseDoubleClickEvent(QMouseEvent* event) { handlePress(event); }

void GridView::handlePress(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPointF point = toContent(event->position());
    const int cell = controller_ ? static_cast<int>(layout().cellAt(point)) : -1;
    if (!controller_ || cell < 0) {
        pressPoint_.reset();
        lastClick_ = {};
        return;
    }
    // A click is the user's choice of what is selected, also when it leaves the selection as it was.
    if (controller_->onPress) controller_->onPress();
    const int count = clickCount(event, cell);
    const auto modifiers = event->modifiers();
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    pressPoint_ = control || shift ? std::nullopt : std::optional<QPointF>(point);
    controller_->setPendingSingle(std::nullopt);
    if (control) {
        controller_->toggleSelection(cell);
    } else if (shift) {
        controller_->extendSelection(cell);
    } else if (count == 1) {
        // A press on one photo of a multi-selection keeps the selection so it can be dragged whole;
        // the release narrows it to that photo.
        if (controller_->isSelected(cell) && controller_->selectedIndexes().size() > 1)
            controller_->setPendingSingle(cell);
        else
            controller_->select(cell);
    } else {
        controller_->select(cell);
        if (count == 2) controller_->enter();
    }
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    if (!controller_ || !pressPoint_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPointF press = *pressPoint_;
    const QPointF delta = toContent(event->position()) - press;
    if (std::hypot(delta.x(), delta.y()) <= dragDistance) return;
    pressPoint_.reset();
    startDrag(press);
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && pressPoint_ && controller_) {
        if (const auto single = controller_->pendingSingle()) {
            controller_->setPendingSingle(std::nullopt);
            controller_->select(*single);
        }
    }
    pressPoint_.reset();
}

void GridView::startDrag(QPointF press) {
    const std::vector<std::string> urls = controller_->draggedURLs();
    if (urls.empty()) return;
    const double side = std::min(dragImageSide, controller_->thumbnailSide());
    const auto items = PhotoDrag::photoDraggingItems(urls, *controller_, press, side);
    if (onDragItems) {
        onDragItems(items, press);
        return;
    }
    // The frames are in content coordinates; the drag image is drawn around the press point.
    PhotoDrag::start(this, items, press);
}

void GridView::contextMenuEvent(QContextMenuEvent* event) {
    if (!controller_) return;
    std::int64_t cell = -1;
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard && controller_->contains(controller_->selected())) {
        // The menu key: the menu of the current photo, shown at its cell.
        cell = controller_->selected();
        at = viewport()->mapToGlobal(cellRectInViewport(cell).center().toPoint());
    } else {
        cell = layout().cellAt(toContent(event->pos()));
    }
    if (cell < 0) return;
    if (controller_->onPress) controller_->onPress();
    if (!controller_->isSelected(static_cast<int>(cell))) controller_->select(static_cast<int>(cell));
    if (!controller_->contextMenu) return;
    if (std::unique_ptr<QMenu> menu = controller_->contextMenu()) menu->exec(at);
}

}  // namespace corvane
