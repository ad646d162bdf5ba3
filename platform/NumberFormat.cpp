// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/NumberFormat.h"

#include <unicode/dcfmtsym.h>
#include <unicode/numberformatter.h>

#include <cmath>
#include <cstdio>

namespace corvane::platform::NumberFormat {

namespace {

// An empty name gives ICU's root locale, which writes "." for decimals and "," for grouping.
icu::Locale localeOf(std::string_view locale) {
    return locale.empty() ? icu::Locale::getRoot() : icu::Locale(std::string(locale).c_str());
}

// Converts only when formatting succeeded; toString can itself set a failure in status, which the
// callers check afterwards.
std::string text(const icu::number::FormattedNumber& formatted, UErrorCode& status) {
    std::string out;
    if (U_SUCCESS(status)) formatted.toString(status).toUTF8String(out);
    return out;
}

}  // namespace

std::string grouped(double value, std::string_view locale) {
    UErrorCode status = U_ZERO_ERROR;
    // Half-even rounding: 1234.5 gives "1,234" in "en_US" and 1235.5 gives "1,236".
    const auto formatted = icu::number::NumberFormatter::withLocale(localeOf(locale))
                               .precision(icu::number::Precision::integer())
                               .roundingMode(UNUM_ROUND_HALFEVEN)
                               .formatDouble(value, status);
    std::string out = text(formatted, status);
    // The fallback is the root locale's whole number, without grouping separators.
    if (U_FAILURE(status) || out.empty()) out = decimal(value, 0, "");
    return out;
}

std::string percent(double fraction, int fractionDigits, std::string_view locale) {
    UErrorCode status = U_ZERO_ERROR;
    // The scale multiplies by 100 before rounding: 0.0034 with one digit is 0.34, written "0.3%".
    const auto formatted = icu::number::NumberFormatter::withLocale(localeOf(locale))
                               .unit(icu::NoUnit::percent())
                               .scale(icu::number::Scale::powerOfTen(2))
                               .precision(icu::number::Precision::fixedFraction(fractionDigits))
                               .roundingMode(UNUM_ROUND_HALFEVEN)
                               .formatDouble(fraction, status);
    std::string out = text(formatted, status);
    if (U_FAILURE(status) || out.empty()) {
        char buffer[64];
        // The fallback writes the same digits through the C library, with "%%" for the sign.
        std::snprintf(buffer, sizeof buffer, "%.*f%%", fractionDigits, fraction * 100);
        out = buffer;
    }
    return out;
}

std::string decimalSeparator(std::string_view locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(localeOf(locale), status);
    std::string out;
    if (U_SUCCESS(status)) symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(out);
    // Falls back to "." when ICU fails or gives an empty symbol.
    return out.empty() ? "." : out;
}

std::string decimal(double value, int maxFractionDigits, std::string_view locale) {
    const icu::Locale where = localeOf(locale);
    UErrorCode status = U_ZERO_ERROR;
    // minMaxFraction(0, n) drops trailing zeros: 2.80 with two digits gives "2.8" and 3.0 gives
    // "3".
    const auto formatted = icu::number::NumberFormatter::withLocale(where)
                               .precision(icu::number::Precision::minMaxFraction(0, maxFractionDigits))
                               .roundingMode(UNUM_ROUND_HALFEVEN)
                               .grouping(UNUM_GROUPING_OFF)
                               .formatDouble(value, status);
    std::string out;
    if (U_SUCCESS(status)) formatted.toString(status).toUTF8String(out);
    if (U_FAILURE(status) || out.empty()) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", maxFractionDigits, value);
        out = text;
    }
    return out;
}

std::string byteCount(std::int64_t bytes, std::string_view locale) {
    // Only exactly 1 is singular; -999 to 999 are written as whole bytes ("0 bytes", "-1 bytes").
    if (bytes == 1) return "1 byte";
    if (bytes > -1000 && bytes < 1000) return std::to_string(bytes) + " bytes";
    static const char* units[] = {"kB", "MB", "GB", "TB", "PB", "EB"};
    double value = static_cast<double>(bytes) / 1000.0;
    int unit = 0;
    // The 999.95 bound moves any value that would round to "1000.0" up a unit: 999950 bytes is
    // 999.95 kB, which becomes 0.99995 MB, written "1.0 MB". The unit stops at index 5, EB, which
    // no int64 value goes beyond.
    while (std::fabs(value) >= 999.95 && unit < 5) {
        value /= 1000.0;
        ++unit;
    }
    // Always one fraction digit ("1.0 kB"), with the decimal separator of the interface's numbers.
    UErrorCode status = U_ZERO_ERROR;
    const auto formatted = icu::number::NumberFormatter::withLocale(localeOf(locale))
                               .precision(icu::number::Precision::fixedFraction(1))
                               .roundingMode(UNUM_ROUND_HALFEVEN)
                               .grouping(UNUM_GROUPING_OFF)
                               .formatDouble(value, status);
    std::string number = text(formatted, status);
    if (U_FAILURE(status) || number.empty()) {
        // Not the C library's "%f": it follows LC_NUMERIC, not the interface language.
        const long tenths = std::lround(value * 10);
        number = std::to_string(tenths / 10) + decimalSeparator(locale) + std::to_string(std::labs(tenths % 10));
    }
    return number + " " + units[unit];
}

}  // namespace corvane::platform::NumberFormat
