// SPDX-License-Identifier: LicenseRef-Proprietary
#include "photo-info/PhotoFormat.h"

#include "photo-info/PhotoDetails.h"
#include "platform/NumberFormat.h"

#include <cmath>
#include <vector>

namespace corvane::PhotoFormat {
namespace {

// U+2212, the minus sign that matches the width of "+", rather than the hyphen-minus.
constexpr const char* minusSign = "\u2212";

std::string coordinate(double value, const char* positive, const char* negative) {
    // Rounds to whole arcseconds before splitting, so minutes and seconds never reach 60: 45.46°
    // is 163656″, which is 45°, 27′ and 36″. The sign is dropped here and shown only by the
    // hemisphere letter.
    const auto total = static_cast<std::int64_t>(std::round(std::fabs(value) * 3600));
    const std::int64_t degrees = total / 3600, rest = total % 3600;
    return std::to_string(degrees) + "\u00B0" + std::to_string(rest / 60) + "\u2032" + std::to_string(rest % 60) +
           "\u2033 " + (value < 0 ? negative : positive);
}

}  // namespace

std::string number(double value, int maxFractionDigits, std::string_view locale) {
    return platform::NumberFormat::decimal(value, maxFractionDigits, locale);
}

std::string exposureTime(double seconds, std::string_view locale) {
    // Infinity and NaN show as an en dash.
    if (!std::isfinite(seconds)) return "\u2013";
    // Traces: 0.004 s has reciprocal 250 and reads "1/250 s"; 0.3 s has reciprocal 3.33, which is
    // neither near a whole number nor below 0.25 s, so it reads "0.3 s". Reciprocals of a million
    // or more fall through to the decimal form.
    if (seconds > 0 && seconds < 1) {
        const double reciprocal = 1 / seconds;
        if (reciprocal < 1'000'000) {
            const double whole = std::round(reciprocal);
            // A short time stored as an uneven fraction (10/648 s) would read "0 s" with one
            // fraction digit: it is written as the nearest whole fraction, as cameras show it.
            if (std::fabs(reciprocal - whole) < 0.05 || seconds < 0.25)
                return "1/" + std::to_string(static_cast<std::int64_t>(whole)) + " s";
        }
    }
    // One second or more, zero and negative times take this decimal form, for example "2.5 s".
    return number(seconds, 1, locale) + " s";
}

std::string aperture(double fNumber, std::string_view locale) { return "f/" + number(fNumber, 1, locale); }

std::string iso(std::int64_t value) { return "ISO " + std::to_string(value); }

std::string exposureBias(double ev, std::string_view locale) {
    // Rounds to tenths first, so a bias of 0.04 shows as "0 EV" instead of "+0 EV", and −0.67
    // becomes "−0.7 EV".
    const double rounded = std::round(ev * 10) / 10;
    if (rounded == 0) return "0 EV";
    return std::string(rounded > 0 ? "+" : minusSign) + number(std::fabs(rounded), 1, locale) + " EV";
}

std::string focalLength(double millimetres, std::optional<std::int64_t> equivalent35, std::string_view locale) {
    std::string text = number(millimetres, 1, locale) + " mm";
    // The equivalent is added only when it is positive and differs from the rounded real length:
    // 35 mm with 35 shows once, while 24.3 mm with 36 shows "24.3 mm (35 mm: 36 mm)".
    if (equivalent35 && *equivalent35 > 0 && std::round(millimetres) != static_cast<double>(*equivalent35))
        text += " (35 mm: " + std::to_string(*equivalent35) + " mm)";
    return text;
}

std::optional<std::string> megapixels(std::int64_t width, std::int64_t height, std::string_view locale) {
    // Multiplying as doubles avoids int64 overflow; 6000 × 4000 gives 24, which shows as "24 MP".
    const double value = static_cast<double>(width) * static_cast<double>(height) / 1'000'000;
    // The negated test also rejects NaN; negative products fall below the threshold as well.
    if (!(value >= 0.05)) return std::nullopt;
    return number(value, 1, locale) + " MP";
}

std::string fileSize(std::int64_t bytes, std::string_view locale) {
    return platform::NumberFormat::byteCount(bytes, locale);
}

std::optional<std::string> coordinates(double latitude, double longitude) {
    // Exactly ±90 latitude and ±180 longitude are still accepted.
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::fabs(longitude) > 180 || std::fabs(latitude) > 90)
        return std::nullopt;
    return coordinate(latitude, "N", "S") + "  " + coordinate(longitude, "E", "W");
}

std::string exposureSummary(const PhotoDetails& details, std::string_view locale) {
    std::vector<std::string> parts;
    if (details.exposureTime) parts.push_back(exposureTime(*details.exposureTime, locale));
    // These parts rebuild the aperture, ISO and focal-length texts inline; the focal length here
    // never carries the 35 mm equivalent.
    if (details.fNumber) parts.push_back("f/" + number(*details.fNumber, 1, locale));
    if (details.iso) parts.push_back("ISO " + std::to_string(*details.iso));
    if (details.focalLength) parts.push_back(number(*details.focalLength, 1, locale) + " mm");
    std::string summary;
    for (const auto& part : parts) {
        // The middle dot goes only between parts, so details with none of the four values give an
        // empty summary.
        if (!summary.empty()) summary += " \u00B7 ";
        summary += part;
    }
    return summary;
}

}  // namespace corvane::PhotoFormat
