// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/RenameCalendar.h"
#include "RenameEngine/RenameJson.h"
#include "RenameEngine/RenameSubject.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace corvane {

// How a name format dates the photos of a night that runs past midnight: not at all, by a fixed
// hour before which a photo counts for the day before, or by shooting sessions that keep the day
// on which they began while the pauses between photos stay short.
struct LongNight {
    struct Off {
        bool operator==(const Off&) const = default;
    };
    // A session continues while no pause between two photos exceeds `pauseHours` hours.
    struct Sessions {
        std::int64_t pauseHours = 0;
        bool operator==(const Sessions&) const = default;
    };
    // A photo taken before `hour` o'clock counts for the day before.
    struct FixedHour {
        std::int64_t hour = 0;
        bool operator==(const FixedHour&) const = default;
    };

    std::variant<Off, Sessions, FixedHour> mode;

    static constexpr std::int64_t defaultPauseHours = 3;
    static constexpr std::int64_t defaultFixedHour = 5;

    static LongNight off() { return {Off{}}; }
    static LongNight sessions(std::int64_t pauseHours) { return {Sessions{pauseHours}}; }
    static LongNight fixedHour(std::int64_t hour) { return {FixedHour{hour}}; }

    bool operator==(const LongNight&) const = default;
    std::size_t hash() const;

    // The calendar day each subject counts for, in the order of `subjects`, reckoned in the
    // capture-time calendar; absent for a subject without a capture time, and for every subject
    // under `off` (each file then keeps its own dates).
    static std::vector<std::optional<CalendarDay>> days(const std::vector<RenameSubject>& subjects,
                                                        const LongNight& longNight);
};

namespace RenameJson {
Value encode(const LongNight& longNight);
LongNight readLongNight(const Value& value, const CodingPath& path);
}  // namespace RenameJson

}  // namespace corvane

template <>
struct std::hash<corvane::LongNight> {
    std::size_t operator()(const corvane::LongNight& longNight) const noexcept { return longNight.hash(); }
};
