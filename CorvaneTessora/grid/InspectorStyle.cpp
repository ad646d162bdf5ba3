// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/InspectorStyle.h"

#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace corvane::InspectorStyle {

// White at alpha 150 of 255 for secondary text and 90 for tertiary, so both blend with the panel's
// colour underneath.
QColor secondary() { return QColor(255, 255, 255, 150); }
QColor tertiary() { return QColor(255, 255, 255, 90); }

void setTextColor(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QFont scaled(const QFont& base, double factor, bool bold) {
    QFont font = base;
    // A font sized in pixels reports a point size of -1 and keeps its size. Otherwise, 9 points
    // scaled by 0.7 gives 7 rather than 6.3.
    if (font.pointSizeF() > 0) font.setPointSizeF(std::max(7.0, font.pointSizeF() * factor));
    font.setBold(bold);
    return font;
}

QFont monospacedDigits(const QFont& font) {
    // Only the size is taken from `font`; the family, weight and other settings come from the
    // system's fixed font.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (font.pointSizeF() > 0) fixed.setPointSizeF(font.pointSizeF());
    return fixed;
}

}  // namespace corvane::InspectorStyle
