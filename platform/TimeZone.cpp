// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/TimeZone.h"

#include <unicode/basictz.h>
#include <unicode/simpletz.h>
#include <unicode/timezone.h>

#include <chrono>
#include <cmath>
#include <cstdio>

namespace corvane::platform {

// Holds the ICU zone; every copy of a TimeZone shares one const Zone.
struct TimeZone::Zone {
    std::unique_ptr<icu::TimeZone> zone;
};

namespace {

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

double toUDate(TimePoint time) {
    // ICU times are milliseconds since 1970 as a double, so anything below a millisecond is
    // dropped.
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count());
}

void offsets(const icu::TimeZone& zone, TimePoint time, int32_t& raw, int32_t& dst) {
    UErrorCode status = U_ZERO_ERROR;
    // false marks the time as UTC rather than local; on failure both offsets read 0, as in UTC.
    zone.getOffset(toUDate(time), false, raw, dst, status);
    if (U_FAILURE(status)) raw = dst = 0;
}

}  // namespace

bool CivilTime::isValid() const {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return false;
    // The month is checked before the table lookup, so days is never indexed out of range.
    const int last = month == 2 && isLeap(year) ? 29 : days[month - 1];
    return day <= last && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
           nanosecond >= 0 && nanosecond < 1'000'000'000;
}

TimePoint CivilTime::asUtc() const {
    using namespace std::chrono;
    const sys_days date{std::chrono::year(year) / static_cast<unsigned>(month) / static_cast<unsigned>(day)};
    // The fields are used unchecked; instant checks them with isValid before calling this.
    return time_point_cast<Clock::duration>(date + hours(hour) + minutes(minute) + seconds(second) + nanoseconds(nanosecond));
}

CivilTime CivilTime::ofUtc(TimePoint time) {
    using namespace std::chrono;
    // Flooring to whole days keeps the time of day non-negative for instants before 1970.
    const auto dayPoint = floor<days>(time);
    const year_month_day date(dayPoint);
    const auto within = duration_cast<nanoseconds>(time - dayPoint);
    const hh_mm_ss<nanoseconds> clock(within);
    CivilTime civil;
    civil.year = static_cast<int>(date.year());
    civil.month = static_cast<int>(static_cast<unsigned>(date.month()));
    civil.day = static_cast<int>(static_cast<unsigned>(date.day()));
    civil.hour = static_cast<int>(clock.hours().count());
    civil.minute = static_cast<int>(clock.minutes().count());
    civil.second = static_cast<int>(clock.seconds().count());
    civil.nanosecond = static_cast<int>(clock.subseconds().count());
    return civil;
}

TimeZone TimeZone::current() {
    auto zone = std::make_shared<Zone>();
    zone->zone.reset(icu::TimeZone::detectHostTimeZone());
    // ICU's default zone is used when host detection gives nothing or the unknown zone.
    if (!zone->zone || *zone->zone == icu::TimeZone::getUnknown()) zone->zone.reset(icu::TimeZone::createDefault());
    return TimeZone(std::move(zone));
}

TimeZone TimeZone::utc() {
    // Built once on first use; later calls return copies sharing the same zone.
    static const TimeZone zone = fixed(0);
    return zone;
}

TimeZone TimeZone::fixed(int secondsEastOfUtc) {
    auto zone = std::make_shared<Zone>();
    // −19800 gives hours 5 and minutes 30, named "GMT-05:30"; leftover seconds are kept in the
    // offset but not in the name.
    const int hours = std::abs(secondsEastOfUtc) / 3600, minutes = std::abs(secondsEastOfUtc) % 3600 / 60;
    char name[32];
    std::snprintf(name, sizeof name, "GMT%c%02d:%02d", secondsEastOfUtc < 0 ? '-' : '+', hours, minutes);
    zone->zone = std::make_unique<icu::SimpleTimeZone>(secondsEastOfUtc * 1000, icu::UnicodeString(name, -1, US_INV));
    return TimeZone(std::move(zone));
}

std::optional<TimeZone> TimeZone::named(std::string_view id) {
    std::unique_ptr<icu::TimeZone> created(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(icu::StringPiece(id.data(), static_cast<int32_t>(id.size())))));
    // An unrecognised ID can come back as ICU's unknown zone rather than null, so both cases give
    // nothing.
    if (!created || *created == icu::TimeZone::getUnknown()) return std::nullopt;
    auto zone = std::make_shared<Zone>();
    zone->zone = std::move(created);
    return TimeZone(std::move(zone));
}

std::string TimeZone::id() const {
    icu::UnicodeString id;
    zone_->zone->getID(id);
    std::string out;
    id.toUTF8String(out);
    return out;
}

int TimeZone::offsetAt(TimePoint time) const {
    int32_t raw = 0, dst = 0;
    offsets(*zone_->zone, time, raw, dst);
    // Milliseconds become seconds: raw 3600000 plus dst 3600000 gives 7200.
    return (raw + dst) / 1000;
}

int TimeZone::daylightOffsetAt(TimePoint time) const {
    int32_t raw = 0, dst = 0;
    offsets(*zone_->zone, time, raw, dst);
    return dst / 1000;
}

std::optional<TimePoint> TimeZone::instant(const CivilTime& reading) const {
    if (!reading.isValid()) return std::nullopt;
    // The reading taken at zero offset serves as the local wall-clock time to look up.
    const TimePoint local = reading.asUtc();
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    if (const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(zone_->zone.get())) {
        // The last option takes the later instant for a reading that occurs twice, as the header
        // promises.
        basic->getOffsetFromLocal(toUDate(local), UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_LATTER, raw, dst, status);
    } else {
        zone_->zone->getOffset(toUDate(local), true, raw, dst, status);
    }
    if (U_FAILURE(status)) return std::nullopt;
    // The offset is subtracted: 12:00 local at +7200000 ms gives 10:00 UTC.
    const TimePoint candidate = local - std::chrono::milliseconds(raw + dst);
    // A skipped reading maps to an instant whose own offset shows another reading.
    int32_t rawThen = 0, dstThen = 0;
    offsets(*zone_->zone, candidate, rawThen, dstThen);
    // A skipped reading fails this round trip: in Rome, 02:30 on the day summer time begins takes
    // the former offset, +1 h, giving 01:30 UTC, where the offset is already +2 h and clocks show
    // 03:30.
    if (candidate + std::chrono::milliseconds(rawThen + dstThen) != local) return std::nullopt;
    return candidate;
}

}  // namespace corvane::platform
