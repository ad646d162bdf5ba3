// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QRectF>

#include <cstdint>

namespace corvane {

// Where the grid's cells lie, in points, with the origin at the top left of the scrolled content:
// rows of cells `side` wide and `side` + 32 high (the name and the marks under the photo), 8 points
// apart, inside a margin of at least 12 points; the columns are centred in the width. A plain value;
// the grid view makes one for each width and side.
struct GridLayout {
    static constexpr double inset = 12;
    static constexpr double spacing = 8;
    static constexpr double captionHeight = 32;
    // How far a cell's drawing may reach beyond its frame (the cards behind a closed stack).
    static constexpr double bleed = 8;

    double side = 180;         // cell width
    double width = 0;          // the visible width of the content
    std::int64_t count = 0;    // number of cells

    // max(1, ⌊(max(width − 24, 0) + 8) / (side + 8)⌋).
    static std::int64_t columnsFor(double width, double side);
    // Rows one Page Up or Page Down moves: max(1, ⌊height⌋ div ⌊side + 8⌋).
    static std::int64_t rowsPerPage(double height, double side);

    std::int64_t columns() const { return columnsFor(width, side); }
    std::int64_t rows() const;
    double cellHeight() const { return side + captionHeight; }
    // The left edge of the first column: the columns centred, at least the margin in.
    double left() const;
    double rowPitch() const { return cellHeight() + spacing; }
    // The height of the whole content: the rows and the margins above and below them.
    double contentHeight() const;
    // The frame of cell `index` (any index; the caller checks it is in the list).
    QRectF cellRect(std::int64_t index) const;
    // The cell under a point of the content, or −1 between cells and beyond the last one.
    std::int64_t cellAt(QPointF point) const;

    struct Range {
        std::int64_t lo = 0;  // first index
        std::int64_t hi = 0;  // one past the last; lo == hi when nothing shows
        bool operator==(const Range&) const = default;
    };
    // The cells that a band of the content from `top` down to `top` + `height` shows, in part or whole.
    Range visibleRange(double top, double height) const;
};

}  // namespace corvane
