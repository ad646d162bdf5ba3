// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/ClockOffsetSplit.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(ClockOffsetSplitTest, ZoneOfWholeOrHalfHoursAndTheRest) {
    struct Row {
        double offset, zone, clock;
    };
    // Offsets within a minute or two of a whole or half hour take that as the zone, even from
    // below (1710 gives 1800 and −90). The rest, such as 9360, 4500 or −1200, keep whole hours
    // toward zero and leave up to 36 minutes on the clock.
    const Row rows[] = {
        {3600, 3600, 0},   {3660, 3600, 60},    {4500, 3600, 900},    {9360, 7200, 2160}, {5430, 5400, 30},
        {-5430, -5400, -30}, {-1790, -1800, 10}, {1710, 1800, -90},   {0, 0, 0},          {45, 0, 45},
        {-3797, -3600, -197}, {39600, 39600, 0}, {-1200, 0, -1200},
    };
    for (const auto& row : rows) {
        const ClockOffsetSplit split(row.offset);
        EXPECT_DOUBLE_EQ(split.zone, row.zone) << row.offset;
        EXPECT_DOUBLE_EQ(split.clock, row.clock) << row.offset;
        // The two parts always add back to the offset exactly.
        EXPECT_DOUBLE_EQ(split.zone + split.clock, row.offset);
    }
}
