// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// The one text form of a signed duration (clock offsets, time differences): rounded to whole
// seconds, "+" (zero included) or the minus sign U+2212, then "42 s", "1 min 05 s" or
// "1 h 02 min 05 s". ASCII digits in every language. A value that is not finite or does not fit
// gives "±?".
std::string signedDurationText(double seconds);

// The sub-second digits of a capture time as a fraction of a second: "5" is 0.5, "05" is 0.05;
// 0 for none, an empty text, or a text with anything but numeric characters or that does not read
// as a decimal fraction.
double subsecondFraction(const std::optional<std::string>& text);

}  // namespace corvane
