// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Time.h"
#include "platform/TimeZone.h"

#include <optional>

// The one calendar in which the renaming library reckons capture times: a capture time is the
// camera's wall-clock reading taken as a UTC time, so it splits into the same year, month, day and
// hour on every computer, whatever the computer's own zone.
namespace corvane::CaptureTime {

// The Gregorian calendar at zero offset from UTC, without summer time.
struct Calendar {
    int secondsFromUtc = 0;
    int firstWeekday = 1;  // Sunday
    int minimumDaysInFirstWeek = 1;

    // The fields of `time` in this calendar.
    platform::CivilTime components(platform::TimePoint time) const { return platform::CivilTime::ofUtc(time); }
    // The time with these fields; nothing when they do not form a date.
    std::optional<platform::TimePoint> date(const platform::CivilTime& fields) const;

    bool operator==(const Calendar&) const = default;
};

// The calendar, built once on first use (safe from any thread); each call hands out a copy.
Calendar calendar();

}  // namespace corvane::CaptureTime
