// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/DateFormat.h"

#include "platform/TimeZone.h"

#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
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

struct PatternFormatter::Formatter {
    std::unique_ptr<icu::SimpleDateFormat> format;
};

PatternFormatter::PatternFormatter(std::string_view pattern, const TimeZone& zone) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale posix("en_US_POSIX");
    auto format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern), posix, status);
    if (U_FAILURE(status)) return;
    auto* calendar = new icu::GregorianCalendar(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.id())), posix, status);
    if (U_FAILURE(status)) {
        delete calendar;
        return;
    }
    format->adoptCalendar(calendar);
    formatter_ = std::make_unique<const Formatter>(Formatter{std::move(format)});
}

PatternFormatter::~PatternFormatter() = default;

std::string PatternFormatter::format(TimePoint time) const {
    if (!formatter_) return {};
    // Sub-millisecond parts stay in the fraction so that fractional-second fields truncate as
    // they would on a clock. ICU formats on a copy of its calendar, so this const call is safe
    // from several threads at once.
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count();
    icu::UnicodeString text;
    formatter_->format->format(static_cast<UDate>(static_cast<double>(micros) / 1000.0), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace corvane::platform::DateFormat
