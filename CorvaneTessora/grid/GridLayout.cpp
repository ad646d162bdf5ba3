// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/GridLayout.h"

#include <algorithm>
#include <cmath>

namespace corvane {

std::int64_t GridLayout::columnsFor(double width, double side) {
    // n cells need n − 1 gaps, so adding one spacing to the free width makes the division exact.
    // Example: width 600, side 180 gives ⌊(576 + 8) / 188⌋ = 3.
    const double fit = std::floor((std::max(width - 2 * inset, 0.0) + spacing) / (side + spacing));
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(fit));
}

std::int64_t GridLayout::rowsPerPage(double height, double side) {
    const auto pitch = static_cast<std::int64_t>(std::floor(side + spacing));
    const auto visible = static_cast<std::int64_t>(std::floor(std::max(height, 0.0)));
    return std::max<std::int64_t>(1, pitch > 0 ? visible / pitch : 1);
}

std::int64_t GridLayout::rows() const {
    const std::int64_t c = columns();
    // Ceiling division: 7 cells in 3 columns make 3 rows.
    return count > 0 ? (count + c - 1) / c : 0;
}

double GridLayout::left() const {
    const auto c = static_cast<double>(columns());
    // Example: width 600, three 180-point columns leave (600 − 540 − 16) / 2 = 22. When the
    // columns overflow the width, the result falls back to the inset.
    return std::max(inset, std::floor((width - c * side - (c - 1) * spacing) / 2));
}

double GridLayout::contentHeight() const {
    const std::int64_t r = rows();
    if (r == 0) return 0;
    // The last row has no spacing after it. Example: three rows of pitch 220 give 24 + 660 − 8 =
    // 676.
    return 2 * inset + static_cast<double>(r) * rowPitch() - spacing;
}

QRectF GridLayout::cellRect(std::int64_t index) const {
    const std::int64_t c = columns();
    const auto row = static_cast<double>(index / c);
    const auto column = static_cast<double>(index % c);
    return {left() + column * (side + spacing), inset + row * rowPitch(), side, cellHeight()};
}

std::int64_t GridLayout::cellAt(QPointF point) const {
    const double x0 = left();
    // Both offsets below are then non-negative, so the truncating casts act as floors.
    if (count <= 0 || point.x() < x0 || point.y() < inset) return -1;
    const std::int64_t c = columns();
    const auto column = static_cast<std::int64_t>((point.x() - x0) / (side + spacing));
    const auto row = static_cast<std::int64_t>((point.y() - inset) / rowPitch());
    if (column >= c) return -1;
    const std::int64_t index = row * c + column;
    // Points in the spacing between cells fall in no cell's frame and give −1.
    if (index >= count || !cellRect(index).contains(point)) return -1;
    return index;
}

// Example with side 180 (cell height 212, row pitch 220): a band from 300 gives floor((300 − 12 −
// 212) / 220) + 1 = row 1, since row 0 ends at 224. lastRow counts every row whose pitch has begun
// above the band's bottom, even when that starts in the spacing; the trim below drops that row.
GridLayout::Range GridLayout::visibleRange(double top, double height) const {
    if (count <= 0 || height <= 0) return {};
    const std::int64_t c = columns();
    const double bottom = top + height;
    // A row shows when its cells reach into the band; the spacing below a row belongs to no cell.
    const auto firstRow = static_cast<std::int64_t>(std::max(0.0, std::floor((top - inset - cellHeight()) / rowPitch()) + 1));
    const auto lastRow = static_cast<std::int64_t>(std::floor((bottom - inset) / rowPitch()));
    const std::int64_t lo = std::min(firstRow * c, count);
    const std::int64_t hi = std::clamp<std::int64_t>((lastRow + 1) * c, lo, count);
    // A band that ends within the top margin shows no cell.
    if (bottom <= inset) return {};
    // The last row's top may lie below the band's bottom (the band ends in the spacing above it).
    if (hi > lo && cellRect(hi - 1).top() >= bottom) {
        // Drops the whole last row, from the first index of the row holding hi − 1.
        const std::int64_t trimmed = std::max(lo, ((hi - 1) / c) * c);
        return {lo, trimmed};
    }
    return {lo, hi};
}

}  // namespace corvane
