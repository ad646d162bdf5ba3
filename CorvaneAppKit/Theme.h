// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// The kit's look: colours that follow the light or dark appearance of the palette they are resolved
// against, and the hover effects shared by both applications.
namespace corvane::Theme {

// Dark when the window background is darker than the text drawn on it.
bool isDark(const QPalette& palette);

// The graphite accent: 58, 58, 60 in the light appearance, 232, 231, 226 in the dark one.
QColor ink(const QPalette& palette);
// The warning and crash red.
QColor red(const QPalette& palette);
// Secondary text: the palette's text colour, softened.
QColor secondaryText(const QPalette& palette);

// While the pointer is over the enabled widget, lifts it with a soft shadow in `ink` that eases in
// and out, and shows the link pointer. The effect lives as long as the widget.
void hoverLift(QWidget* widget);
// The pointing-hand pointer while over the widget.
void linkPointer(QWidget* widget);

}  // namespace corvane::Theme
