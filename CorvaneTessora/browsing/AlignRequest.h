// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "photo-info/PhotoDetails.h"
#include "platform/Time.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// The pending Align Time question: two photos of two cameras that were taken at the same moment,
// of which the user says which one shows the right time.
struct AlignRequest {
    struct Photo {
        std::string name;          // the text shown for the photo
        platform::TimePoint time;  // its capture time with the sub-second fraction, corrected by its body's offset
        PhotoDetails details;      // handed to the body clock when the user answers

        bool operator==(const Photo&) const = default;
    };

    std::int64_t id = 0;
    std::vector<Photo> photos;

    bool operator==(const AlignRequest&) const = default;
};

// The camera whose clock proposal still waits for an answer in the shown folder.
struct ClockHint {
    std::string name;      // the camera body's display name
    std::string sentence;  // the proposal in words; empty when there is none

    bool operator==(const ClockHint&) const = default;
};

}  // namespace corvane
