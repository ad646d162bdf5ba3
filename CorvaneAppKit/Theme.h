// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRectF>
#include <QString>

class QPainter;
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

// Where the keyboard is. A control that has it shows a ring in the palette's link colour, the
// accent of the application's palette, clear of the default button's outline and of every
// surface; the controls the style draws itself show their own focus marks.
QColor focusRing(const QPalette& palette);
constexpr double focusRingWidth = 2;
// Whether `widget` shows the ring now: it has the keyboard, and keys (Tab, a shortcut) have moved
// the keyboard in its window, the rule the style's own focus marks follow; so a window only ever
// used with the pointer shows none.
bool showsKeyboardFocus(const QWidget& widget);
// The ring, `focusRingWidth` wide, lying just inside `bounds`, its corners rounded by `radius`.
void drawFocusRing(QPainter& painter, const QRectF& bounds, double radius, const QPalette& palette);
// The same ring for a control drawn by a style sheet without a border: the rule for `selector`
// while it has the keyboard, its padding (`vertical`, `horizontal`: its own without the ring) made
// smaller by the ring's width, so its label keeps its place.
QString focusRingRule(const QString& selector, int vertical, int horizontal);

}  // namespace corvane::Theme
