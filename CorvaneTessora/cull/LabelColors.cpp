// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/cull/LabelColors.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>

namespace corvane {

// Each label has a light-window and a dark-window shade. A value outside the enum falls through to
// an invalid QColor.
QColor labelScreenColor(LabelColor color, bool dark) {
    switch (color) {
        case LabelColor::red: return dark ? QColor(255, 69, 58) : QColor(255, 59, 48);
        case LabelColor::yellow: return dark ? QColor(255, 214, 10) : QColor(255, 204, 0);
        case LabelColor::green: return dark ? QColor(48, 209, 88) : QColor(52, 199, 89);
        case LabelColor::blue: return dark ? QColor(10, 132, 255) : QColor(0, 122, 255);
        case LabelColor::purple: return dark ? QColor(191, 90, 242) : QColor(175, 82, 222);
    }
    return {};
}

// Lightness runs from 0 to 255. A window colour of (30,30,30) has lightness 30 and counts as dark;
// (236,236,236) counts as light.
bool isDark(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

// Reads the application palette on every call, so the result follows palette changes.
QColor labelScreenColor(LabelColor color) { return labelScreenColor(color, isDark(QGuiApplication::palette())); }

// Returns an empty string for a value outside the enum.
QString labelColorName(LabelColor color) {
    switch (color) {
        case LabelColor::red: return QCoreApplication::translate("corvane::LabelColors", "Red");
        case LabelColor::yellow: return QCoreApplication::translate("corvane::LabelColors", "Yellow");
        case LabelColor::green: return QCoreApplication::translate("corvane::LabelColors", "Green");
        case LabelColor::blue: return QCoreApplication::translate("corvane::LabelColors", "Blue");
        case LabelColor::purple: return QCoreApplication::translate("corvane::LabelColors", "Purple");
    }
    return {};
}

}  // namespace corvane
