// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Numbers written for people, on ICU.
namespace corvane::platform::NumberFormat {

// `value` with between 0 and `maxFractionDigits` fraction digits (trailing zeros dropped, the last
// digit rounded half to even), no grouping separators, and the decimal separator of `locale`
// ("it_IT" writes 2,8; "en_US" 2.8; an empty or unknown locale writes the root locale's ".").
std::string decimal(double value, int maxFractionDigits, std::string_view locale);

// `value` rounded to a whole number (half to even), with the grouping separators of `locale`:
// "1,234" in "en_US", "1.234" in "it_IT".
std::string grouped(double value, std::string_view locale);

// `fraction` × 100 with exactly `fractionDigits` fraction digits and the percent sign, both placed
// as `locale` writes them: 0.0034 is "0.3%" in "en_US" and "0,3%" in "it_IT".
std::string percent(double fraction, int fractionDigits, std::string_view locale);

// The decimal separator of `locale` ("." when it has none).
std::string decimalSeparator(std::string_view locale);

// A file size the way the desktop's file manager writes it: "1 byte", "999 bytes", then decimal
// units with one fraction digit and the decimal separator of `locale`: "1.0 kB", "24.3 MB",
// "2.0 GB" in "en_US", "24,3 MB" in "it_IT".
std::string byteCount(std::int64_t bytes, std::string_view locale);

}  // namespace corvane::platform::NumberFormat
