// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QPixmap>

// The report window's symbols, drawn rather than loaded so they follow the palette's colours.
namespace corvane::ReportIcons {

QPixmap stopOctagon(int side, const QColor& fill, qreal pixelRatio);  // the crash variant's sign
QPixmap ladybug(int side, const QColor& ink, qreal pixelRatio);       // the normal variant's sign
QPixmap warningTriangle(int side, const QColor& fill, qreal pixelRatio);

}  // namespace corvane::ReportIcons
