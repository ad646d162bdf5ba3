// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/cull/CullTargets.h"
#include "CorvaneTessora/grid/GridLayout.h"
#include "CorvaneTessora/grid/PhotoDrag.h"
#include "CorvaneTessora/grid/ThumbnailScaler.h"

#include <QAbstractScrollArea>
#include <QPixmap>
#include <QPointer>
#include <QStaticText>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QKeyEvent;

namespace corvane {

class GridController;

// The grid on screen: one scrolling widget that lays out and paints every cell itself, so that tens
// of thousands of photos scroll as smoothly as a few (no widget or item object per photo; a paint
// touches only the cells in view). It shows the controller's list and selection, asks for the
// thumbnails of what is in view whenever it scrolls or lays out, and turns keys, clicks and drags
// into controller operations. It keeps no selection of its own. Made by the controller.
class GridView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit GridView(GridController& controller);
    ~GridView() override;

    // The cells' geometry for the current width, thumbnail side and list.
    GridLayout layout() const;
    std::int64_t columns() const { return layout().columns(); }
    // Rows one Page Up or Page Down moves, from the visible height.
    std::int64_t rowsPerPage() const;
    // The cells in view, in part or whole.
    GridLayout::Range visibleRange() const;
    // Pixels per point of the window (2 while the view is in no window).
    double backingScale() const;
    // The thumbnail side the screen needs, in pixels.
    int thumbnailPixelSide() const;

    // Asks the controller for the thumbnails of the cells in view.
    void requestVisibleThumbnails();
    // Redraws the cells in view from the cache, then asks for their thumbnails again.
    void reloadVisibleThumbnails();
    // Draws the controller's selection and scrolls the current cell into view (to the nearer of
    // the top and bottom edges).
    void syncSelection();
    // A new list: lays the content out again and forgets the drawn thumbnails.
    void reloadData();
    // The thumbnail side changed: lays the content out again.
    void applyThumbnailSide();
    // Redraws one cell when it is in view.
    void updateCell(std::int64_t index);
    // Where a cell lies in the viewport's coordinates.
    QRectF cellRectInViewport(std::int64_t index) const;

    // Offered every key press before the grid's own keys; true when it handled the key. Installed by
    // the rating controller.
    CullKeyHook onCullKey;
    // Takes over the drag of photos out of the grid (tests); unset, the system's drag starts.
    std::function<void(const std::vector<PhotoDrag::Item>&, QPointF press)> onDragItems;

    // What the last paint drew: the cells, and how many of them with their thumbnail.
    struct PaintStats {
        std::int64_t cells = 0;
        std::int64_t withThumbnail = 0;
        std::int64_t damaged = 0;     // thumbnails tagged as a damaged file's stand-in
        std::int64_t unreadable = 0;  // frames that say the photo can't be read
    };
    PaintStats lastPaint() const { return lastPaint_; }
    // How many paints the view has had.
    std::uint64_t paintCount() const { return frame_; }

    // The drag threshold: a drag starts once the mouse is more than this far from the press.
    static constexpr double dragDistance = 4;
    // The largest side of the drag image.
    static constexpr double dragImageSide = 160;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void handlePress(QMouseEvent* event);
    int clickCount(QMouseEvent* event, int cell);
    void startDrag(QPointF press);
    void updateScrollBars();
    QPointF toContent(QPointF viewportPoint) const;
    struct Drawn {
        QPixmap pixmap;  // scaled to the cell
        QImage rough;    // the thumbnail itself, while the scaled one is being made
        QSizeF imageSize;
        bool damaged = false;  // a damaged file's stand-in
    };
    Drawn thumbnailFor(std::int64_t index);
    const QStaticText& nameOf(std::int64_t index);
    void smoothScaled(std::int64_t index, std::uint64_t ticket, QImage image);

    QPointer<GridController> controller_;  // the owner; a guard, since the window may outlive it

    std::optional<QPointF> pressPoint_;  // content coordinates of a plain press on a cell
    struct Click {
        std::uint64_t time = 0;
        QPointF at;
        int cell = -1;
        int count = 0;
    };
    Click lastClick_;

    // The thumbnails as drawn, scaled once to their cell, by list index; dropped with the list, the
    // side or the pixel ratio, and trimmed to the cells recently drawn.
    struct Scaled {
        std::string url;
        int sourceSide = 0;
        // The thumbnail it was scaled from, held so that its pixels are told from those of a newer
        // thumbnail of the same size (a file read again).
        platform::Image source;
        QSize pixels;
        QPixmap pixmap;            // null until the smooth scale is back
        std::uint64_t frame = 0;   // the paint that last drew it
        std::uint64_t ticket = 0;  // the smooth scale on its way; 0 when none
    };
    std::unordered_map<std::int64_t, Scaled> scaled_;
    std::uint64_t frame_ = 0;
    std::vector<std::optional<QStaticText>> names_;  // file names by index, laid out when first drawn
    PaintStats lastPaint_;
    ThumbnailScaler scaler_;  // last: its results stop before the fields above go
};

}  // namespace corvane
