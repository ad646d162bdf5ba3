// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>

namespace corvane {

// A move of the grid's current photo asked for by a key: one step in a direction, the first or
// last photo, or a page of rows up or down.
struct GridMove {
    enum class Kind { left, right, up, down, home, end, pageUp, pageDown };

    Kind kind = Kind::right;
    std::int64_t rows = 0;  // the page cases only

    static GridMove left() { return {Kind::left}; }
    static GridMove right() { return {Kind::right}; }
    static GridMove up() { return {Kind::up}; }
    static GridMove down() { return {Kind::down}; }
    static GridMove home() { return {Kind::home}; }
    static GridMove end() { return {Kind::end}; }
    static GridMove pageUp(std::int64_t rows) { return {Kind::pageUp, rows}; }
    static GridMove pageDown(std::int64_t rows) { return {Kind::pageDown, rows}; }

    bool operator==(const GridMove&) const = default;
};

}  // namespace corvane
