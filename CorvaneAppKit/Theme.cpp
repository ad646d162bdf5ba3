// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/Theme.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPropertyAnimation>
#include <QWidget>

namespace corvane::Theme {
namespace {

// Eases the shadow of a lifted widget. A widget cannot be scaled in place, so the lift is told by
// the shadow alone: it grows under the widget and drops a little.
class HoverLifter final : public QObject {
public:
    explicit HoverLifter(QWidget* widget) : QObject(widget), widget_(widget) {
        shadow_ = new QGraphicsDropShadowEffect(widget);
        shadow_->setOffset(0, 0);
        shadow_->setBlurRadius(0);
        shadow_->setColor(Qt::transparent);
        widget->setGraphicsEffect(shadow_);
        blur_ = new QPropertyAnimation(shadow_, "blurRadius", this);
        offset_ = new QPropertyAnimation(shadow_, "offset", this);
        for (auto* animation : {blur_, offset_}) {
            // A quick spring-like settle: a little past the mark, then back.
            animation->setDuration(180);
            animation->setEasingCurve(QEasingCurve::OutBack);
        }
        widget->installEventFilter(this);
    }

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

bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

QColor ink(const QPalette& palette) { return isDark(palette) ? QColor(232, 231, 226) : QColor(58, 58, 60); }

QColor red(const QPalette& palette) { return isDark(palette) ? QColor(255, 92, 82) : QColor(214, 40, 40); }

QColor secondaryText(const QPalette& palette) {
    QColor color = palette.color(QPalette::WindowText);
    color.setAlphaF(0.62f);
    return color;
}

void hoverLift(QWidget* widget) {
    new HoverLifter(widget);
    linkPointer(widget);
}

void linkPointer(QWidget* widget) { widget->setCursor(Qt::PointingHandCursor); }

}  // namespace corvane::Theme
