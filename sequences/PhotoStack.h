// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/RawValue.h"
#include "sequences/SequenceShot.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The badge texts, with "%1" and "%2" for the numbers (the application passes its translations).
struct StackLabelTexts {
    std::string closedHDR = "HDR · %1";
    std::string closedPanorama = "PANO · %1";
    std::string closedProbableHDR = "HDR · %1 · probable";
    std::string closedProbablePanorama = "PANO · %1 · probable";
    std::string openHDR = "HDR %1/%2";  // %1 the frame, %2 the number of frames
    std::string openPanorama = "PANO %1/%2";
};

// One stack of the shown folder: an exposure bracket or a panorama that the grid shows as one cell
// while it is closed. Files are named by their paths.
struct PhotoStack {
    enum class Origin {
        certain,   // a bracket the cameras' maker notes prove
        probable,  // deduced from exposures or, for every panorama, from the pictures
        manual,    // grouped by the user
    };

    SequenceKind kind = SequenceKind::hdr;
    Origin origin = Origin::probable;
    std::vector<std::string> frames;   // one file per shot (its primary file), never empty
    std::vector<std::string> members;  // each frame followed by its twins, frame after frame
    std::string cover;                 // the file that stands for the closed stack

    bool operator==(const PhotoStack&) const = default;

    // The stack's identity: its first frame's standardized path. A stack stays open across
    // re-detections as long as its first frame does not change.
    std::string id() const;

    using LabelTexts = StackLabelTexts;
    // The badge of a cell: "HDR · 3", "PANO · 4 · probable" closed, "HDR 2/3" for a frame of an open
    // stack. Only probable stacks say so; certain and manual ones carry no suffix.
    std::string label(bool closed, int frame, const LabelTexts& texts = {}) const;
};

std::string_view toRaw(PhotoStack::Origin origin);
template <>
std::optional<PhotoStack::Origin> fromRaw<PhotoStack::Origin>(std::string_view raw);

}  // namespace corvane
