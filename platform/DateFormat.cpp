// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/DateFormat.h"

#include "platform/TimeZone.h"

#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <chrono>
#include <memory>
#include <mutex>

namespace corvane::platform::DateFormat {

std::string dateTime(TimePoint time, const TimeZone& zone, std::string_view locale, TimeStyle style,
                     std::string_view afterSeconds) {
    const icu::Locale where = locale.empty() ? icu::Locale::getRoot() : icu::Locale(std::string(locale).c_str());
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kMedium, style == TimeStyle::seconds ? icu::DateFormat::kMedium : icu::DateFormat::kShort, where));
    if (!format) return Iso8601::format(time);
    const std::string id = zone.id();
    format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    icu::UnicodeString text;
    icu::FieldPosition seconds(UDAT_SECOND_FIELD);
    format->format(static_cast<UDate>(millis), text, seconds);
    if (!afterSeconds.empty()) {
        const icu::UnicodeString extra = icu::UnicodeString::fromUTF8(
            icu::StringPiece(afterSeconds.data(), static_cast<int32_t>(afterSeconds.size())));
        // A form without seconds gets no fraction rather than one standing after the minutes.
        if (seconds.getEndIndex() > 0) text.insert(seconds.getEndIndex(), extra);
    }
    std::string out;
    text.toUTF8String(out);
    return out;
}

struct PatternFormatter::Formatter {
    std::unique_ptr<icu::SimpleDateFormat> format;
    // Formatting with our own calendar spares ICU the copy of its calendar and zone that it makes
    // on every call otherwise, the larger part of the time; the lock guards the calendar's time.
    mutable std::mutex lock;
    std::unique_ptr<icu::Calendar> calendar;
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
    std::unique_ptr<icu::Calendar> own(calendar->clone());
    format->adoptCalendar(calendar);
    if (!own) return;
    auto formatter = std::make_unique<Formatter>();
    formatter->format = std::move(format);
    formatter->calendar = std::move(own);
    formatter_ = std::move(formatter);
}

PatternFormatter::~PatternFormatter() = default;

std::string PatternFormatter::format(TimePoint time) const {
    if (!formatter_) return {};
    // Sub-millisecond parts stay in the fraction so that fractional-second fields truncate as
    // they would on a clock.
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count();
    icu::UnicodeString text;
    UErrorCode status = U_ZERO_ERROR;
    {
        const std::lock_guard guard(formatter_->lock);
        formatter_->calendar->setTime(static_cast<UDate>(static_cast<double>(micros) / 1000.0), status);
        if (U_FAILURE(status)) return {};
        icu::FieldPosition position;
        formatter_->format->format(*formatter_->calendar, text, position);
    }
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace corvane::platform::DateFormat
