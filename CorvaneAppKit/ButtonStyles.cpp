// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/ButtonStyles.h"

#include "CorvaneAppKit/Theme.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <functional>

namespace corvane {

namespace {

// Blends two colours channel by channel in RGB, alpha included, after converting both so colours
// given in other specs mix in the same space: t = 0 gives `a`, t = 1 gives `b`, and t = 0.25 from
// opaque black (0,0,0,1) to transparent white (1,1,1,0) gives (0.25,0.25,0.25,0.75).
QColor mix(const QColor& a, const QColor& b, double t) {
    const QColor x = a.toRgb(), y = b.toRgb();
    return QColor::fromRgbF(float(x.redF() + (y.redF() - x.redF()) * t), float(x.greenF() + (y.greenF() - x.greenF()) * t),
                            float(x.blueF() + (y.blueF() - x.blueF()) * t),
                            float(x.alphaF() + (y.alphaF() - x.alphaF()) * t));
}

// Follows the pointer and the mouse button over a widget and paints it in place of its own
// painting; `hover` eases between 0 and 1 so that looks can blend from one state to the other.
class StylePainter : public QObject {
public:
    using Paint = std::function<void(QWidget*, QPainter&, ButtonState, double hover)>;

    // Parented to the widget, so it is deleted with it; WA_Hover is set because without it the
    // widget receives no HoverEnter or HoverLeave events.
    StylePainter(QWidget* widget, Paint paint, bool replacesPainting, int durationMs)
        : QObject(widget), widget_(widget), paint_(std::move(paint)), replaces_(replacesPainting) {
        widget->setAttribute(Qt::WA_Hover);
        animation_ = new QVariantAnimation(this);
        animation_->setDuration(durationMs);
        animation_->setEasingCurve(QEasingCurve::OutCubic);
        // Each eased animation step stores the intermediate value and repaints, so the paint
        // callback sees fractions such as 0.37, not only 0 and 1.
        connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            hover_ = value.toDouble();
            widget_->update();
        });
        widget->installEventFilter(this);
    }

    // Enter and HoverEnter can both arrive for one crossing; setHovered ignores the repeat.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Enter:
            case QEvent::HoverEnter: setHovered(true); break;
            case QEvent::Leave:
            case QEvent::HoverLeave: setHovered(false); break;
            // The painter lives only inside this block and is closed before the event goes on.
            // Returning true swallows the event so the widget's own paintEvent never runs;
            // returning false lets the widget paint over what was drawn here, as a background.
            case QEvent::Paint: {
                QPainter painter(widget_);
                painter.setRenderHint(QPainter::Antialiasing);
                paint_(widget_, painter, state(), hover_);
                return replaces_;
            }
            default: break;
        }
        return false;
    }

private:
    // Only a QAbstractButton can report pressed; for any other widget `pressed` is always false.
    ButtonState state() const {
        const auto* button = qobject_cast<const QAbstractButton*>(widget_);
        return {hovered_, button && button->isDown(), widget_->isEnabled(), Theme::showsKeyboardFocus(*widget_)};
    }
    // The animation restarts from the current eased value, so leaving at hover 0.4 eases 0.4 to 0
    // instead of jumping to 1 first.
    void setHovered(bool hovered) {
        if (hovered == hovered_) return;
        hovered_ = hovered;
        animation_->stop();
        animation_->setStartValue(hover_);
        animation_->setEndValue(hovered ? 1.0 : 0.0);
        animation_->start();
        // Repaints at once so the hovered flag shows before the first animation frame.
        widget_->update();
    }

    QWidget* widget_;
    Paint paint_;
    bool replaces_;
    bool hovered_ = false;
    double hover_ = 0;
    QVariantAnimation* animation_ = nullptr;
};

QFont mediumFont(QFont font) {
    font.setWeight(QFont::Medium);
    return font;
}

// Callers test the returned alpha to decide whether to draw a ring: transparent means no keyboard
// focus.
QColor ringFor(ButtonState state, const QPalette& palette) {
    return state.focused ? Theme::focusRing(palette) : QColor(Qt::transparent);
}

}  // namespace

// The text colour is the same in every state; only the underline (full text colour when hovered,
// secondary text at 60 % otherwise) and the pressed opacity of 0.6 change.
ZaredoraLinkButtonStyle::Look ZaredoraLinkButtonStyle::look(ButtonState state, const QPalette& palette) {
    return {Theme::text(palette),
            state.hovered ? Theme::text(palette) : Theme::withAlpha(Theme::secondaryText(palette), 0.6),
            state.pressed ? 0.6 : 1.0, ringFor(state, palette)};
}

void ZaredoraLinkButtonStyle::apply(QAbstractButton* button) {
    new StylePainter(
        button,
        [](QWidget* widget, QPainter& painter, ButtonState state, double hover) {
            const auto* button = static_cast<QAbstractButton*>(widget);
            const QPalette& palette = widget->palette();
            // Both extremes are computed so the underline can be blended by the eased hover value;
            // opacity does not depend on hover, so either look supplies it.
            const Look hovered = look({true, state.pressed, state.enabled, state.focused}, palette);
            const Look resting = look({false, state.pressed, state.enabled, state.focused}, palette);
            // The ring is drawn before the opacity is lowered, so pressing does not dim it.
            if (resting.ring.alpha() > 0) Theme::drawFocusRing(painter, widget->rect(), 5, palette);
            painter.setOpacity(hovered.opacity);
            painter.setFont(widget->font());
            const QFontMetrics metrics(widget->font());
            const int textWidth = metrics.horizontalAdvance(button->text());
            // A row with an icon reads from the left (icon, then text); a bare link is centred.
            const bool hasIcon = !button->icon().isNull();
            const QSize iconSize = hasIcon ? button->iconSize() : QSize();
            // Text plus the icon and a 6-point gap; without an icon it is just the text width.
            // Centring 60 points of text in a 100-wide rect gives x = 49 - 30 = 19, since
            // QRect::center() of 0..99 is 49.
            const int contentWidth = textWidth + (hasIcon ? iconSize.width() + 6 : 0);
            const QRect box = widget->rect();
            int x = hasIcon ? box.left() + 4 : box.center().x() - contentWidth / 2;
            if (hasIcon) {
                button->icon().paint(&painter, QRect(QPoint(x, box.center().y() - iconSize.height() / 2), iconSize));
                x += iconSize.width() + 6;
            }
            painter.setPen(resting.text);
            // Shifts the baseline by half of ascent minus descent to centre the glyphs vertically:
            // ascent 12, descent 3 and centre y 11 give 11 + 4 = 15 with integer division.
            const int baseline = box.center().y() + (metrics.ascent() - metrics.descent()) / 2;
            painter.drawText(QPoint(x, baseline), button->text());
            painter.setPen(QPen(mix(resting.underline, hovered.underline, hover), 1));
            // The underline sits 2.5 below an integer baseline, so the 1-point pen is centred on a
            // half pixel and covers one pixel row.
            painter.drawLine(QPointF(x, baseline + 2.5), QPointF(x + textWidth, baseline + 2.5));
        },
        true, 120);
    Theme::linkPointer(button);
}

// Disabled swaps the ink fill for the text colour at 8 % and the text for secondary text; pressed
// lowers opacity to 0.75. Hover plays no part.
ZaredoraProminentButtonStyle::Look ZaredoraProminentButtonStyle::look(ButtonState state, const QPalette& palette) {
    Look look;
    look.text = state.enabled ? Theme::onInk(palette) : Theme::secondaryText(palette);
    look.fill = state.enabled ? Theme::ink(palette) : Theme::withAlpha(Theme::text(palette), 0.08);
    look.opacity = state.pressed ? 0.75 : 1.0;
    look.ring = ringFor(state, palette);
    return look;
}

void ZaredoraProminentButtonStyle::apply(QAbstractButton* button) {
    // The push button's own size hint already holds its text with about this padding; the height is
    // kept to at least the padding around one line.
    button->setFont(mediumFont(button->font()));
    // One line of text plus 6 above and below: a font height of 17 gives a minimum of 29.
    button->setMinimumHeight(QFontMetrics(button->font()).height() + 2 * verticalPadding);
    new StylePainter(
        button,
        [](QWidget* widget, QPainter& painter, ButtonState state, double) {
            const auto* button = static_cast<QAbstractButton*>(widget);
            const Look look = ZaredoraProminentButtonStyle::look(state, widget->palette());
            painter.setOpacity(look.opacity);
            // Inset by half a pixel so the antialiased edge stays inside the widget; a radius of
            // half the height makes both ends semicircles.
            const QRectF box = QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            painter.setPen(Qt::NoPen);
            painter.setBrush(look.fill);
            painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
            painter.setPen(look.text);
            painter.setFont(widget->font());
            painter.drawText(widget->rect(), Qt::AlignCenter, button->text());
            // Drawn last and still at the look's opacity, so the ring dims with the press.
            if (look.ring.alpha() > 0) Theme::drawFocusRing(painter, widget->rect(), widget->height() / 2.0, widget->palette());
        },
        true, 120);
}

CardButtonStyle::Look CardButtonStyle::look(ButtonState state, const QPalette& palette) {
    Look look;
    const QColor ink = Theme::ink(palette);
    if (state.hovered) {
        look.background = Theme::withAlpha(ink, 0.1);
        look.border = Theme::withAlpha(ink, 0.8);
        look.borderWidth = 1.5;
        look.shadow = QColor::fromRgbF(0, 0, 0, 0.12f);
        look.shadowRadius = 10;
        look.shadowY = 4;
    } else {
        look.background = Theme::withAlpha(Theme::secondaryText(palette), 0.06);
        look.border = Theme::withAlpha(Theme::secondaryText(palette), 0.18);
        look.borderWidth = 1;
        look.shadow = Qt::transparent;
    }
    if (state.focused) {
        look.border = Theme::focusRing(palette);
        look.borderWidth = Theme::focusRingWidth;
    }
    look.scale = state.pressed ? 0.98 : state.hovered ? 1.015 : 1.0;
    return look;
}

void CardButtonStyle::apply(QAbstractButton* button, double cornerRadius) {
    new StylePainter(
        button,
        [cornerRadius](QWidget* widget, QPainter& painter, ButtonState state, double hover) {
            const QPalette& palette = widget->palette();
            const Look resting = look({false, state.pressed, state.enabled, state.focused}, palette);
            const Look hovered = look({true, state.pressed, state.enabled, state.focused}, palette);
            // Pressing snaps to 0.98 without easing; otherwise the scale eases, so hover 0.5 gives
            // 1.0075.
            const double scale = state.pressed ? 0.98 : 1.0 + (hovered.scale - 1.0) * hover;
            // The card is drawn inside the widget, so its growth and shadow have room to show.
            const QRectF full = QRectF(widget->rect()).adjusted(6, 4, -6, -8);
            const QPointF centre = full.center();
            // Scales about the centre: a 200 by 100 card at 1.015 becomes 203 by 101.5, growing
            // 1.5 on each side and 0.75 above and below.
            const QRectF card(centre.x() - full.width() * scale / 2, centre.y() - full.height() * scale / 2,
                              full.width() * scale, full.height() * scale);
            if (hover > 0) {
                // A soft shadow: a few widening, fading layers below the card.
                QColor shadow = hovered.shadow;
                // At full hover the four layers have alpha 0.12, 0.06, 0.04 and 0.03, grow by
                // 1.25, 2.5, 3.75 and 5, and all move down by 4; where they overlap their alphas
                // add up.
                for (int layer = 1; layer <= 4; ++layer) {
                    shadow.setAlphaF(float(hovered.shadow.alphaF() * hover / layer));
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(shadow);
                    const double grow = hovered.shadowRadius * layer / 8.0;
                    painter.drawRoundedRect(card.translated(0, hovered.shadowY * hover).adjusted(-grow, -grow, grow, grow),
                                            cornerRadius + grow, cornerRadius + grow);
                }
            }
            // The border width eases too: 1 to 1.5 unfocused, so hover 0.5 gives 1.25; with focus
            // both ends are the focus ring width and nothing changes.
            const double width = resting.borderWidth + (hovered.borderWidth - resting.borderWidth) * hover;
            // The stroke is inset by half its width, with the radius reduced by the same amount,
            // so it stays inside the filled card and its corners stay concentric.
            const QRectF inner = card.adjusted(width / 2, width / 2, -width / 2, -width / 2);
            painter.setPen(Qt::NoPen);
            painter.setBrush(mix(resting.background, hovered.background, hover));
            painter.drawRoundedRect(card, cornerRadius, cornerRadius);
            painter.setPen(QPen(mix(resting.border, hovered.border, hover), width));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(inner, cornerRadius - width / 2, cornerRadius - width / 2);
        },
        true, 180);
    Theme::linkPointer(button);
}

namespace Theme {

QColor highlightColor(bool hovered, bool isEnabled, const QPalette& palette) {
    return hovered && isEnabled ? withAlpha(text(palette), 0.08) : QColor(Qt::transparent);
}

// `isEnabled` is captured when applied; later changes to the widget's enabled state do not change
// the highlight.
void hoverHighlight(QWidget* widget, double cornerRadius, bool isEnabled) {
    // Drawn before the widget's own painting, as a background.
    new StylePainter(
        widget,
        [cornerRadius, isEnabled](QWidget* w, QPainter& painter, ButtonState, double hover) {
            QColor color = highlightColor(true, isEnabled, w->palette());
            color.setAlphaF(float(color.alphaF() * hover));
            // Nothing is drawn at zero alpha, which covers a disabled widget and hover 0.
            if (color.alpha() == 0) return;
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawRoundedRect(QRectF(w->rect()), cornerRadius, cornerRadius);
        },
        false, 120);
    linkPointer(widget);
}

}  // namespace Theme

}  // namespace corvane
