// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/grid/StackBadge.h"
#include "CullCore/Marks.h"

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QSizeF>
#include <QStaticText>
#include <QString>

#include <array>
#include <optional>

class QPainter;

namespace corvane {

// One cell of the thumbnail grid, drawn by the grid view: the photo fitted into its frame (grey
// until the thumbnail arrives), the marks on a line under it, the file name at the bottom, a red
// cross and dimming over a rejected photo, a border when selected and, for a photo in a stack, the
// stack's tag on the photo and two cards peeking out behind a closed stack. A photo whose file is
// damaged gets a tag on its stand-in thumbnail; one that can't be read says so in its frame. The cell has no state:
// every paint draws what it is given.
namespace ThumbnailCell {

// What one cell shows.
struct Content {
    QStaticText name;                    // the file name, made by `nameText`
    QPixmap photo;                       // the thumbnail, already scaled to `imageRect` (null: none yet)
    QImage roughPhoto;                   // else the thumbnail at its own size, scaled without a filter
    std::optional<QSizeF> imageSize;     // the thumbnail's size in pixels; none without one
    Marks marks;
    std::optional<StackBadge> stack;
    bool selected = false;
    bool damaged = false;     // the thumbnail stands in for a damaged file: tagged as such
    bool unreadable = false;  // no thumbnail can be made: the frame says the photo can't be read
    bool gone = false;        // with `unreadable`: because its file is no longer in its folder, which the frame says
};

// The parts of a cell `size` (side × side + 32) in its own coordinates, y down.
QRectF photoFrame(QSizeF size);
QRectF marksRect(QSizeF size);
QRectF nameRect(QSizeF size);
QRectF crossRect(QSizeF size);
// The drawn image inside the photo frame: an image of `imageSize` pixels fitted to it and centred;
// the whole frame without an image; none for an image with a zero side.
std::optional<QRectF> imageRect(QRectF frame, std::optional<QSizeF> imageSize);
// Card k (1 or 2) behind a closed stack: the image moved 3k points right and up.
QRectF cardRect(QRectF image, int k);
// The stack tag: 4 points below the image's top, 14 high, as wide as its text plus 10 but never
// wider than the photo frame less 8; 4 points in from the image's left, moved left as far as the
// frame's own inset when the image is too narrow for it.
QRectF tagRect(QRectF frame, QRectF image, double textWidth);
// What the tag says in a cell with this photo frame: the badge's label when it fits, else its
// compact label, cut at the end only when even that does not fit.
QString tagText(const StackBadge& badge, QRectF frame, const QFont& font);

// The damaged tag: inset 4 points from the image's bottom left, 14 high, as wide as its text plus
// 10 but never wider than the image less 8.
QRectF damagedTagRect(QRectF image, double textWidth);

// The fonts and colours cells are drawn with, made once.
struct Style {
    Style();
    QFont nameFont;   // monospaced, 10 points
    QFont crossFont;  // 34 points
    QFont tagFont;    // semibold, 10 points
    QFont noticeFont; // 11 points, for the can't-be-read text
};
const Style& style();

// The file name as a cell `cellWidth` wide shows it: cut in the middle to fit, laid out once.
QStaticText nameText(const QString& fileName, double cellWidth);
// Text laid out once and kept for every later paint (marks, the cross): the few texts cells repeat.
const QStaticText& sharedText(const QString& text, const QFont& font);
// Draws laid-out text centred in `box`.
void drawCentered(QPainter& painter, const QRectF& box, const QStaticText& text);

// Draws the cell with its top left at `origin`.
void paint(QPainter& painter, QPointF origin, QSizeF size, const Content& content);

}  // namespace ThumbnailCell
}  // namespace corvane
