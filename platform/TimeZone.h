// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Time.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::platform {

// A wall-clock reading without a zone: what a camera writes into its photos.
struct CivilTime {
    int year = 1970;
    int month = 1;   // 1...12
    int day = 1;     // 1...31
    int hour = 0;    // 0...23
    int minute = 0;  // 0...59
    int second = 0;  // 0...59
    int nanosecond = 0;

    bool operator==(const CivilTime&) const = default;
    // True when every field lies in its range (the day within its month, leap years counted).
    bool isValid() const;
    // The reading taken as a UTC time (what the reading would mean at zero offset).
    TimePoint asUtc() const;
    static CivilTime ofUtc(TimePoint time);
};

// A time zone with its rules of summer time, from ICU (the C++ library of this compiler has no
// time-zone database). Immutable; copies share the zone; safe to use from any thread.
class TimeZone {
public:
    // The computer's zone (TZ, else /etc/localtime), read now.
    static TimeZone current();
    static TimeZone utc();
    // A zone at a fixed offset east of UTC, without summer time.
    static TimeZone fixed(int secondsEastOfUtc);
    // A zone of the tz database ("Europe/Rome"); nothing for an unknown name.
    static std::optional<TimeZone> named(std::string_view id);

    std::string id() const;
    // Seconds east of UTC at `time`, summer time included.
    int offsetAt(TimePoint time) const;
    // The summer-time part of offsetAt (0 in standard time).
    int daylightOffsetAt(TimePoint time) const;
    // The instant at which clocks in this zone showed `reading`. Nothing when the reading is not a
    // valid date or does not exist in the zone (the hour skipped when summer time begins); a reading
    // that occurs twice (the hour repeated when it ends) is the later instant.
    std::optional<TimePoint> instant(const CivilTime& reading) const;

private:
    struct Zone;
    explicit TimeZone(std::shared_ptr<const Zone> zone) : zone_(std::move(zone)) {}
    std::shared_ptr<const Zone> zone_;
};

}  // namespace corvane::platform
