// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/Theme.h"

#include <QApplication>
#include <QEasingCurve>
#include <QFontDatabase>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPropertyAnimation>
#include <QWidget>

#include <algorithm>

namespace corvane::Theme {
namespace {

// Eases the shadow of a lifted widget. A widget cannot be scaled in place, so the lift is told by
// the shadow alone: it grows under the widget and drops a little.
class HoverLifter final : public QObject {
public:
    // Parented to the widget, so it is deleted with it. The shadow starts transparent with no blur
    // or offset, so nothing shows until the first lift, and it takes the place of any graphics
    // effect the widget had.
    explicit HoverLifter(QWidget* widget) : QObject(widget), widget_(widget) {
        shadow_ = new QGraphicsDropShadowEffect(widget);
        shadow_->setOffset(0, 0);
        shadow_->setBlurRadius(0);
        shadow_->setColor(Qt::transparent);
        widget->setGraphicsEffect(shadow_);
        blur_ = new QPropertyAnimation(shadow_, "blurRadius", this);
        offset_ = new QPropertyAnimation(shadow_, "offset", this);
        // Both animations get the same timing, so the blur and the drop move together.
        for (auto* animation : {blur_, offset_}) {
            // A quick spring-like settle: a little past the mark, then back.
            animation->setDuration(180);
            animation->setEasingCurve(QEasingCurve::OutBack);
        }
        widget->installEventFilter(this);
    }

    // Always returns false, so the widget still receives every event. Hovering a disabled widget
    // does not lift it, and a widget disabled while lifted drops its shadow at once.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Enter: lift(widget_->isEnabled()); break;
        case QEvent::Leave: lift(false); break;
        case QEvent::EnabledChange: if (!widget_->isEnabled()) lift(false); break;
        default: break;
        }
        return false;
    }

private:
    // Each animation is stopped and restarted from the shadow's current value, so a leave halfway
    // through a lift eases back from there (say from a blur of 4 down to 0) without jumping. The
    // colour is not animated: on a drop it turns transparent straight away while the blur and
    // offset still ease down.
    void lift(bool lifted) {
        QColor color = ink(widget_->palette());
        color.setAlphaF(lifted ? 0.35f : 0.0f);
        shadow_->setColor(color);
        blur_->stop();
        blur_->setStartValue(shadow_->blurRadius());
        blur_->setEndValue(lifted ? 8.0 : 0.0);
        offset_->stop();
        offset_->setStartValue(shadow_->offset());
        offset_->setEndValue(QPointF(0, lifted ? 3.0 : 0.0));
        blur_->start();
        offset_->start();
    }

    QWidget* widget_;
    QGraphicsDropShadowEffect* shadow_;
    QPropertyAnimation* blur_;
    QPropertyAnimation* offset_;
};

}  // namespace

// Lightness runs from 0 to 255. A window colour of (30, 30, 30) has lightness 30, so that palette
// counts as dark.
bool isDark(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

namespace {
QColor pick(const QPalette& palette, QColor light, QColor dark) { return isDark(palette) ? dark : light; }

// `color` moved toward white (dark appearance) or black (light appearance) by the fraction given.
QColor blended(const QPalette& palette, const QColor& color, double darkFraction, double lightFraction) {
    const bool dark = isDark(palette);
    const double f = dark ? darkFraction : lightFraction;
    const double target = dark ? 1.0 : 0.0;
    return QColor::fromRgbF(float(color.redF() + (target - color.redF()) * f),
                            float(color.greenF() + (target - color.greenF()) * f),
                            float(color.blueF() + (target - color.blueF()) * f), color.alphaF());
}
}  // namespace

QColor ink(const QPalette& palette) { return pick(palette, QColor(58, 58, 60), QColor(232, 231, 226)); }
QColor onInk(const QPalette& palette) { return pick(palette, QColor(255, 255, 255), QColor(28, 28, 27)); }
QColor inkStrong(const QPalette& palette) { return pick(palette, QColor(31, 31, 30), QColor(244, 243, 238)); }
QColor fill(const QPalette& palette) { return pick(palette, QColor(230, 230, 227), QColor(67, 67, 63)); }
QColor wash(const QPalette& palette) { return withAlpha(text(palette), 0.09); }
QColor text(const QPalette& palette) { return palette.color(QPalette::WindowText); }
QColor secondaryText(const QPalette& palette) { return withAlpha(palette.color(QPalette::WindowText), 0.62); }
QColor tertiaryText(const QPalette& palette) { return withAlpha(palette.color(QPalette::WindowText), 0.38); }
QColor surface(const QPalette& palette) { return palette.color(QPalette::Base); }
QColor separator(const QPalette& palette) { return withAlpha(palette.color(QPalette::WindowText), 0.16); }
QColor red(const QPalette& palette) { return pick(palette, QColor(255, 59, 48), QColor(255, 69, 58)); }
QColor redText(const QPalette& palette) { return blended(palette, red(palette), 0.30, 0.25); }
QColor redFill(const QPalette& palette) { return withAlpha(red(palette), isDark(palette) ? 0.24 : 0.12); }
QColor orange(const QPalette& palette) { return pick(palette, QColor(255, 149, 0), QColor(255, 159, 10)); }
QColor orangeText(const QPalette& palette) { return blended(palette, orange(palette), 0.20, 0.40); }

QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(float(alpha));
    return color;
}

// Built on the first call and kept for the life of the program, so a change to the system fonts
// after that is not picked up.
const QFont& monospacedBody() {
    static const QFont font = [] {
        QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        f.setPointSizeF(QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF());
        return f;
    }();
    return font;
}

const QFont& monospacedCallout() {
    static const QFont font = [] {
        QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // One point below the body size, but never under 7 points: a general font of 13 points
        // gives 12, and one of 7.5 gives 7.
        f.setPointSizeF(std::max(7.0, QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF() - 1.0));
        return f;
    }();
    return font;
}


void hoverLift(QWidget* widget) {
    new HoverLifter(widget);
    linkPointer(widget);
}

void linkPointer(QWidget* widget) { widget->setCursor(Qt::PointingHandCursor); }

QColor focusRing(const QPalette& palette) { return palette.color(QPalette::Link); }

// Having focus alone is not enough: the window must also have had its focus last changed from the
// keyboard, so a click into a field shows no ring.
bool showsKeyboardFocus(const QWidget& widget) {
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

// The painter's state is saved and restored, so the caller's pen, brush and opacity are unchanged
// afterwards. The rectangle is inset by half the pen width so the stroke stays inside the bounds,
// and the radius shrinks by the same amount so the ring follows the control's corners.
void drawFocusRing(QPainter& painter, const QRectF& bounds, double radius, const QPalette& palette) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(1);
    painter.setPen(QPen(focusRing(palette), focusRingWidth));
    painter.setBrush(Qt::NoBrush);
    const double half = focusRingWidth / 2;
    const double r = std::max(0.0, radius - half);
    painter.drawRoundedRect(bounds.adjusted(half, half, -half, -half), r, r);
    painter.restore();
}

// The padding is cut by the ring's width so the text does not shift when the border thickens on
// focus. ReportProblemView's comment box has 6px of padding and a 1px border, and passes 7; with a
// 2px ring, 5px of padding plus 2px of border still makes 7.
QString focusRingRule(const QString& selector, int vertical, int horizontal) {
    // The link colour of the control's own palette, as `focusRing` has it.
    const int ring = int(focusRingWidth);
    return QStringLiteral("%1:focus { border: %2px solid palette(link); padding: %3px %4px; }")
        .arg(selector)
        .arg(ring)
        .arg(std::max(0, vertical - ring))
        .arg(std::max(0, horizontal - ring));
}

}  // namespace corvane::Theme
