// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Time.h"

#include <string>
#include <string_view>

namespace corvane::platform {

class TimeZone;

// Dates and times written for people, on ICU.
namespace DateFormat {

// How much of the time of day is written.
enum class TimeStyle {
    seconds,  // hours, minutes and seconds: "3:04:05 PM", "15:04:05"
    minutes,  // hours and minutes: "3:04 PM", "15:04"
};

// The abbreviated date followed by the time of day, in the order and words of `locale` (an ICU
// locale id: "en_US" writes "Dec 14, 2026, 3:04:05 PM", "it_IT" "14 dic 2026, 15:04:05"), the
// Gregorian calendar and `zone`. An empty or unknown locale writes the root locale's form.
std::string dateTime(TimePoint time, const TimeZone& zone, std::string_view locale, TimeStyle style);

}  // namespace DateFormat
}  // namespace corvane::platform
