// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/MiddleElidedLabel.h"

#include <QResizeEvent>

namespace corvane {

// Keeps the whole text apart from the shown one. The size hint is recomputed because it depends on
// the whole text.
void MiddleElidedLabel::setFullText(const QString& text) {
    full_ = text;
    setToolTip(text);
    updateGeometry();
    elide();
}

QSize MiddleElidedLabel::minimumSizeHint() const { return {40, QLabel::minimumSizeHint().height()}; }

QSize MiddleElidedLabel::sizeHint() const {
    return {fontMetrics().horizontalAdvance(full_) + 4, QLabel::sizeHint().height()};
}

void MiddleElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

// Elides to the width inside the margins, and runs again on every resize.
void MiddleElidedLabel::elide() { setText(fontMetrics().elidedText(full_, Qt::ElideMiddle, contentsRect().width())); }

}  // namespace corvane
