// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

struct PhotoDetails;

// The short texts the inspector shows for a photo's numbers. Built by code, not from string tables;
// only the decimal separator follows `locale` (an ICU locale id such as "it_IT" or "en_US").
namespace PhotoFormat {

// The real with 0 to `maxFractionDigits` fraction digits, no grouping, the locale's decimal separator.
std::string number(double value, int maxFractionDigits, std::string_view locale);
std::string exposureTime(double seconds, std::string_view locale);  // "1/250 s", "2.5 s"
std::string aperture(double fNumber, std::string_view locale);      // "f/2.8"
std::string iso(std::int64_t iso);                                  // "ISO 400"
std::string exposureBias(double ev, std::string_view locale);       // "+0.3 EV", "−0.7 EV", "0 EV"
std::string focalLength(double millimetres, std::optional<std::int64_t> equivalent35, std::string_view locale);
// "24.3 MP"; none below 0.05 MP, where one decimal would read "0 MP".
std::optional<std::string> megapixels(std::int64_t width, std::int64_t height, std::string_view locale);
std::string fileSize(std::int64_t bytes, std::string_view locale);  // "24.3 MB", "24,3 MB"
// "45°27′36″ N  9°11′24″ E"; nothing outside the valid ranges.
std::optional<std::string> coordinates(double latitude, double longitude);
// "1/250 s · f/2.8 · ISO 400 · 35 mm", from the parts the details have.
std::string exposureSummary(const PhotoDetails& details, std::string_view locale);

}  // namespace PhotoFormat
}  // namespace corvane
