// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sequences/PanoramaDetector.h"

#include "clock-sync/TaskCancellation.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

using namespace corvane;
using Link = PanoramaDetector::Link;

namespace {

// Answers shifts and distances of neighbouring pairs from tables; unlisted pairs have no shift.
class ShiftTable final : public SceneComparing {
public:
    // Pairs are looked up as ordered (i, j), so a shift listed for {0, 1} is not returned for {1,
    // 0}, and any pair not listed gives no shift.
    std::map<std::pair<int, int>, EdgeAlignment::Shift> shifts;
    // A pair missing from this table gets a distance of 0.3, which the link cases below accept,
    // since 0.8 still links and 0.81 does not.
    std::map<std::pair<int, int>, float> distances;
    // This counts every call to shift, including misses, so the cancellation test can check that
    // no pair was compared.
    int asked = 0;

    std::optional<float> distance(int i, int j) override {
        const auto found = distances.find({i, j});
        // With the 0.3 default, tests that set only shifts still pass the scene-distance check for
        // every neighbouring pair.
        return found == distances.end() ? std::optional<float>(0.3f) : found->second;
    }
    // Overlap is never answered, so the detector's results in these tests rest on shifts and
    // distances alone.
    std::optional<double> overlap(int, int) override { return std::nullopt; }
    std::optional<EdgeAlignment::Shift> shift(int i, int j) override {
        ++asked;
        const auto found = shifts.find({i, j});
        if (found == shifts.end()) return std::nullopt;
        return found->second;
    }

    // Frame k moves to frame k + 1 by each of `moves` in turn.
    static ShiftTable moving(const std::vector<EdgeAlignment::Shift>& moves) {
        ShiftTable table;
        // Only forward neighbour pairs {k, k + 1} get an entry, so n moves describe n + 1 frames,
        // numbered 0 to n.
        for (int k = 0; k < static_cast<int>(moves.size()); ++k) table.shifts[{k, k + 1}] = moves[static_cast<std::size_t>(k)];
        return table;
    }
};

// By the link cases, the first two components are the movement along the two axes: 0.4 across with
// a 0.02 drift gives a horizontal +1 link.
const EdgeAlignment::Shift right{0.4, 0.02, 0.7, 0.2};
// This swaps the roles of the two components, so it links vertically with direction +1.
const EdgeAlignment::Shift down{0.01, 0.4, 0.7, 0.2};

// One body's shots 2 s apart with identical settings.
std::vector<SequenceShot> pan(int count) {
    std::vector<SequenceShot> shots;
    for (int i = 0; i < count; ++i) {
        SequenceShot shot;
        shot.id = i;
        shot.body = "D7000";
        // The 2 s spacing is far longer than the 1/250 s exposure and within the pause limit, so
        // every neighbour passes the timing test.
        shot.time = 1000.0 + 2.0 * i;
        shot.exposureTime = 1.0 / 250;
        shot.fNumber = 8;
        shot.iso = 100;
        shot.focalLength = 18;
        shot.whiteBalance = 0;
        shot.lens = "18-200";
        shot.orientation = 1;
        shots.push_back(shot);
    }
    return shots;
}

// Each sequence is reduced to its member ids, so a test can compare all found groups with one
// expected nested vector.
std::vector<std::vector<int>> membersOf(const std::vector<DetectedSequence>& found) {
    std::vector<std::vector<int>> members;
    for (const auto& sequence : found) members.push_back(sequence.members);
    return members;
}

}  // namespace

TEST(PanoramaDetector, RunsMovingOneWayBecomeProbablePanoramasWithTheMiddleCover) {
    // Five frames give cover index 2 and four give index 1. Both are (size - 1) / 2, the lower
    // middle for an even count.
    for (const int count : {5, 4}) {
        SCOPED_TRACE(count);
        // A run of count frames needs count - 1 moves between neighbours.
        auto scenes = ShiftTable::moving(std::vector<EdgeAlignment::Shift>(static_cast<std::size_t>(count - 1), right));
        const auto found = PanoramaDetector::detect(pan(count), {}, scenes);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].kind, SequenceKind::panorama);
        EXPECT_EQ(found[0].confidence, SequenceConfidence::probable);
        EXPECT_EQ(found[0].members.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(found[0].cover, count == 5 ? 2 : 1);
    }
    // Two frames that pass every test are not a panorama.
    auto two = ShiftTable::moving({right});
    EXPECT_TRUE(PanoramaDetector::detect(pan(2), {}, two).empty());
}

// Where the movement turns, the turn frame goes to one panorama only when the other keeps three
// frames without it (the later one when both could); when neither could, both keep it rather than
// one being lost. A stretch too short to be a panorama never takes it.
TEST(PanoramaDetector, ATurnFrameGoesToOnePanoramaWhenTheOtherKeepsThree) {
    // The negative first component reverses the horizontal direction, giving a horizontal link
    // with direction -1.
    const EdgeAlignment::Shift left{-0.4, 0.02, 0.7, 0.2};
    struct Case {
        const char* description;
        std::vector<EdgeAlignment::Shift> moves;
        std::vector<std::vector<int>> expected;
    };
    const Case cases[] = {
        {"the later pan can spare it", {right, right, down, down, down}, {{0, 1, 2}, {3, 4, 5}}},
        {"the earlier pan can spare it", {right, right, right, down, down}, {{0, 1, 2}, {3, 4, 5}}},
        {"both could spare it: the later takes it", {right, right, right, down, down, down}, {{0, 1, 2}, {3, 4, 5, 6}}},
        {"neither could: both keep it", {right, right, down, down}, {{0, 1, 2}, {2, 3, 4}}},
        {"a three-frame pan before a turn too short to count", {right, right, down}, {{0, 1, 2}}},
        {"a longer pan before a turn too short to count", {right, right, right, down}, {{0, 1, 2, 3}}},
        {"a turn too short to count before a pan", {right, down, down, down}, {{1, 2, 3, 4}}},
        {"two turns, each frame given where it can be spared",
         {right, right, right, down, down, left, left, left},
         {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}},
        {"two turns that neither side can spare", {right, right, down, down, left, left}, {{0, 1, 2}, {2, 3, 4}, {4, 5, 6}}},
        {"a turn back the same axis", {right, right, right, left, left, left}, {{0, 1, 2}, {3, 4, 5, 6}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        auto scenes = ShiftTable::moving(c.moves);
        // The frame count is one more than the number of moves, to match the table built by
        // moving.
        const auto found = PanoramaDetector::detect(pan(static_cast<int>(c.moves.size()) + 1), {}, scenes);
        EXPECT_EQ(membersOf(found), c.expected);
        // For members {3, 4, 5, 6}, (4 - 1) / 2 = 1 selects frame 4, so an even-length panorama
        // takes its earlier middle frame as cover.
        for (const auto& sequence : found) EXPECT_EQ(sequence.cover, sequence.members[(sequence.members.size() - 1) / 2]);
    }
}

TEST(PanoramaDetector, LinkNeedsAScoredShiftOfPanoramaSizeAlongOneAxis) {
    struct Case {
        const char* name;
        EdgeAlignment::Shift shift;
        float distance;
        std::optional<Link> expected;
    };
    const Case cases[] = {
        {"right", {0.4, 0.02, 0.7, 0.2}, 0.3f, Link{Link::Axis::horizontal, 1}},
        {"left", {-0.4, 0.02, 0.7, 0.2}, 0.3f, Link{Link::Axis::horizontal, -1}},
        {"up", {0.02, -0.3, 0.7, 0.2}, 0.3f, Link{Link::Axis::vertical, -1}},
        {"a tie is horizontal", {0.15, 0.15, 0.7, 0.2}, 0.3f, Link{Link::Axis::horizontal, 1}},
        {"too little overlap", {0.8, 0, 0.7, 0.2}, 0.3f, std::nullopt},
        {"too much overlap", {0.1, 0, 0.7, 0.2}, 0.3f, std::nullopt},
        {"diagonal", {0.4, 0.2, 0.7, 0.2}, 0.3f, std::nullopt},
        {"weak score", {0.4, 0, 0.44, 0.1}, 0.3f, std::nullopt},
        {"no gain over no shift", {0.4, 0, 0.7, 0.6}, 0.3f, std::nullopt},
        {"other scene", {0.4, 0, 0.7, 0.2}, 0.81f, std::nullopt},
        {"distance at the limit", {0.4, 0, 0.7, 0.2}, 0.8f, Link{Link::Axis::horizontal, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShiftTable scenes;
        // Only the pair (0, 1) is set, and that is exactly the pair link is asked about.
        scenes.shifts[{0, 1}] = c.shift;
        scenes.distances[{0, 1}] = c.distance;
        EXPECT_EQ(PanoramaDetector::link(0, 1, scenes), c.expected);
    }
    // An empty table answers no shift for (0, 1), so link must return nullopt whatever the
    // distance.
    ShiftTable none;
    EXPECT_EQ(PanoramaDetector::link(0, 1, none), std::nullopt);
}

TEST(PanoramaDetector, CandidateRunsNeedMatchingSettingsAndSteadyTiming) {
    struct Case {
        const char* name;
        std::function<void(std::vector<SequenceShot>&)> change;  // applied to a pan of five
        std::vector<std::vector<int>> expected;
    };
    const Case cases[] = {
        {"unchanged", [](auto&) {}, {{0, 1, 2, 3, 4}}},
        {"other orientation", [](auto& s) { s[2].orientation = 6; }, {}},
        {"other lens", [](auto& s) { s[3].lens = "50"; }, {{0, 1, 2}}},
        {"other white balance", [](auto& s) { s[2].whiteBalance = 1; }, {}},
        {"focal within half a millimetre", [](auto& s) { s[4].focalLength = 18.5; }, {{0, 1, 2, 3, 4}}},
        {"compensation 0 matches none", [](auto& s) { s[1].bias = 0.0; }, {{0, 1, 2, 3, 4}}},
        {"same capture time", [](auto& s) { s[1].time = *s[0].time; s[2].time = *s[0].time + 0.5; }, {{0, 1, 2, 3, 4}}},
        {"too quick after the exposure", [](auto& s) { s[2].time = *s[1].time + 1.0 / 250 + 0.1; }, {{2, 3, 4}}},
        {"too long a pause", [](auto& s) { for (int i = 3; i < 5; ++i) *s[static_cast<std::size_t>(i)].time += 20; }, {{0, 1, 2}}},
        {"bracket tag", [](auto& s) { s[0].bracket = BracketTag{1, 3, false}; }, {{1, 2, 3, 4}}},
        {"other body", [](auto& s) { s[4].body = "other"; }, {{0, 1, 2, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto shots = pan(5);
        // Each case changes a fresh five-shot pan, so no change carries over into the next case.
        c.change(shots);
        // The second argument is empty here, so no frame is left out as a bracket.
        EXPECT_EQ(PanoramaDetector::candidateRuns(shots, {}), c.expected);
    }
    // A bracket frame between two candidates breaks the run even when it is left out of them.
    auto shots = pan(7);
    // A different exposure makes frame 3 fail the matching-settings test with frames 2 and 4.
    shots[3].exposureTime = 1.0 / 60;
    // Frame 3 is passed as left out, yet the run still splits around it instead of joining 2 to 4.
    EXPECT_EQ(PanoramaDetector::candidateRuns(shots, {3}), (std::vector<std::vector<int>>{{0, 1, 2}, {4, 5, 6}}));
}

TEST(PanoramaDetector, ACancelledTaskFindsNothingAndComparesNothing) {
    auto scenes = ShiftTable::moving({right, right, right, right});
    CancellationToken token;
    // The token is cancelled before the scope is entered, so detect sees the cancellation from its
    // first check.
    token.cancel();
    TaskCancellation::Scope scope(&token);
    EXPECT_TRUE(PanoramaDetector::detect(pan(5), {}, scenes).empty());
    // Zero calls to shift show that the cancelled detect returned before comparing any pair, not
    // after comparing and discarding.
    EXPECT_EQ(scenes.asked, 0);
}
