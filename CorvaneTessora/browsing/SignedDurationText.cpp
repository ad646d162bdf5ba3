// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/browsing/SignedDurationText.h"

#include "platform/Unicode.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace corvane {

std::string signedDurationText(double seconds) {
    // std::round rounds halves away from zero, so 59.5 becomes 60 and takes the minute form, while
    // -0.4 becomes -0, which casts to 0 and gets "+".
    const double rounded = std::round(seconds);
    // 9.2e18 lies just below the int64 maximum (about 9.22e18), so the cast and the negation below
    // stay in range.
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 9.2e18) return "\u00B1?";
    const auto r = static_cast<std::int64_t>(rounded);
    const char* sign = r >= 0 ? "+" : "\u2212";
    const std::int64_t s = r >= 0 ? r : -r;
    char text[96];
    if (s < 60)
        std::snprintf(text, sizeof text, "%s%lld s", sign, static_cast<long long>(s));
    else if (s < 3600)
        std::snprintf(text, sizeof text, "%s%lld min %02lld s", sign, static_cast<long long>(s / 60), static_cast<long long>(s % 60));
    else
        std::snprintf(text, sizeof text, "%s%lld h %02lld min %02lld s", sign, static_cast<long long>(s / 3600),
                      static_cast<long long>(s % 3600 / 60), static_cast<long long>(s % 60));
    return text;
}

double subsecondFraction(const std::optional<std::string>& text) {
    // The numeric check comes first. Then the digits get "0." in front: "05" becomes "0.05", which
    // reads as 0.05.
    if (!text || text->empty() || !platform::Unicode::isNumeric(*text)) return 0;
    // Only ASCII digits read as a decimal fraction; other numerals fail the reading and give 0.
    const std::string decimal = "0." + *text;
    double value = 0;
    const auto [end, error] = std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
    // A partial reading counts as a failure, so trailing characters give 0.
    if (error != std::errc() || end != decimal.data() + decimal.size()) return 0;
    return value;
}

}  // namespace corvane
