// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sequences/SequenceDetector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace corvane;

namespace {

// A shot with the same optics as every other of the tests: 24 mm, f/8, ISO 100.
SequenceShot shot(int id, double time, std::optional<double> bias = std::nullopt, std::optional<BracketTag> bracket = std::nullopt) {
    SequenceShot s;
    s.id = id;
    s.body = "A";
    s.time = time;
    s.exposureTime = 0.01;
    s.fNumber = 8;
    s.iso = 100;
    s.focalLength = 24;
    s.bias = bias;
    s.bracket = bracket;
    return s;
}

BracketTag tagged(int position, std::optional<int> length = std::nullopt, bool experimental = false) {
    return {position, length, experimental};
}

DetectedSequence sequence(SequenceConfidence confidence, std::vector<int> members, int cover) {
    return {SequenceKind::hdr, confidence, std::move(members), cover};
}

}  // namespace

namespace corvane {
void PrintTo(const DetectedSequence& s, std::ostream* out) {
    *out << toRaw(s.confidence) << " " << ::testing::PrintToString(s.members) << " cover " << s.cover;
}
}  // namespace corvane

namespace {

constexpr auto certain = SequenceConfidence::certain;
constexpr auto probable = SequenceConfidence::probable;

}  // namespace

TEST(SequenceDetector, CameraTaggedRuns) {
    std::vector<SequenceShot> sony;
    for (int i = 0; i < 5; ++i) sony.push_back(shot(i, i * 0.5, std::nullopt, tagged(i + 1, 5)));
    // Equal exposure times: the cover is the first frame with the lower median.
    EXPECT_EQ(SequenceDetector::detect(sony), (std::vector{sequence(certain, {0, 1, 2, 3, 4}, 0)}));

    std::vector<SequenceShot> fujifilm = sony;
    for (auto& s : fujifilm) s.bracket->experimental = true;
    EXPECT_EQ(SequenceDetector::detect(fujifilm), (std::vector{sequence(probable, {0, 1, 2, 3, 4}, 0)}));

    // 1 2 3 1 2 3 without lengths: two brackets.
    std::vector<SequenceShot> twice;
    for (int i = 0; i < 6; ++i) twice.push_back(shot(i, i, std::nullopt, tagged(i % 3 + 1)));
    EXPECT_EQ(SequenceDetector::detect(twice), (std::vector{sequence(certain, {0, 1, 2}, 0), sequence(certain, {3, 4, 5}, 3)}));

    // 1 2 4: the first two, the third left pending (alone, it forms nothing).
    std::vector<SequenceShot> gap = {shot(0, 0, std::nullopt, tagged(1)), shot(1, 1, std::nullopt, tagged(2)),
                                     shot(2, 2, std::nullopt, tagged(4))};
    EXPECT_EQ(SequenceDetector::detect(gap), (std::vector{sequence(certain, {0, 1}, 0)}));

    // A lone frame tagged 2 between untagged frames counts as untagged: with -1, 0, +1 EV around it
    // the four frames are examined together and three of them form a probable bracket.
    std::vector<SequenceShot> lone = {shot(0, 0, -1), shot(1, 1, 0, tagged(2)), shot(2, 2, 1), shot(3, 30, 5)};
    EXPECT_EQ(SequenceDetector::detect(lone), (std::vector{sequence(probable, {0, 1, 2}, 1)}));

    // A run closes once it holds the announced length, and the exposure times choose the cover.
    std::vector<SequenceShot> lengthTwo = {shot(0, 0, std::nullopt, tagged(1, 2)), shot(1, 1, std::nullopt, tagged(2, 2)),
                                           shot(2, 2, std::nullopt, tagged(3, 2))};
    lengthTwo[0].exposureTime = 0.02;
    EXPECT_EQ(SequenceDetector::detect(lengthTwo), (std::vector{sequence(certain, {0, 1}, 1)}));
}

TEST(SequenceDetector, ProbableBracketsFromCompensations) {
    struct Row {
        std::vector<double> biases;
        std::size_t frames;  // of the bracket found at the first frame; 0 for none
        int cover;
    };
    const Row rows[] = {
        {{-1, 0, 1}, 3, 1},
        {{0, -1, 1}, 3, 0},  // centre first
        {{0, 1, -1}, 3, 0},
        {{-1, 1, 0}, 0, 0},
        {{1, 0, -1}, 3, 1},  // descending
        {{-0.67, 0, 0.67}, 3, 1},  // thirds of a stop
        {{-0.5, 0, 0.5, 1}, 3, 1},  // odd lengths are tried first
        {{0, 0.33, 0.67, 1}, 4, 0},  // no three of them span a stop
        {{-0.3, 0, 0.3}, 0, 0},  // less than a stop wide
        {{-1, 0, 2}, 0, 0},  // uneven steps
        {{-1, -0.5, 0}, 3, 2},  // half-stop steps spanning one stop
        {{0, -2, 2, -1, 1}, 3, 0},  // the outer pair too early for five; the first three are a bracket
        {{0, -1, 1, -2, 2}, 5, 0},
    };
    for (const auto& row : rows) {
        std::vector<SequenceShot> shots;
        for (std::size_t i = 0; i < row.biases.size(); ++i) shots.push_back(shot(static_cast<int>(i), static_cast<double>(i), row.biases[i]));
        std::vector<int> members;
        for (std::size_t i = 0; i < row.frames; ++i) members.push_back(static_cast<int>(i));
        const auto expected = row.frames ? std::vector{sequence(probable, members, row.cover)} : std::vector<DetectedSequence>{};
        EXPECT_EQ(SequenceDetector::detect(shots), expected) << ::testing::PrintToString(row.biases);
    }
    // Two frames never make a bracket.
    EXPECT_TRUE(SequenceDetector::detect({shot(0, 0, -1), shot(1, 1, 1)}).empty());
}

TEST(SequenceDetector, ProbableBracketsFromExposureTimesNeedManualOrAutoBracket) {
    std::vector<SequenceShot> shots = {shot(0, 0, 0), shot(1, 1, 0), shot(2, 2, 0)};
    const double times[] = {1.0 / 250, 1.0 / 125, 1.0 / 60};  // 0, 1 and 2.06 stops: 0, 6 and 12 sixths
    for (int i = 0; i < 3; ++i) shots[static_cast<std::size_t>(i)].exposureTime = times[i];
    for (auto& s : shots) s.exposureProgram = 1;
    EXPECT_EQ(SequenceDetector::detect(shots), (std::vector{sequence(probable, {0, 1, 2}, 1)}));
    for (auto& s : shots) s.exposureProgram = 2;
    EXPECT_TRUE(SequenceDetector::detect(shots).empty());
    for (auto& s : shots) s.exposureMode = 2;
    EXPECT_EQ(SequenceDetector::detect(shots).size(), 1u);
    shots[1].exposureTime.reset();
    EXPECT_TRUE(SequenceDetector::detect(shots).empty());
}

TEST(SequenceDetector, WindowsNeedTheSameOpticsAndCloseFrames) {
    const auto bracket = [] { return std::vector<SequenceShot>{shot(0, 0, -1), shot(1, 1, 0), shot(2, 2, 1)}; };
    auto shots = bracket();
    shots[2].focalLength = 24.4;
    shots[1].fNumber = 8.04;
    EXPECT_EQ(SequenceDetector::detect(shots).size(), 1u);  // within the tolerances
    const std::function<void(SequenceShot&)> changes[] = {
        [](SequenceShot& s) { s.focalLength = 25; }, [](SequenceShot& s) { s.fNumber = 8.1; },
        [](SequenceShot& s) { s.iso = 200; },        [](SequenceShot& s) { s.whiteBalance = 1; },
        [](SequenceShot& s) { s.lens = "other"; },   [](SequenceShot& s) { s.focalLength.reset(); },
        [](SequenceShot& s) { s.time = 60; },        [](SequenceShot& s) { s.body = "B"; },
        [](SequenceShot& s) { s.time.reset(); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        shots = bracket();
        changes[i](shots[2]);
        EXPECT_TRUE(SequenceDetector::detect(shots).empty()) << i;
    }
}

TEST(SequenceDetector, GapThreshold) {
    EXPECT_DOUBLE_EQ(SequenceDetector::gapThreshold({}), 3.0);
    EXPECT_DOUBLE_EQ(SequenceDetector::gapThreshold({1, 1, 100}), 3.0);
    EXPECT_DOUBLE_EQ(SequenceDetector::gapThreshold({1, 1, 1, 1}), 2.0);
    EXPECT_NEAR(SequenceDetector::gapThreshold({0.5, 0.5, 0.5, 60, 60}), std::sqrt(0.5 * 60), 1e-9);
    EXPECT_DOUBLE_EQ(SequenceDetector::gapThreshold({10, 10, 10, 10}), 15.0);  // 20 s clamped
    EXPECT_DOUBLE_EQ(SequenceDetector::gapThreshold({0.001, 0.001, 0.001, 0.001}), 2.0);
    EXPECT_DOUBLE_EQ(SequenceDetector::gapThreshold({1, 1, 1, 1, INFINITY, NAN}), 2.0);  // only finite gaps count

    // The learnt threshold separates series: frames 4 s apart belong together when the folder's
    // pauses between series are long, not when they are short.
    std::vector<SequenceShot> shots = {shot(0, 0, -1), shot(1, 4, 0), shot(2, 8, 1), shot(3, 300, 0), shot(4, 600, 0), shot(5, 900, 0)};
    EXPECT_EQ(SequenceDetector::detect(shots).size(), 1u);
    shots = {shot(0, 0, -1), shot(1, 4, 0), shot(2, 8, 1), shot(3, 9, 5), shot(4, 10, 5), shot(5, 11, 5)};
    EXPECT_TRUE(SequenceDetector::detect(shots).empty());
}

TEST(SequenceDetector, BodiesApartAndResultsByFirstMember) {
    std::vector<SequenceShot> shots;
    // Body B's bracket has the smaller ids; body A's frames come first in the input.
    for (int i = 0; i < 3; ++i) shots.push_back(shot(10 + i, i, i - 1.0));
    for (int i = 0; i < 3; ++i) {
        shots.push_back(shot(i, i + 0.5, i - 1.0));
        shots.back().body = "B";
    }
    EXPECT_EQ(SequenceDetector::detect(shots), (std::vector{sequence(probable, {0, 1, 2}, 1), sequence(probable, {10, 11, 12}, 11)}));
    // Equal times are ordered by id.
    std::vector<SequenceShot> same = {shot(2, 0, 1), shot(0, 0, -1), shot(1, 0, 0)};
    EXPECT_EQ(SequenceDetector::detect(same), (std::vector{sequence(probable, {0, 1, 2}, 1)}));
}

TEST(SequenceDetector, ProbableSearchNeverSpansACertainBracket) {
    // -1 0 | tagged 1 2 3 | +1: the compensation series is split by the camera's own bracket.
    std::vector<SequenceShot> shots = {shot(0, 0, -1), shot(1, 1, 0), shot(2, 2, std::nullopt, tagged(1)),
                                       shot(3, 3, std::nullopt, tagged(2)), shot(4, 4, std::nullopt, tagged(3)), shot(5, 5, 1)};
    EXPECT_EQ(SequenceDetector::detect(shots), (std::vector{sequence(certain, {2, 3, 4}, 2)}));
    // The longest odd window wins over a shorter one at the same start.
    std::vector<SequenceShot> five;
    for (int i = 0; i < 5; ++i) five.push_back(shot(i, i, i - 2.0));
    EXPECT_EQ(SequenceDetector::detect(five), (std::vector{sequence(probable, {0, 1, 2, 3, 4}, 2)}));
}
