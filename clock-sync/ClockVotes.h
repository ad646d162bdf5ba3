// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "clock-sync/ClockRecords.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

// The vote arithmetic of the clock estimator: clusters of weighted offsets (peaks), the votes that
// belong to a peak, and the grade of an estimate. Pure functions over value lists.
namespace corvane::ClockVotes {

inline constexpr double peakWindow = 600;    // seconds a cluster of votes may span
inline constexpr double preciseWindow = 6;   // seconds within which a cluster counts as precise

// The votes sorted by offset, ascending; equal offsets keep their order.
std::vector<ClockVote> inVoteOrder(std::vector<ClockVote> votes);

// The index range [first, second) of the heaviest run of votes (in vote order) spanning at most
// `width` seconds; of two equally heavy windows the one with the smaller offsets.
std::pair<std::size_t, std::size_t> bestWindow(const std::vector<ClockVote>& votes, double width);

// The offset at which the running weight (in vote order) first reaches half the total.
double weightedMedian(std::vector<ClockVote> votes);

// The peak of a cluster of votes given in vote order.
ClockPeak peak(const std::vector<ClockVote>& cluster);

// Up to `count` peaks, heaviest 600 s window first; each later one among the votes left over.
std::vector<ClockPeak> peaks(std::vector<ClockVote> votes, int count);

// The votes within the peak's radius (6 s for a precise peak, else 3 × spread but at least 300 s),
// in the given order.
std::vector<ClockVote> near(const ClockPeak& peak, const std::vector<ClockVote>& votes);

ClockConfidence confidence(const ClockPeak& best, const std::optional<ClockPeak>& second, int confirmed);

}  // namespace corvane::ClockVotes
