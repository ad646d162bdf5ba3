// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QWidget>

namespace corvane {

class FilterControl;
class SortMenu;

// The sort-and-filter bar over the folder: the sort control at the left, the filter bar at the right
// end. Both stand in one row of 34 while the bar holds the order's name and arrow (and a waiting
// clock hint) beside the filters at their widest, with the count, the switch, the clear button and
// the reading all shown. In a narrower window the sort control takes a row of its own above the
// filters: the order's words stay whole, and the bar keeps its rows while a search or a filter
// brings and takes away the filters' items.
class BrowseBar final : public QWidget {
    Q_OBJECT
public:
    BrowseBar(SortMenu& sort, FilterControl& filters, QWidget* parent = nullptr);

    static constexpr int rowHeight = 34;
    // The height of the bar standing in two rows, the sort control's over the filters'.
    static constexpr int twoRowsHeight = 60;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    SortMenu& sort_;
    FilterControl& filters_;
};

}  // namespace corvane
