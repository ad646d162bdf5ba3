// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <string>
#include <vector>

class QMimeData;
class QPixmap;
class QWidget;

namespace corvane {

class GridController;

// Photos dragged out of the grid carry their files and, for RAW photos with an XMP sidecar, the
// sidecar too, so the marks written into it travel with the photo. The drag is always a copy:
// the photos stay where they are, whatever the destination and whatever keys are held.
namespace PhotoDrag {

// One dragged file: a photo with its image, or a sidecar (no image) in its photo's frame.
struct Item {
    std::string url;
    QRectF frame;   // in the grid's content coordinates, points
    QImage image;   // the photo's cached thumbnail or its file icon; null for a sidecar
    bool operator==(const Item&) const = default;
};

// The items of a drag of `photos`: each photo in turn with a frame `side` wide and two thirds of it
// high around the press point, shifted 6 points right and up per photo up to the fifth, and right
// after it its sidecar when it has one. The image is the largest thumbnail the grid holds for the
// photo, else the file's icon; nothing is decoded.
std::vector<Item> photoDraggingItems(const std::vector<std::string>& photos, const GridController& grid, QPointF press, double side);

// The file URLs of the items, in order.
std::unique_ptr<QMimeData> mimeData(const std::vector<Item>& items);
// The drag image: the photos' images fanned out as their frames lie, with `hotSpot` the press point.
QPixmap dragPixmap(const std::vector<Item>& items, QPointF press, QPoint* hotSpot, double pixelRatio);
// Runs the drag from `source` as a copy; returns when it ends.
void start(QWidget* source, const std::vector<Item>& items, QPointF press);

}  // namespace PhotoDrag
}  // namespace corvane
