// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "clock-sync/SceneComparing.h"
#include "sequences/SequenceShot.h"

#include <optional>
#include <set>
#include <vector>

namespace corvane {

// Proposes panoramas: runs of at least three shots of one body, taken one after another with the
// same settings, whose pictures overlap and move steadily one way. Metadata first finds candidate
// runs, so that only neighbours inside them are compared as pictures (the costly step); the picture
// test then splits a run where the movement stops or turns. Every panorama is probable, its cover
// the middle frame. Pure apart from the comparer, which is asked from the calling thread only; the
// work stops early, with fewer results, when the calling task is cancelled.
namespace PanoramaDetector {

inline constexpr int minimumRun = 3;
inline constexpr double maximumGap = 12.0;  // seconds between one exposure's end and the next frame
inline constexpr double minimumGap = 0.2;
inline constexpr double minimumShift = 0.15;  // along the main axis, fraction of the picture's side
inline constexpr double maximumShift = 0.75;
inline constexpr double maximumCrossShift = 0.15;
inline constexpr double minimumScore = 0.45;
inline constexpr double minimumGain = 0.15;  // of the score at the best shift over the score at none
inline constexpr float maximumDistance = 0.8f;

// The way one frame moves to the next.
struct Link {
    enum class Axis { horizontal, vertical };
    Axis axis = Axis::horizontal;
    int sign = 1;  // +1 or -1 along the axis

    bool operator==(const Link&) const = default;
};

// Every result is a probable panorama of at least three members in capture order, its cover the
// lower middle member. Shots whose ids are in `excluding` (the frames of brackets) take no part.
// A frame belongs to one panorama, except a turn frame that both panoramas beside it need.
std::vector<DetectedSequence> detect(const std::vector<SequenceShot>& shots, const std::set<int>& excluding,
                                     SceneComparing& scenes);

// The metadata test of two consecutive shots, `a` before `b` (both timed).
bool pairMatches(const SequenceShot& a, const SequenceShot& b);

// The metadata runs of at least three frames (ids in capture order), by their first id.
std::vector<std::vector<int>> candidateRuns(const std::vector<SequenceShot>& shots, const std::set<int>& excluding);

// The picture test of two neighbours; nothing when they do not line up as panorama frames.
std::optional<Link> link(int a, int b, SceneComparing& scenes);

// A candidate run cut into its panoramas: the stretches of at least three frames that move one way.
// A frame where the movement turns ends one stretch and begins the next; it stays in one of them
// when the other keeps three frames without it (the later one, when both could), and in both when
// neither could, so that no panorama is lost to avoid a frame listed twice.
std::vector<std::vector<int>> split(const std::vector<int>& run, SceneComparing& scenes);

}  // namespace PanoramaDetector
}  // namespace corvane
