// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Time.h"

#include <cmath>
#include <cstdio>

namespace corvane::platform {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day ends the counted year; for 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306, doe
    // 135080, and 4 × 146097 + 135080 − 719468 gives 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to get floor division: y
    // = −1 gives era −1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March gives index 0 and February 11; (153 × index + 2) / 5 is the number of days before that
    // month in the March-based year.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of daysFromCivil: z is moved to the March-based origin, split into 400-year eras of
// 146097 days, then into year, month and day.
void civilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The leap days within the era are removed before dividing by 365, so the last day of a leap
    // year still maps to that year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February are moved back into their calendar year, undoing the March-based count.
    y += m <= 2;
}

// Exactly count ASCII digits starting at at; false when the text is too short or any character is
// not a digit.
bool digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

unsigned daysInMonth(std::int64_t year, unsigned month) {
    static constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The Gregorian leap rule: 2000 gets 29 days in February, 1900 gets 28; month must already lie
    // in 1 to 12 for the table lookup.
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
    return days[month - 1];
}

}  // namespace

std::int64_t floorSeconds(TimePoint time) {
    // Flooring rounds toward the past, so a time 0.5 s before 1970 gives −1, not 0.
    return std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
}

TimePoint fromSeconds(double secondsSince1970) {
    return TimePoint(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(secondsSince1970)));
}

namespace Iso8601 {

std::string format(TimePoint time) {
    const std::int64_t seconds = floorSeconds(time);
    // Division truncates toward zero, so a negative remainder is moved into the day before:
    // seconds −1 gives days −1, rest 86399, printed as 1969-12-31T23:59:59Z.
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    std::int64_t year;
    unsigned month, day;
    civilFromDays(days, year, month, day);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02d:%02d:%02dZ", static_cast<long long>(year), month, day,
                  static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    return buffer;
}

std::optional<TimePoint> parse(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS followed by Z or ±HH:MM
    int year, month, day, hour, minute, second;
    // Twenty characters is the shortest accepted form, one ending in "Z"; this check also keeps
    // text[4] through text[16] and substr(19) within the text.
    if (text.size() < 20) return std::nullopt;
    if (!digits(text, 0, 4, year) || text[4] != '-' || !digits(text, 5, 2, month) || text[7] != '-' ||
        !digits(text, 8, 2, day) || text[10] != 'T' || !digits(text, 11, 2, hour) || text[13] != ':' ||
        !digits(text, 14, 2, minute) || text[16] != ':' || !digits(text, 17, 2, second))
        return std::nullopt;
    // The month is checked before daysInMonth is called, so its table is never indexed out of
    // range; a second of 60 is refused.
    if (month < 1 || month > 12 || day < 1 || static_cast<unsigned>(day) > daysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    std::int64_t offset = 0;
    // Anything after the seconds other than "Z" or a six-character offset is refused, fractional
    // seconds included.
    const std::string_view zone = text.substr(19);
    if (zone == "Z") {
        offset = 0;
    } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
        int zh, zm;
        if (!digits(zone, 1, 2, zh) || !digits(zone, 4, 2, zm) || zh > 23 || zm > 59) return std::nullopt;
        // The offset is subtracted below: 12:00 at "+02:00" gives offset 7200 and 10:00 UTC.
        offset = (zh * 3600 + zm * 60) * (zone[0] == '-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    const std::int64_t seconds =
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
        minute * 60 + second - offset;
    // A time point counts nanoseconds in 64 bits (about 1678 to 2261); a date outside that cannot be held.
    constexpr std::int64_t limit = std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max()).count() - 1;
    // Dates the nanosecond clock cannot hold are refused rather than left to overflow.
    if (seconds > limit || seconds < -limit) return std::nullopt;
    return TimePoint(std::chrono::seconds(seconds));
}

}  // namespace Iso8601
}  // namespace corvane::platform
