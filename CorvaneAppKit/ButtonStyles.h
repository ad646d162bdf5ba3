// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QPalette>

class QAbstractButton;
class QWidget;

// The kit's button styles, shared by both applications: a link, a filled graphite button, and a
// card. Each is applied to a button and draws it from then on; its look is a function of the
// button's state (hovered, pressed, enabled, showing the keyboard) and the palette, told by `look`
// so it can be checked without a display. Hover changes ease in over a short animation. Main
// thread only.
namespace corvane {

struct ButtonState {
    bool hovered = false;
    bool pressed = false;
    bool enabled = true;
    bool focused = false;  // has the keyboard and shows it (`Theme::showsKeyboardFocus`)
    bool operator==(const ButtonState&) const = default;
};

// Plain text with an underline that darkens while hovered, dimmed while pressed; the link pointer.
// With the keyboard, the focus ring around it.
class ZaredoraLinkButtonStyle {
public:
    struct Look {
        QColor text;
        QColor underline;
        double opacity = 1;
        QColor ring;  // transparent without the keyboard
    };
    static Look look(ButtonState state, const QPalette& palette);
    static void apply(QAbstractButton* button);
};

// A graphite capsule (`Theme::ink`) with medium-weight text in `Theme::onInk`, 14 points of side
// padding and 6 above and below; a faint capsule with secondary text while disabled; the focus
// ring along its edge with the keyboard.
class ZaredoraProminentButtonStyle {
public:
    struct Look {
        QColor text;
        QColor fill;
        double opacity = 1;
        QColor ring;  // transparent without the keyboard
    };
    static constexpr int horizontalPadding = 14;
    static constexpr int verticalPadding = 6;
    static Look look(ButtonState state, const QPalette& palette);
    static void apply(QAbstractButton* button);
};

// A rounded card that lifts a little while hovered and sinks while pressed, outlined in `Theme::ink`
// while hovered and by the focus ring with the keyboard. The button's own children (its label
// lines) are drawn over it.
class CardButtonStyle {
public:
    struct Look {
        QColor background;
        QColor border;
        double borderWidth = 1;
        double scale = 1;
        QColor shadow;  // transparent when there is none
        double shadowRadius = 0;
        double shadowY = 0;
    };
    static Look look(ButtonState state, const QPalette& palette);
    static void apply(QAbstractButton* button, double cornerRadius);
};

namespace Theme {
// A faint rounded highlight behind the widget while the pointer is over it and `isEnabled` holds;
// the link pointer in every case.
void hoverHighlight(QWidget* widget, double cornerRadius, bool isEnabled);
// The highlight's colour for a state: the text colour at 8 %, or transparent.
QColor highlightColor(bool hovered, bool isEnabled, const QPalette& palette);
}  // namespace Theme

}  // namespace corvane
