// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::platform {

using Clock = std::chrono::system_clock;
using TimePoint = Clock::time_point;

namespace Iso8601 {

// "2024-05-01T10:20:30Z": internet date-time in UTC, whole seconds (the fraction is dropped toward the past).
std::string format(TimePoint time);

// Reads an internet date-time with whole seconds and a zone ("Z" or "+hh:mm"/"-hh:mm").
// Fractional seconds or any other form read as nothing, as the stored files require.
std::optional<TimePoint> parse(std::string_view text);

}  // namespace Iso8601

// Whole seconds since 1970 of a time point, rounded toward the past.
std::int64_t floorSeconds(TimePoint time);
TimePoint fromSeconds(double secondsSince1970);

}  // namespace corvane::platform
