// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/TimeZone.h"

#include <string>

namespace corvane {

// A calendar day: what a long night makes a file count for, and what a per-day counter keys on.
// Always whole: a day without its year, month or day cannot be written.
struct CalendarDay {
    int year = 1970;
    int month = 1;  // 1...12
    int day = 1;    // 1...31

    bool operator==(const CalendarDay&) const = default;
};

// The calendar in which a rename run writes the dates of files (`created`, `modified`): the
// Gregorian calendar in a time zone, normally the computer's. Capture times never use it: they
// are reckoned in `CaptureTime::calendar`.
struct RenameCalendar {
    platform::TimeZone timeZone = platform::TimeZone::utc();

    static RenameCalendar current() { return {platform::TimeZone::current()}; }
    static std::string identifier() { return "gregorian"; }
};

}  // namespace corvane
