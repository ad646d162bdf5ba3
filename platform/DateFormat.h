// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Time.h"

#include <memory>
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
// `afterSeconds` is written right behind the seconds digits, before any AM/PM mark or zone that
// follows them ("3:04:05.45 PM"): a fraction of a second belongs to the seconds.
std::string dateTime(TimePoint time, const TimeZone& zone, std::string_view locale, TimeStyle style,
                     std::string_view afterSeconds = {});

// Writes dates by a pattern of fields ("yyyy-MM-dd", "HHmmssSS", quoted literals as 'T'), in the
// fixed "en_US_POSIX" locale and the Gregorian calendar of `zone`: the same text on every computer,
// whatever its language. Costly to make, cheap to use: keep one per pattern and zone. Immutable;
// `format` may run on several threads at once.
class PatternFormatter {
public:
    PatternFormatter(std::string_view pattern, const TimeZone& zone);
    ~PatternFormatter();
    PatternFormatter(const PatternFormatter&) = delete;
    PatternFormatter& operator=(const PatternFormatter&) = delete;

    // Never fails: an unknown field letter ends the text there, an unclosed quote runs to the end.
    std::string format(TimePoint time) const;

private:
    struct Formatter;
    std::unique_ptr<const Formatter> formatter_;
};

}  // namespace DateFormat
}  // namespace corvane::platform
