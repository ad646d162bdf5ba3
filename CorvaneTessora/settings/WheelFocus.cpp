// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/settings/WheelFocus.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace corvane::WheelFocus {
namespace {

class UnfocusedWheelFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        const auto* control = qobject_cast<QWidget*>(watched);
        if (!control || control->hasFocus()) return false;
        // Not taken: the toolkit hands the turn on to the scroll area around the control.
        event->ignore();
        return true;
    }
};

QObject* unfocusedWheelFilter() {
    static QObject* const filter = new UnfocusedWheelFilter(QCoreApplication::instance());
    return filter;
}

}  // namespace

void guard(QWidget* root) {
    if (!root) return;
    const auto controls = root->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (!qobject_cast<QComboBox*>(control) && !qobject_cast<QAbstractSlider*>(control) &&
            !qobject_cast<QAbstractSpinBox*>(control))
            continue;
        // A wheel turn alone no longer gives the focus: a click or Tab does.
        control->setFocusPolicy(Qt::StrongFocus);
        control->installEventFilter(unfocusedWheelFilter());
    }
}

}  // namespace corvane::WheelFocus
