// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/PhotoDrag.h"

#include "CorvaneTessora/grid/GridController.h"
#include "CorvaneTessora/grid/ThumbnailImage.h"
#include "MediaPreview/ThumbnailLoader.h"
#include "sidecars/Sidecar.h"

#include <QDrag>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace corvane::PhotoDrag {

namespace {

// The file manager's icon of the file, else of a plain file, else a grey sheet: a dragged photo
// always shows something.
QImage fileIcon(const std::string& path, double side) {
    // Created once on first call and reused by every later call.
    static const QFileIconProvider provider;
    // The icon is at least 16 pixels square, so a side of 10 still asks for 16.
    const int extent = std::max(16, static_cast<int>(side));
    QImage image = provider.icon(QFileInfo(QString::fromStdString(path))).pixmap(extent, extent).toImage();
    if (image.isNull()) image = provider.icon(QFileIconProvider::File).pixmap(extent, extent).toImage();
    if (image.isNull()) {
        // A 3:4 sheet; an extent of 16 gives 12 × 16.
        image = QImage(extent * 3 / 4, extent, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(200, 200, 200));
    }
    return image;
}

}  // namespace

// Grid files are indexed by path so each photo's position, which keys the thumbnail cache, is
// found in constant time. A photo that is not in the grid gets its file icon only.
std::vector<Item> photoDraggingItems(const std::vector<std::string>& photos, const GridController& grid, QPointF press, double side) {
    // A sidecar found here is pushed right after its photo, reusing that photo's frame and with a
    // null image.
    const auto sidecars = Sidecar::findAll(photos);
    std::unordered_map<std::string, std::int64_t> positions;
    positions.reserve(grid.files().size());
    for (std::size_t i = 0; i < grid.files().size(); ++i) positions.emplace(grid.files()[i], static_cast<std::int64_t>(i));

    // The frame is centred horizontally on the press point, with its top side/2 above the press.
    // Because it is only 2/3 · side tall, it reaches just side/6 below the press. For side 120 and
    // a press at (200, 100), the frame is (140, 40, 120, 80).
    const QRectF base(press.x() - side / 2, press.y() - side / 2, side, side * 2 / 3);
    std::vector<Item> items;
    for (std::size_t n = 0; n < photos.size(); ++n) {
        const std::string& photo = photos[n];
        // The offset is 0, 6, 12, 18 points for the first four photos, then 24 for every later
        // photo, so from the fifth photo on all frames coincide.
        const double offset = static_cast<double>(std::min<std::size_t>(n, 4)) * 6;
        Item item{photo, base.translated(offset, -offset), {}};
        if (const auto found = positions.find(photo); found != positions.end()) {
            // A wanted side of one pixel takes the largest thumbnail held, whatever its size.
            if (const auto thumbnail = grid.loader()->cachedThumbnail(found->second, 1)) item.image = toQImage(thumbnail->image);
        }
        if (item.image.isNull()) item.image = fileIcon(photo, side);
        items.push_back(item);
        if (const auto sidecar = sidecars.find(photo); sidecar != sidecars.end()) items.push_back({sidecar->second, item.frame, {}});
    }
    return items;
}

// Sidecar items are included, so the drop receives every photo followed by its sidecar, in item
// order.
std::unique_ptr<QMimeData> mimeData(const std::vector<Item>& items) {
    QList<QUrl> urls;
    for (const Item& item : items) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(item.url)));
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

// The bounds cover only items with an image, so sidecars never widen them. With no image at all,
// the result is a null pixmap and a zero hot spot.
QPixmap dragPixmap(const std::vector<Item>& items, QPointF press, QPoint* hotSpot, double pixelRatio) {
    QRectF bounds;
    for (const Item& item : items)
        if (!item.image.isNull()) bounds = bounds.isNull() ? item.frame : bounds.united(item.frame);
    if (bounds.isNull()) {
        if (hotSpot) *hotSpot = {};
        return {};
    }
    // The size is rounded up to whole device pixels: bounds of 144 × 80 points at a ratio of 2
    // give 288 × 160.
    const QSize pixels(static_cast<int>(std::ceil(bounds.width() * pixelRatio)), static_cast<int>(std::ceil(bounds.height() * pixelRatio)));
    QPixmap pixmap(pixels);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setOpacity(0.85);
        // The first photo on top: the later ones are drawn first, behind it.
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            if (item->image.isNull()) continue;
            const QRectF frame = item->frame.translated(-bounds.topLeft());
            // Each image is fitted into its frame, keeping its aspect ratio, and centred there.
            const QSizeF size = QSizeF(item->image.size()).scaled(frame.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(frame.center() - QPointF(size.width() / 2, size.height() / 2), size), item->image);
        }
    }
    // The hot spot is the press point relative to the bounds' top left, in points, so the cursor
    // keeps its place on the image.
    if (hotSpot) *hotSpot = (press - bounds.topLeft()).toPoint();
    return pixmap;
}

void start(QWidget* source, const std::vector<Item>& items, QPointF press) {
    // The drag is parented to source; exec below blocks until the drop or cancel.
    auto* drag = new QDrag(source);
    drag->setMimeData(mimeData(items).release());
    QPoint hotSpot;
    const QPixmap pixmap = dragPixmap(items, press, &hotSpot, source->devicePixelRatioF());
    // Without a pixmap, Qt's default drag cursor is used.
    if (!pixmap.isNull()) {
        drag->setPixmap(pixmap);
        drag->setHotSpot(hotSpot);
    }
    // Copy is the only operation offered, so no destination and no modifier key can make it a move.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

}  // namespace corvane::PhotoDrag
