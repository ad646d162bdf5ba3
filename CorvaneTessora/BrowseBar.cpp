// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/BrowseBar.h"

#include "CorvaneTessora/FilterControl.h"
#include "CorvaneTessora/SortMenu.h"

#include <QEvent>

#include <algorithm>

namespace corvane {

namespace {
constexpr int margin = 10;  // on the left and the right
constexpr int gap = 6;      // between the sort control and the filters
}  // namespace

BrowseBar::BrowseBar(SortMenu& sort, FilterControl& filters, QWidget* parent)
    : QWidget(parent), sort_(sort), filters_(filters) {
    setObjectName("browseRows");
    sort_.setParent(this);
    filters_.setParent(this);
    setFixedHeight(rowHeight);
    place();
}

bool BrowseBar::event(QEvent* event) {
    // The sort control's texts or the filters' items changed: their sizes with them. A bar shown
    // again (a tab opened after the last one closed) may have missed such changes while hidden.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) place();
    return QWidget::event(event);
}

void BrowseBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void BrowseBar::place() {
    const int inner = width() - 2 * margin;
    const int filtersWidth = filters_.sizeHint().width();
    // A bar not yet laid out in the window has no width to tell by.
    if (!isVisible()) return;
    const bool twoRows = sort_.requiredWidth() + gap + filters_.widestWidth() > inner;
    const int wanted = twoRows ? twoRowsHeight : rowHeight;
    if (height() != wanted) setFixedHeight(wanted);  // placed again once resized
    // Two rows share the height evenly, the sort control's on top.
    const int rows = twoRows ? 2 : 1;
    const int row = wanted / rows;
    filters_.setGeometry(width() - margin - filtersWidth, wanted - row, filtersWidth, row);
    sort_.setGeometry(margin, 0, std::max(0, twoRows ? inner : inner - filtersWidth - gap), row);
}

}  // namespace corvane
