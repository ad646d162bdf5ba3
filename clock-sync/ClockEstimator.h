// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "clock-sync/ClockRecords.h"
#include "clock-sync/SceneComparing.h"

#include <optional>
#include <vector>

namespace corvane {

// How far the clock of one camera body is from a reference body's, from the photos of one folder:
// shots of the two bodies that show the same scene vote for the difference of their capture
// times; the strongest cluster of votes, refined and confirmed by edge geometry, is the estimate.
// The settings of one estimate; the defaults are the values the application uses. Holds no state
// between calls; asks the calling task's cancellation before each shot and each geometry check.
struct ClockEstimator {
    double maxOffset = 50'400;      // largest clock difference considered, seconds (14 h)
    int otherLimit = 160;           // most shots of the other body used
    int referenceLimit = 400;       // most shots of the reference body used in the first pass
    double momentGap = 3;           // shots closer than this to the previous kept one are one moment
    float maxDistance = 0.6f;       // largest scene distance that can vote
    float maxRatio = 0.65f;         // a vote's distance at most this share of its candidates' typical one
    int geometryChecks = 8;         // most pairs checked by edge geometry per round
    double minimumOverlap = 0.38;   // edge-alignment score from which a pair counts as confirmed

    // The reference body's shots against another body's (each list of one body, any order).
    std::optional<ClockEstimate> estimate(const std::vector<ClockShot>& reference, const std::vector<ClockShot>& other,
                                          SceneComparing& comparer) const;

    // The shots in time order, one per moment (a shot less than `gap` after the last kept one is
    // dropped), thinned evenly to `limit` when that is above 1 and below their number.
    static std::vector<ClockShot> sample(std::vector<ClockShot> shots, int limit, double gap);

    friend bool operator==(const ClockEstimator&, const ClockEstimator&) = default;
};

namespace ClockProposals {

// Every body of a folder estimated against the body with the most shots (ties: the smaller key);
// one proposal per body that got an estimate, in that order. Cancellation ends it early with the
// proposals found so far.
std::vector<ClockProposal> propose(const std::vector<ClockShot>& shots, const ClockEstimator& estimator, SceneComparing& comparer);

}  // namespace ClockProposals
}  // namespace corvane
