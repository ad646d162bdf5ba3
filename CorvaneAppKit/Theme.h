// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QFont>
#include <QFont>
#include <QPalette>

class QWidget;

// The kit's look: colours that follow the light or dark appearance of the palette they are resolved
// against, and the hover effects shared by both applications.
namespace corvane::Theme {

// Qt 6.4 tells no colour scheme, so the appearance is read from the palette itself: dark when the
// window colour is darker than mid grey. Every colour below is resolved against the palette it is
// drawn with, so a widget that paints with its own palette() follows a change of the system's
// appearance at its next paint, without being rebuilt.
bool isDark(const QPalette& palette);
// The graphite accent: 58, 58, 60 in the light appearance, 232, 231, 226 in the dark one.
QColor ink(const QPalette& palette);
// Text drawn on `ink`: white, or 28, 28, 27 in the dark appearance.
QColor onInk(const QPalette& palette);
// The strongest text: 31, 31, 30, or 244, 243, 238.
QColor inkStrong(const QPalette& palette);
// Quiet filled shapes: 230, 230, 227, or 67, 67, 63.
QColor fill(const QPalette& palette);
// The primary text colour at 9 % opacity.
QColor wash(const QPalette& palette);
// Primary text.
QColor text(const QPalette& palette);
// Secondary text: the palette's text colour, softened.
QColor secondaryText(const QPalette& palette);
// Tertiary text, softer still.
QColor tertiaryText(const QPalette& palette);
// Control backgrounds.
QColor surface(const QPalette& palette);
// Hairlines between areas.
QColor separator(const QPalette& palette);
// The warning and crash red, its text form (darker in light, lighter in dark) and its fill.
QColor red(const QPalette& palette);
QColor redText(const QPalette& palette);
QColor redFill(const QPalette& palette);
// The BETA capsule's orange and its text form.
QColor orange(const QPalette& palette);
QColor orangeText(const QPalette& palette);
// `color` at the given opacity.
QColor withAlpha(QColor color, double alpha);
// The system's fixed-width font at body and callout size; made once.
const QFont& monospacedBody();
const QFont& monospacedCallout();
// While the pointer is over the enabled widget, lifts it with a soft shadow in `ink` that eases in
// and out, and shows the link pointer. The effect lives as long as the widget.
void hoverLift(QWidget* widget);
// The pointing-hand pointer while over the widget.
void linkPointer(QWidget* widget);

}  // namespace corvane::Theme
