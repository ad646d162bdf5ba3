// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/CaptureTime.h"

namespace corvane::CaptureTime {

std::optional<platform::TimePoint> Calendar::date(const platform::CivilTime& fields) const {
    // Fields that form no date give nothing rather than a normalized date; valid ones are read as
    // UTC, the inverse of components.
    if (!fields.isValid()) return std::nullopt;
    return fields.asUtc();
}

Calendar calendar() {
    static const Calendar shared;
    return shared;
}

}  // namespace corvane::CaptureTime
