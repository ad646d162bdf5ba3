// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/CaptureTime.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

using namespace corvane;

TEST(CaptureTime, FieldsAreTheSameInEveryComputerZone) {
    const platform::CivilTime fields{2024, 3, 31, 2, 30, 0, 250'000'000};
    const auto calendar = CaptureTime::calendar();
    // The calendar reports a zero offset from UTC, so converting to and from fields does not
    // depend on the TZ value that the loop below sets for the process.
    EXPECT_EQ(calendar.secondsFromUtc, 0);
    // A time that Europe/Rome skips for summer time is still a plain capture time here.
    for (const char* zone : {"Europe/Rome", "America/New_York", "Asia/Kathmandu", "UTC"}) {
        ::setenv("TZ", zone, 1);
        ::tzset();
        // On 2024-03-31, Rome's clocks jump from 02:00 to 03:00, so a zone-following calendar
        // could reject 02:30 or shift it; here date must succeed.
        const auto time = calendar.date(fields);
        ASSERT_TRUE(time) << zone;
        EXPECT_EQ(calendar.components(*time), fields) << zone;
        // A calendar fetched again after tzset must still give day 31 and hour 2, not values from
        // the new process zone.
        EXPECT_EQ(CaptureTime::calendar().components(*time).day, 31);
        EXPECT_EQ(CaptureTime::calendar().components(*time).hour, 2);
    }
    ::unsetenv("TZ");
    ::tzset();
}

TEST(CaptureTime, MovesATimeOfDayOntoAnotherDay) {
    const auto calendar = CaptureTime::calendar();
    const auto night = *calendar.date({2024, 12, 31, 23, 59, 58, 5});
    const auto morning = *calendar.date({2025, 1, 1, 7, 0, 0});
    auto moved = calendar.components(night);
    const auto day = calendar.components(morning);
    moved.year = day.year;
    moved.month = day.month;
    moved.day = day.day;
    // Only the date fields are copied from morning, so night's 23:59:58 and its 5 nanoseconds are
    // kept, and date rebuilds 2025-01-01 at that time.
    EXPECT_EQ(calendar.components(*calendar.date(moved)), (platform::CivilTime{2025, 1, 1, 23, 59, 58, 5}));
    // 2025 is not a leap year, so date yields nullopt for February 29 instead of any instant.
    EXPECT_EQ(calendar.date({2025, 2, 29, 0, 0, 0}), std::nullopt);
}
