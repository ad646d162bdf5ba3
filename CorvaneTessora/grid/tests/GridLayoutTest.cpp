// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/GridLayout.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(GridLayout, ColumnsAndRowsPerPage) {
    struct Row {
        double width, side;
        std::int64_t columns;
    };
    for (const Row& row : {Row{100, 180, 1}, Row{1000, 180, 5}, Row{1024, 96, 9}, Row{0, 180, 1}, Row{956, 180, 5}, Row{955, 180, 4}})
        EXPECT_EQ(GridLayout::columnsFor(row.width, row.side), row.columns) << row.width << " " << row.side;
    struct Page {
        double height, side;
        std::int64_t rows;
    };
    for (const Page& page : {Page{700, 180, 3}, Page{100, 180, 1}, Page{0, 180, 1}, Page{752.9, 180, 4}})
        EXPECT_EQ(GridLayout::rowsPerPage(page.height, page.side), page.rows) << page.height;
}

TEST(GridLayout, CellsLieInRowsInsideTheMargin) {
    const GridLayout grid{180, 1000, 12};  // 5 columns of 932 points centred, 3 rows
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.cellRect(0), QRectF(34, 12, 180, 212));
    EXPECT_EQ(grid.cellRect(6), QRectF(34 + 188, 12 + 220, 180, 212));
    EXPECT_EQ((GridLayout{180, 956, 12}.cellRect(4)), QRectF(12 + 4 * 188, 12, 180, 212));  // no room left: the margin
    EXPECT_DOUBLE_EQ(grid.contentHeight(), 24 + 3 * 220 - 8);
    EXPECT_EQ(grid.cellAt({35, 13}), 0);
    EXPECT_EQ(grid.cellAt({230, 240}), 6);
    EXPECT_EQ(grid.cellAt({217, 100}), -1);  // in the spacing between two cells
    EXPECT_EQ(grid.cellAt({20, 20}), -1);    // in the margin
    EXPECT_EQ(grid.cellAt({500, 500}), -1);  // beyond the last photo of the short last row
    EXPECT_EQ(grid.cellAt({990, 13}), -1);   // right of the last column
}

TEST(GridLayout, VisibleRangeCoversEveryRowTouched) {
    const GridLayout grid{180, 1000, 100};  // rows start at 12, 232, 452...; each 212 high
    struct Row {
        double top, height;
        std::int64_t lo, hi;
    };
    const Row rows[] = {
        {0, 200, 0, 5},
        {0, 232, 0, 5},    // ends where the second row begins
        {0, 233, 0, 10},
        {224, 10, 5, 10},  // only the spacing below row 0 and the top of row 1
        {225, 5, 5, 5},    // inside the spacing alone: an empty range
        {2000, 400, 45, 55},
        {4300, 900, 95, 100},  // past the end
        {0, 0, 0, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(grid.visibleRange(row.top, row.height), (GridLayout::Range{row.lo, row.hi})) << row.top << " " << row.height;
}
