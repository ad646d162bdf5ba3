// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

namespace corvane {

// A clock offset told as a time-zone part (whole hours, or whole hours and a half) and the rest,
// the clock's own error. zone + clock always equals the offset it was made from.
struct ClockOffsetSplit {
    double zone = 0;   // seconds, a multiple of 1800
    double clock = 0;  // seconds

    ClockOffsetSplit() = default;
    explicit ClockOffsetSplit(double offset);

    friend bool operator==(const ClockOffsetSplit&, const ClockOffsetSplit&) = default;
};

}  // namespace corvane
