// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/ClockEstimator.h"
#include "clock-sync/TaskCancellation.h"
#include "clock-sync/tests/FakeComparer.h"

#include <gtest/gtest.h>

#include <set>

using namespace corvane;
using corvane::testing::FakeComparer;

namespace {

std::vector<int> idsOf(const std::vector<ClockShot>& shots) {
    std::vector<int> ids;
    for (const auto& s : shots) ids.push_back(s.id);
    return ids;
}

// One event: `moments` moments a minute apart, body "a" (ids 0…) shooting each, body "b" (ids
// 1000…) shooting each with its clock `offset` seconds ahead. Matching moments are 0.2 apart in
// scene distance, everything else 1.0.
struct Event {
    std::vector<ClockShot> a, b;
    FakeComparer comparer;
    Event(int moments, double offset) {
        for (int m = 0; m < moments; ++m) {
            a.push_back({m, "a", 1000.0 + 60 * m});
            b.push_back({1000 + m, "b", 1000.0 + 60 * m + offset});
            comparer.distances[{m, 1000 + m}] = 0.2f;
        }
    }
};

}  // namespace

TEST(ClockEstimatorTest, Sampling) {
    std::vector<ClockShot> shots;
    for (int i = 0; i < 10; ++i) shots.push_back({i, "a", 10.0 * (9 - i)});  // given in reverse time order
    EXPECT_EQ(idsOf(ClockEstimator::sample(shots, 4, 3)), (std::vector<int>{9, 6, 3, 0}));
    EXPECT_EQ(idsOf(ClockEstimator::sample(shots, 1, 3)).size(), 10u);
    EXPECT_EQ(idsOf(ClockEstimator::sample(shots, 10, 3)).size(), 10u);
    // n = 10, limit 7: step 1.5, indexes 0, 1.5→2, 3, 4.5→5, 6, 7.5→8, 9.
    EXPECT_EQ(idsOf(ClockEstimator::sample(shots, 7, 3)), (std::vector<int>{9, 7, 6, 4, 3, 1, 0}));
    // Moments: a shot less than the gap after the last kept one is dropped; exactly the gap is kept;
    // equal times keep their given order.
    const std::vector<ClockShot> burst = {{1, "a", 0}, {2, "a", 1}, {3, "a", 3}, {4, "a", 4}, {5, "a", 0}};
    EXPECT_EQ(idsOf(ClockEstimator::sample(burst, 0, 3)), (std::vector<int>{1, 3}));
    EXPECT_TRUE(ClockEstimator::sample({}, 5, 3).empty());
}

TEST(ClockEstimatorTest, AWholeEventGivesItsOffsetWithHighConfidence) {
    for (const double offset : {3797.0, -1200.0, 39600.0, 0.0}) {
        Event event(30, offset);
        const auto estimate = ClockEstimator{}.estimate(event.a, event.b, event.comparer);
        ASSERT_TRUE(estimate) << offset;
        EXPECT_DOUBLE_EQ(estimate->offset, -offset);
        EXPECT_EQ(estimate->votes, 30);
        EXPECT_TRUE(estimate->precise);
        EXPECT_EQ(estimate->confidence, ClockConfidence::high);
        EXPECT_EQ(estimate->confirmed, 8);  // one round of 8 checks: no rejection ends the rounds
        EXPECT_TRUE(estimate->alternatives.empty());
        ASSERT_EQ(estimate->evidence.size(), 3u);
        for (const auto& pair : estimate->evidence) {
            EXPECT_TRUE(pair.confirmed);
            EXPECT_EQ(pair.other, pair.reference + 1000);
        }
    }
}

TEST(ClockEstimatorTest, ASingleVoteIsEnoughUnlessItsEdgesDisagree) {
    const std::vector<ClockShot> reference = {{0, "a", 0}, {1, "a", 100}};
    const std::vector<ClockShot> other = {{10, "b", 40}};
    FakeComparer comparer;
    comparer.distances = {{{0, 10}, 0.2f}, {{1, 10}, 0.5f}};  // typical 0.5: votes with weight 0.6
    auto estimate = ClockEstimator{}.estimate(reference, other, comparer);
    ASSERT_TRUE(estimate);
    EXPECT_DOUBLE_EQ(estimate->offset, -40);
    EXPECT_EQ(estimate->votes, 1);
    EXPECT_EQ(estimate->confidence, ClockConfidence::low);
    EXPECT_EQ(estimate->evidence, (std::vector<ClockPair>{{0, 10, true}}));

    comparer.overlaps[{0, 10}] = 0.1;  // 1 rejection > 1 / 2: another round finds no peak
    EXPECT_FALSE(ClockEstimator{}.estimate(reference, other, comparer));

    comparer.overlaps[{0, 10}] = std::nullopt;  // unmeasurable: the vote stays, unconfirmed
    estimate = ClockEstimator{}.estimate(reference, other, comparer);
    ASSERT_TRUE(estimate);
    EXPECT_EQ(estimate->confirmed, 0);
    EXPECT_EQ(estimate->evidence, (std::vector<ClockPair>{{0, 10, false}}));
}

TEST(ClockEstimatorTest, ShotsThatCannotVote) {
    const std::vector<ClockShot> reference = {{0, "a", 0}, {1, "a", 100}};
    const std::vector<ClockShot> other = {{10, "b", 40}};
    struct Row {
        std::optional<float> first, second;
        const char* why;
    };
    const Row rows[] = {
        {0.3f, 0.4f, "0.3 is more than 0.65 × 0.4"},
        {0.2f, std::nullopt, "only one answered candidate"},
        {0.61f, 5.0f, "best above 0.6"},
        {0.0f, 0.0f, "typical 0"},
    };
    for (const auto& row : rows) {
        FakeComparer comparer;
        comparer.distances = {{{0, 10}, row.first}, {{1, 10}, row.second}};
        EXPECT_FALSE(ClockEstimator{}.estimate(reference, other, comparer)) << row.why;
    }
    // A body none of whose shots has two reference shots within 14 h.
    FakeComparer comparer;
    comparer.otherDistance = 0.1f;
    EXPECT_FALSE(ClockEstimator{}.estimate(reference, {{10, "b", 60'000}}, comparer));
    EXPECT_FALSE(ClockEstimator{}.estimate({}, other, comparer));
}

TEST(ClockEstimatorTest, TheSecondPassFindsPartnersTheSampleLeftOut) {
    // Reference shots every 10 s, sampled down to 3; each other shot's true partner is unsampled,
    // and the sampled shot 10 s away is a weaker match.
    std::vector<ClockShot> reference;
    for (int i = 0; i <= 40; ++i) reference.push_back({i, "a", 10.0 * i});
    std::vector<ClockShot> other;
    FakeComparer comparer;
    const int partners[] = {1, 19, 21, 39, 38, 2};
    for (int k = 0; k < 6; ++k) {
        const int partner = partners[k];
        other.push_back({100 + k, "b", 10.0 * partner + 500});
        comparer.distances[{partner, 100 + k}] = 0.1f;
        const int sampled = partner < 10 ? 0 : partner < 30 ? 20 : 40;
        comparer.distances[{sampled, 100 + k}] = 0.4f;
    }
    ClockEstimator estimator;
    estimator.referenceLimit = 3;
    const auto estimate = estimator.estimate(reference, other, comparer);
    ASSERT_TRUE(estimate);
    EXPECT_DOUBLE_EQ(estimate->offset, -500);
    EXPECT_TRUE(estimate->precise);
    EXPECT_EQ(estimate->votes, 6);
}

TEST(ClockEstimatorTest, GeometryRoundsDropPairsWhoseEdgesDisagree) {
    // A true cluster at −3797 s and a heavier false one at +100 s whose pairs all fail the edge check.
    Event event(12, 3797);
    for (int m = 0; m < 12; ++m) {
        for (int k = 0; k < 2; ++k) {
            const int id = 2000 + 2 * m + k;
            event.b.push_back({id, "b", 1000.0 + 60 * m - 100 + k * 0.5 + (k ? 30 : 0)});
            event.comparer.distances[{m, id}] = 0.1f;
            event.comparer.overlaps[{m, id}] = 0.05;
        }
    }
    const auto estimate = ClockEstimator{}.estimate(event.a, event.b, event.comparer);
    ASSERT_TRUE(estimate);
    EXPECT_DOUBLE_EQ(estimate->offset, -3797);
    EXPECT_LE(event.comparer.overlapAsked.size(), 24u);  // never more than 3 rounds of 8
    std::set<std::pair<int, int>> asked(event.comparer.overlapAsked.begin(), event.comparer.overlapAsked.end());
    EXPECT_EQ(asked.size(), event.comparer.overlapAsked.size());  // no pair checked twice
}

TEST(ClockEstimatorTest, CancellationEndsTheEstimateAndTheProposals) {
    Event event(10, 60);
    CancellationToken token;
    TaskCancellation::Scope scope(&token);
    EXPECT_TRUE(ClockEstimator{}.estimate(event.a, event.b, event.comparer));
    int asked = 0;
    event.comparer.onDistance = [&] {
        if (++asked == 5) token.cancel();
    };
    EXPECT_FALSE(ClockEstimator{}.estimate(event.a, event.b, event.comparer));
    std::vector<ClockShot> all = event.a;
    all.insert(all.end(), event.b.begin(), event.b.end());
    EXPECT_TRUE(ClockProposals::propose(all, ClockEstimator{}, event.comparer).empty());
}

TEST(ClockEstimatorTest, ProposalsUseTheBodyWithTheMostShotsAsReference) {
    // Bodies "b" and "c" with 50 shots each, "z" with 80: "z" is the reference, then "b", "c".
    std::vector<ClockShot> shots;
    FakeComparer comparer;
    for (int m = 0; m < 80; ++m) shots.push_back({m, "z", 60.0 * m});
    for (int m = 0; m < 50; ++m) {
        shots.push_back({1000 + m, "c", 60.0 * m + 120});
        shots.push_back({2000 + m, "b", 60.0 * m - 7});
        comparer.distances[{m, 1000 + m}] = 0.2f;
        comparer.distances[{m, 2000 + m}] = 0.2f;
    }
    const auto proposals = ClockProposals::propose(shots, ClockEstimator{}, comparer);
    ASSERT_EQ(proposals.size(), 2u);
    EXPECT_EQ(proposals[0].body, "b");
    EXPECT_EQ(proposals[0].reference, "z");
    EXPECT_DOUBLE_EQ(proposals[0].estimate.offset, 7);
    EXPECT_EQ(proposals[1].body, "c");
    EXPECT_DOUBLE_EQ(proposals[1].estimate.offset, -120);
    EXPECT_TRUE(ClockProposals::propose({shots.front()}, ClockEstimator{}, comparer).empty());
}
