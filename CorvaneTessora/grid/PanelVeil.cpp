// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/PanelVeil.h"

#include <QEvent>

namespace corvane {

// The filter on part is what brings its resizes to eventFilter. place() runs before show(), so the
// veil appears already sized: the whole part when drawn, an empty rect when not.
PanelVeil::PanelVeil(QWidget* part) : QWidget(part) {
    setObjectName(QStringLiteral("veil"));
    setAutoFillBackground(true);
    part->installEventFilter(this);
    place();
    // Shown once for good: later it only changes size.
    show();
}

void PanelVeil::setDrawn(bool drawn) {
    if (drawn == drawn_) return;
    drawn_ = drawn;
    place();
}

bool PanelVeil::eventFilter(QObject* watched, QEvent* event) {
    // Resizes are followed only while drawn, because an undrawn veil keeps an empty rect. The base
    // result is returned, so the part still handles its own resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize && drawn_) place();
    return QWidget::eventFilter(watched, event);
}

// An empty QRect hides the veil without hide(), so no show or hide events occur and no layout
// changes.
void PanelVeil::place() { setGeometry(drawn_ ? parentWidget()->rect() : QRect()); }

}  // namespace corvane
