// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "sequences/SequenceShot.h"

#include <vector>

namespace corvane {

// Finds the exposure brackets among a folder's shots, per camera body in capture-time order: runs of
// frames whose maker notes number them 1, 2, 3… (certain, or probable when the maker's tags are
// experimental), and among the other frames short series taken close together with the same optics
// and exposures evenly spaced by a third or a half of a stop (probable). The pause that separates two
// series adapts to the folder's own rhythm of shooting. Pure; safe on any thread.
namespace SequenceDetector {

inline constexpr double defaultGap = 3.0;  // seconds, when there are too few gaps to learn from
inline constexpr double minimumGap = 2.0;  // the range the learnt threshold is clamped to
inline constexpr double maximumGap = 15.0;

// All of kind hdr, by their first member's id.
std::vector<DetectedSequence> detect(const std::vector<SequenceShot>& shots);

// The gap threshold learnt from the pauses between consecutive shots (seconds): Otsu's split of the
// pauses' logarithms into the pauses inside series and those between them.
double gapThreshold(std::vector<double> gaps);

}  // namespace SequenceDetector
}  // namespace corvane
