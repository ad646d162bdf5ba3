// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace corvane {

// The inspector panel's text look, shared by its sections: light greys on the panel's dark grey and
// fonts scaled from the widget's own.
namespace InspectorStyle {

// Text below the main line (labels, the summary) and hints.
QColor secondary();
QColor tertiary();
// The colour of a widget's text and of its button text.
void setTextColor(QWidget* widget, const QColor& colour);
// `base` scaled by `factor`, never under 7 points.
QFont scaled(const QFont& base, double factor, bool bold = false);
// Digits of equal width (Qt 6.4 sets no font features): the system's fixed-width font at that size.
QFont monospacedDigits(const QFont& font);

}  // namespace InspectorStyle

}  // namespace corvane
