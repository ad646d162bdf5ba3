// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/ReportIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace corvane::ReportIcons {
namespace {

// Returns a transparent square of `side` logical pixels backed by side×ratio physical pixels; side
// 16 at ratio 2 gives 32×32.
QPixmap canvas(int side, qreal pixelRatio) {
    QPixmap pixmap(QSize(side, side) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// An exclamation mark cut out of a shape: a rounded bar and a dot, centred on `centreX`.
void exclamation(QPainter& painter, qreal centreX, qreal top, qreal height, qreal width) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The bar takes the top 62% of the mark's height, and its corner radius of half its width
    // rounds both ends. The dot's diameter is 1.2 times the width, and its bottom meets
    // top+height.
    const qreal bar = height * 0.62;
    painter.drawRoundedRect(QRectF(centreX - width / 2, top, width, bar), width / 2, width / 2);
    painter.drawEllipse(QRectF(centreX - width * 0.6, top + height - width * 1.2, width * 1.2, width * 1.2));
}

// A shape filled and outlined in one colour, with rounded corners, and a white exclamation mark.
void signShape(QPainter& painter, const QPainterPath& shape, const QColor& fill, qreal side, qreal markTop,
               qreal markHeight, qreal markWidth) {
    // The outline, in the fill's own colour and 8% of the side wide, has round joins. These round
    // the shape's corners and grow it outward by 4% of the side.
    painter.setPen(QPen(fill, side * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPath(shape);
    exclamation(painter, side / 2.0, markTop, markHeight, markWidth);
}

}  // namespace

QPixmap stopOctagon(int side, const QColor& fill, qreal pixelRatio) {
    QPixmap pixmap = canvas(side, pixelRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPolygonF octagon;
    const QPointF centre(side / 2.0, side / 2.0);
    const qreal radius = side / 2.0 - 0.5;
    for (int i = 0; i < 8; ++i) {
        // The vertices start at π/8 and step by π/4, so the octagon's flat edges face up, down,
        // left and right. The radius is half the side less half a pixel.
        const qreal angle = std::numbers::pi / 8 + i * std::numbers::pi / 4;
        octagon << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(octagon);
    path.closeSubpath();
    signShape(painter, path, fill, side, side * 0.22, side * 0.56, side * 0.12);
    return pixmap;
}

QPixmap ladybug(int side, const QColor& ink, qreal pixelRatio) {
    QPixmap pixmap = canvas(side, pixelRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Every coordinate is a fraction of the side, so the drawing scales to any size. The legs come
    // in three pairs, at 48%, 62% and 76% of the height.
    const qreal s = side;
    // Legs and feelers first, under the body.
    painter.setPen(QPen(ink, s * 0.06, Qt::SolidLine, Qt::RoundCap));
    for (const qreal y : {0.48, 0.62, 0.76}) {
        painter.drawLine(QPointF(s * 0.22, s * y), QPointF(s * 0.08, s * (y + 0.04)));
        painter.drawLine(QPointF(s * 0.78, s * y), QPointF(s * 0.92, s * (y + 0.04)));
    }
    painter.drawLine(QPointF(s * 0.42, s * 0.2), QPointF(s * 0.34, s * 0.06));
    painter.drawLine(QPointF(s * 0.58, s * 0.2), QPointF(s * 0.66, s * 0.06));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(QRectF(s * 0.36, s * 0.14, s * 0.28, s * 0.2));  // head
    painter.drawEllipse(QRectF(s * 0.2, s * 0.28, s * 0.6, s * 0.66));   // shell
    // The split between the wings and the spots, cut out of the shell.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(QPen(Qt::transparent, s * 0.05));
    painter.drawLine(QPointF(s * 0.5, s * 0.3), QPointF(s * 0.5, s * 0.93));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::transparent);
    for (const QPointF spot : {QPointF(0.36, 0.5), QPointF(0.64, 0.5), QPointF(0.34, 0.72), QPointF(0.66, 0.72)})
        painter.drawEllipse(QPointF(s * spot.x(), s * spot.y()), s * 0.06, s * 0.06);
    return pixmap;
}

QPixmap warningTriangle(int side, const QColor& fill, qreal pixelRatio) {
    QPixmap pixmap = canvas(side, pixelRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = side;
    QPainterPath path;
    // The apex is at the top centre and the base at 90% of the height. The mark runs from 34% to
    // 82% of the side, in the triangle's wider lower part.
    path.moveTo(s * 0.5, s * 0.08);
    path.lineTo(s * 0.96, s * 0.9);
    path.lineTo(s * 0.04, s * 0.9);
    path.closeSubpath();
    signShape(painter, path, fill, s, s * 0.34, s * 0.48, s * 0.11);
    return pixmap;
}

}  // namespace corvane::ReportIcons
