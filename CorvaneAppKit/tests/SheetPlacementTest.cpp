// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/SheetPlacement.h"

#include <gtest/gtest.h>

using namespace corvane;

// A sheet takes its own size where the window has room, the window's room where it has less (down
// to the sheet's minimum), and stands centred on the window either way.
TEST(SheetPlacement, WithinTheWindowCentredAndNoLargerThanItsRoom) {
    const QRect window(100, 50, 900, 560);
    struct Case {
        QSize preferred, minimum;
        SheetPlacement::Hang hang;
        QRect expected;
    };
    const Case cases[] = {
        {{520, 300}, {400, 200}, SheetPlacement::Hang::centred, {290, 180, 520, 300}},
        {{880, 582}, {600, 400}, SheetPlacement::Hang::centred, {110, 50, 880, 560}},   // taller than the window
        {{1000, 700}, {600, 400}, SheetPlacement::Hang::centred, {100, 50, 900, 560}},  // larger both ways
        {{520, 300}, {400, 200}, SheetPlacement::Hang::fromTop, {290, 50, 520, 300}},
        {{520, 300}, {400, 600}, SheetPlacement::Hang::centred, {290, 30, 520, 600}},  // its minimum holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.preferred.width()) + "×" + std::to_string(c.preferred.height()));
        EXPECT_EQ(SheetPlacement::frame(c.preferred, c.minimum, window, c.hang), c.expected);
    }
}
