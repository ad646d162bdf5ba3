// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Time.h"

#include <cstdint>
#include <optional>
#include <string>

namespace corvane {

struct PhotoDetails;

// The advanced search's criteria on a photo's metadata. Texts are kept as typed and trimmed of
// blanks when tested; every bound is inclusive; a criterion on a value the photo lacks never passes.
struct PhotoCriteria {
    std::string camera;  // found in "make model", ignoring case and accents
    std::string lens;    // found in the lens model
    std::optional<platform::TimePoint> from;
    std::optional<platform::TimePoint> to;
    std::optional<std::int64_t> isoMin;
    std::optional<std::int64_t> isoMax;
    std::optional<double> focalMin;  // mm, the real focal length
    std::optional<double> focalMax;

    bool operator==(const PhotoCriteria&) const = default;

    bool isEmpty() const;
    bool matches(const PhotoDetails* details) const;
};

}  // namespace corvane
