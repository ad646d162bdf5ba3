// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/TimeZone.h"

#include <gtest/gtest.h>

#include <stdlib.h>

using namespace corvane::platform;

TEST(TimeZone, OffsetsAndInstantsAcrossSummerTime) {
    const auto rome = TimeZone::named("Europe/Rome");
    ASSERT_TRUE(rome);
    EXPECT_EQ(rome->id(), "Europe/Rome");
    const TimePoint winter = CivilTime{2024, 1, 15, 12, 0, 0}.asUtc();
    const TimePoint summer = CivilTime{2024, 7, 15, 12, 0, 0}.asUtc();
    // Rome is one hour ahead of UTC in winter and two in summer. The extra summer hour is reported
    // as the daylight part.
    EXPECT_EQ(rome->offsetAt(winter), 3600);
    EXPECT_EQ(rome->daylightOffsetAt(winter), 0);
    EXPECT_EQ(rome->offsetAt(summer), 7200);
    EXPECT_EQ(rome->daylightOffsetAt(summer), 3600);
    // 14:00 local time in July is 12:00 UTC.
    EXPECT_EQ(rome->instant({2024, 7, 15, 14, 0, 0}), summer);
    EXPECT_EQ(rome->instant({2023, 3, 26, 2, 30, 0}), std::nullopt);  // skipped
    // On the change day, local 3:00 is already summer time, so it is 1:00 UTC.
    EXPECT_EQ(rome->instant({2023, 3, 26, 3, 0, 0}), (CivilTime{2023, 3, 26, 1, 0, 0}.asUtc()));
    // 30 February is not a valid date, so there is no instant for it.
    EXPECT_EQ(rome->instant({2023, 2, 30, 12, 0, 0}), std::nullopt);
    EXPECT_EQ(TimeZone::named("Nowhere/Atlantis"), std::nullopt);
    // Offsets are in seconds: -9000 is two and a half hours behind UTC.
    EXPECT_EQ(TimeZone::fixed(-9000).offsetAt(summer), -9000);
    EXPECT_EQ(TimeZone::utc().instant({2024, 7, 15, 12, 0, 0}), summer);
}

TEST(TimeZone, CurrentFollowsTheEnvironment) {
    ::setenv("TZ", "America/New_York", 1);
    // current reads TZ on each call. The same January instant gives -5 hours here and +5:45 once
    // TZ names Kathmandu.
    EXPECT_EQ(TimeZone::current().offsetAt(CivilTime{2024, 1, 15, 12, 0, 0}.asUtc()), -5 * 3600);
    ::setenv("TZ", "Asia/Kathmandu", 1);
    EXPECT_EQ(TimeZone::current().offsetAt(CivilTime{2024, 1, 15, 12, 0, 0}.asUtc()), 5 * 3600 + 45 * 60);
    ::unsetenv("TZ");
}

TEST(CivilTime, ValidityAndUtcRoundTrip) {
    EXPECT_TRUE((CivilTime{2024, 2, 29, 23, 59, 59}.isValid()));
    EXPECT_FALSE((CivilTime{2023, 2, 29, 0, 0, 0}.isValid()));
    // 1900 is divisible by 100 but not by 400, so it has no 29 February; 2000 does.
    EXPECT_FALSE((CivilTime{1900, 2, 29, 0, 0, 0}.isValid()));
    EXPECT_TRUE((CivilTime{2000, 2, 29, 0, 0, 0}.isValid()));
    EXPECT_FALSE((CivilTime{2024, 4, 31, 0, 0, 0}.isValid()));
    const CivilTime reading{1969, 12, 31, 23, 59, 58, 123'000'000};
    // A moment just before the 1970 epoch, with a non-zero seventh field, converts to UTC and back
    // unchanged.
    EXPECT_EQ(CivilTime::ofUtc(reading.asUtc()), reading);
}
