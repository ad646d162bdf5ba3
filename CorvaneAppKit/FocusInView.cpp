// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/FocusInView.h"

#include <QApplication>
#include <QScrollArea>

namespace corvane::FocusInView {

void keep(QScrollArea& area) {
    QScrollArea* watched = &area;
    QObject::connect(qApp, &QApplication::focusChanged, watched, [watched](QWidget*, QWidget* now) {
        // A held mouse button means the focus came from a click, so the area does not scroll away
        // from the pointer; a null new focus has nothing to show.
        if (!now || QGuiApplication::mouseButtons() != Qt::NoButton) return;
        // Only focus landing inside the area's content widget scrolls the area; focus moving
        // elsewhere in the window leaves it where it is.
        if (QWidget* content = watched->widget(); content && content->isAncestorOf(now)) watched->ensureWidgetVisible(now);
    });
}

}  // namespace corvane::FocusInView
