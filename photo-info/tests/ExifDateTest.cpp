// SPDX-License-Identifier: LicenseRef-Proprietary
#include "photo-info/PhotoDetails.h"
#include "platform/TimeZone.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {
// Formats the parsed instant as ISO 8601 UTC text, so mismatches print readably; a rejected date
// gives nothing.
std::optional<std::string> parsedUtc(std::string_view text, const platform::TimeZone& zone) {
    const auto time = PhotoDetails::parseExifDate(text, zone);
    if (!time) return std::nullopt;
    return platform::Iso8601::format(*time);
}
}  // namespace

TEST(ExifDate, ReadsTheWholeTextInTheZone) {
    const auto rome = platform::TimeZone::named("Europe/Rome");
    ASSERT_TRUE(rome);
    struct Case {
        const char* text;
        std::optional<std::string> utc;
    } cases[] = {
        {"2024:01:15 10:00:00", "2024-01-15T09:00:00Z"},  // winter, UTC+1
        {"2024:07:15 10:00:00", "2024-07-15T08:00:00Z"},  // summer, UTC+2
        // 02:30 does not exist on the day clocks jump to summer time: taken in standard time.
        {"2023:03:26 02:30:00", "2023-03-26T01:30:00Z"},
        // 02:30 happens twice when summer time ends: the later one.
        {"2023:10:29 02:30:00", "2023-10-29T01:30:00Z"},
        {"2024:02:29 23:59:59", "2024-02-29T22:59:59Z"},
        {"2023:02:29 10:00:00", std::nullopt},
        {"0000:00:00 00:00:00", std::nullopt},
        {"2024:13:01 10:00:00", std::nullopt},
        {"2024:06:01 24:00:00", std::nullopt},
        {"2024-06-01 10:00:00", std::nullopt},
        {"2024:06:01T10:00:00", std::nullopt},
        {"2024:06:01 10:00:00Z", std::nullopt},
        {"2024:6:01 10:00:00", std::nullopt},
        {"", std::nullopt},
    };
    // Europe/Rome is UTC+1 in winter and UTC+2 in summer; any other separator, a trailing zone
    // letter, an unpadded month, a 24th hour or an impossible calendar date must give nothing.
    for (const auto& c : cases) EXPECT_EQ(parsedUtc(c.text, *rome), c.utc) << c.text;
}

TEST(ExifDate, FixedZonesHaveNoGaps) {
    // A fixed +1 h zone has no summer-time jump, so 02:30 on the switch day exists and maps
    // straight to 01:30 UTC; at −5 h, 18:30:05 becomes 23:30:05 UTC.
    EXPECT_EQ(parsedUtc("2023:03:26 02:30:00", platform::TimeZone::fixed(3600)), "2023-03-26T01:30:00Z");
    EXPECT_EQ(parsedUtc("2024:06:01 18:30:05", platform::TimeZone::fixed(-5 * 3600)), "2024-06-01T23:30:05Z");
}
