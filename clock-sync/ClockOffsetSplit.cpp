// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/ClockOffsetSplit.h"

#include <cmath>

namespace corvane {

ClockOffsetSplit::ClockOffsetSplit(double offset) {
    double hours = std::round(offset / 3600);  // halves away from zero
    // More than a quarter of an hour from the nearest whole hour: the zone is the hour on the
    // offset's side of zero, and the rest may still be a half-hour zone.
    if (std::fabs(offset - hours * 3600) > 900) hours = std::trunc(offset / 3600);
    zone = hours * 3600;
    clock = offset - zone;
    if (std::fabs(std::fabs(clock) - 1800) <= 90) {
        const double half = clock > 0 ? 1800 : -1800;
        zone += half;
        clock -= half;
    }
}

}  // namespace corvane
