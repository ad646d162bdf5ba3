// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/LongNight.h"

#include "RenameEngine/CanonicalText.h"
#include "RenameEngine/CaptureTime.h"
#include "RenameEngine/Overloaded.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace corvane {
namespace {

using platform::TimePoint;

// Drops the time of day and keeps the calendar day in the capture-time calendar.
CalendarDay dayOf(const CaptureTime::Calendar& calendar, TimePoint time) {
    const auto fields = calendar.components(time);
    return {fields.year, fields.month, fields.day};
}

// Each subject is judged alone: a capture before `hour` counts for the previous day. With hour 5,
// a photo at 03:00 on 2 May gets 1 May, and one at 05:00 keeps 2 May. An hour of 0 or less never
// shifts a photo; 24 or more shifts every one.
std::vector<std::optional<CalendarDay>> byFixedHour(const std::vector<RenameSubject>& subjects, std::int64_t hour) {
    const auto calendar = CaptureTime::calendar();
    std::vector<std::optional<CalendarDay>> days(subjects.size());
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        const auto time = subjects[i].effectiveCaptureDate();
        // Subjects without a capture date keep an empty entry.
        if (!time) continue;
        TimePoint counted = *time;
        // The capture-time calendar has no summer time, so one day back is always 24 hours back; at
        // the very start of the representable range there is no day before and the photo keeps its own.
        constexpr auto oneDay = std::chrono::hours(24);
        // The bound check keeps the subtraction from going below the smallest TimePoint.
        if (calendar.components(*time).hour < hour && *time >= TimePoint::min() + oneDay) counted = *time - oneDay;
        days[i] = dayOf(calendar, counted);
    }
    return days;
}

// Dated subjects are sorted by time. A session continues while each gap to the previous shot is at
// most the allowed pause, and every shot of a session takes the day of its first shot, so a night
// running past midnight stays on one day.
std::vector<std::optional<CalendarDay>> bySessions(const std::vector<RenameSubject>& subjects, std::int64_t pauseHours) {
    const auto calendar = CaptureTime::calendar();
    // In clock ticks and 128-bit arithmetic: any pause in hours, and any gap between two capture
    // times, fits without overflow.
    using Ticks = __int128;
    constexpr Ticks ticksPerSecond = TimePoint::period::den / TimePoint::period::num;
    // A pause below 1 hour becomes 0, so only shots taken at the very same instant share a
    // session.
    const Ticks allowedPause = pauseHours >= 1 ? Ticks(pauseHours) * 3600 * ticksPerSecond : Ticks(0);

    std::vector<std::pair<TimePoint, std::size_t>> dated;
    dated.reserve(subjects.size());
    for (std::size_t i = 0; i < subjects.size(); ++i)
        if (const auto time = subjects[i].effectiveCaptureDate()) dated.emplace_back(*time, i);
    // stable_sort keeps shots with equal times in input order, so ties resolve the same way on
    // every run.
    std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<std::optional<CalendarDay>> days(subjects.size());
    // sessionDay is always assigned at k == 0 before it is first used.
    CalendarDay sessionDay;
    for (std::size_t k = 0; k < dated.size(); ++k) {
        const Ticks pause = k == 0 ? Ticks(0)
                                   : Ticks(dated[k].first.time_since_epoch().count()) -
                                         Ticks(dated[k - 1].first.time_since_epoch().count());
        // A gap exactly equal to the allowed pause still continues the session. Example: with a
        // 2-hour pause, shots at 22:00, 23:30 and 01:00 all take the day of the 22:00 shot, and a
        // shot at 03:30 starts a new session.
        if (k == 0 || pause > allowedPause) sessionDay = dayOf(calendar, dated[k].first);
        // The day is written back by original index, so `days` stays aligned with `subjects`, and
        // undated subjects keep an empty entry.
        days[dated[k].second] = sessionDay;
    }
    return days;
}

}  // namespace

std::size_t LongNight::hash() const {
    HashFeed feed;
    // The alternative's index goes in first, then only the payload of the active alternative; Off
    // adds nothing more.
    feed.add(mode.index());
    if (const auto* sessions = std::get_if<Sessions>(&mode)) feed.add(sessions->pauseHours);
    if (const auto* fixed = std::get_if<FixedHour>(&mode)) feed.add(fixed->hour);
    return feed.value();
}

std::vector<std::optional<CalendarDay>> LongNight::days(const std::vector<RenameSubject>& subjects,
                                                        const LongNight& longNight) {
    // Every mode returns one entry per subject, in subject order; Off returns all of them empty.
    return std::visit(Overloaded{
                          [&](const Off&) { return std::vector<std::optional<CalendarDay>>(subjects.size()); },
                          [&](const Sessions& sessions) { return bySessions(subjects, sessions.pauseHours); },
                          [&](const FixedHour& fixed) { return byFixedHour(subjects, fixed.hour); },
                      },
                      longNight.mode);
}

namespace RenameJson {

Value encode(const LongNight& longNight) {
    return std::visit(Overloaded{
                          [](const LongNight::Off&) { return single("off", Value::object()); },
                          [](const LongNight::Sessions& sessions) {
                              Value payload = Value::object();
                              payload["pauseHours"] = sessions.pauseHours;
                              return single("sessions", std::move(payload));
                          },
                          [](const LongNight::FixedHour& fixed) {
                              Value payload = Value::object();
                              // The fixed hour's payload uses the key "_0" and sessions uses
                              // "pauseHours"; readLongNight reads back exactly these keys.
                              payload["_0"] = fixed.hour;
                              return single("fixedHour", std::move(payload));
                          },
                      },
                      longNight.mode);
}

LongNight readLongNight(const Value& value, const CodingPath& path) {
    CodingPath at;
    // The number is the case's position in this list, so the order of the names must match the
    // branches below.
    const auto [number, payload] = caseMember(value, "LongNight", {"off", "sessions", "fixedHour"}, path, at);
    // The payload of off is not read.
    if (number == 0) return LongNight::off();
    if (number == 1) return LongNight::sessions(readInteger(requireMember(*payload, "pauseHours", at), appended(at, "pauseHours")));
    // Any number other than 0 and 1 is read as fixedHour.
    return LongNight::fixedHour(readInteger(requireMember(*payload, "_0", at), appended(at, "_0")));
}

}  // namespace RenameJson
}  // namespace corvane
