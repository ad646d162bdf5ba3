// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/DateFormat.h"

#include "platform/TimeZone.h"

#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <chrono>
#include <memory>

namespace corvane::platform::DateFormat {

std::string dateTime(TimePoint time, const TimeZone& zone, std::string_view locale, TimeStyle style) {
    const icu::Locale where = locale.empty() ? icu::Locale::getRoot() : icu::Locale(std::string(locale).c_str());
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kMedium, style == TimeStyle::seconds ? icu::DateFormat::kMedium : icu::DateFormat::kShort, where));
    if (!format) return Iso8601::format(time);
    const std::string id = zone.id();
    format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    icu::UnicodeString text;
    format->format(static_cast<UDate>(millis), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace corvane::platform::DateFormat
