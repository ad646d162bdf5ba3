// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/ClockVotes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace corvane;

namespace {

// Votes at the given offsets, all with one weight, numbered 0, 1, … in the third field and 100,
// 101, … in the fourth.
std::vector<ClockVote> votesAt(std::initializer_list<double> offsets, double weight = 1) {
    std::vector<ClockVote> votes;
    int id = 0;
    // The comma keeps the push and the increment in one loop body.
    for (const double offset : offsets) votes.push_back({offset, weight, id, 100 + id, 0.1f}), ++id;
    return votes;
}

}  // namespace

TEST(ClockVotesTest, PeaksTakeTheHeaviestWindowFirst) {
    // 0 and 5 share a window and together outweigh 700, so they come first. With 3 as the second
    // argument only two peaks come back, because the votes form just two groups.
    const auto found = ClockVotes::peaks(votesAt({700, 0, 5}), 3);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].votes, 2);
    EXPECT_DOUBLE_EQ(found[0].weight, 2);
    EXPECT_EQ(found[1].votes, 1);
    EXPECT_DOUBLE_EQ(found[1].offset, 700);
    // A second argument of 0 and an empty vote list both give no peaks.
    EXPECT_TRUE(ClockVotes::peaks(votesAt({1, 2}), 0).empty());
    EXPECT_TRUE(ClockVotes::peaks({}, 3).empty());
}

TEST(ClockVotesTest, EquallyHeavyWindowsPreferTheSmallerOffsets) {
    // Both pairs weigh 2; the pair at 0 and 1 is listed first even though its votes come later in
    // the input.
    const auto found = ClockVotes::peaks(votesAt({2000, 2001, 0, 1}), 3);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_DOUBLE_EQ(found[0].offset, 0);
    EXPECT_LT(found[0].offset, found[1].offset);
}

TEST(ClockVotesTest, APreciseClusterUsesItsSixSecondWindow) {
    // 100, 101 and 104 fit within six seconds and 300 does not, giving median 101, weight 3, votes
    // 3 and a precise peak.
    const ClockPeak p = ClockVotes::peak(ClockVotes::inVoteOrder(votesAt({100, 101, 104, 300})));
    EXPECT_EQ(p, (ClockPeak{101, 3, 3, 1, true}));
    // A cluster whose best 6 s window holds one vote is never precise.
    const ClockPeak loose = ClockVotes::peak(ClockVotes::inVoteOrder(votesAt({100, 200, 300})));
    EXPECT_FALSE(loose.precise);
    // With no tight cluster, the peak takes all three votes and their median, 200.
    EXPECT_DOUBLE_EQ(loose.offset, 200);
    EXPECT_DOUBLE_EQ(loose.weight, 3);
    EXPECT_EQ(loose.votes, 3);
}

TEST(ClockVotesTest, WeightedMedianAndRounding) {
    auto two = votesAt({10, 20});
    two[1].weight = 3;
    // With weights 1 and 3, the running sum reaches half the total (2) only at 20.
    EXPECT_DOUBLE_EQ(ClockVotes::weightedMedian(two), 20);
    // Votes are sorted by offset first, so with equal weights the sum reaches half at 10.
    EXPECT_DOUBLE_EQ(ClockVotes::weightedMedian(votesAt({20, 10})), 10);
    // No votes give 0.
    EXPECT_DOUBLE_EQ(ClockVotes::weightedMedian({}), 0);
    EXPECT_DOUBLE_EQ(ClockVotes::weightedMedian(votesAt({1, 2, 3}, 0)), 2);  // no weight: the middle vote
    EXPECT_DOUBLE_EQ(ClockVotes::peak(votesAt({12, 13})).offset, 12);  // the running sum reaches half at the first vote
    // Halves round away from zero: 12.5 becomes 13 and −12.5 becomes −13.
    EXPECT_DOUBLE_EQ(ClockVotes::peak(votesAt({12.5})).offset, 13);
    EXPECT_DOUBLE_EQ(ClockVotes::peak(votesAt({-12.5})).offset, -13);
    // −0.3 rounds to a plain 0, never to −0.
    EXPECT_FALSE(std::signbit(ClockVotes::peak(votesAt({-0.3})).offset));
}

TEST(ClockVotesTest, NearUsesThePeakRadius) {
    const auto votes = votesAt({0, 6, 7, 290, 310, 440, 460});
    auto offsets = [](const std::vector<ClockVote>& v) {
        std::vector<double> o;
        for (const auto& vote : v) o.push_back(vote.offset);
        return o;
    };
    // A precise peak reaches a vote 6 seconds away but not one 7 seconds away.
    EXPECT_EQ(offsets(ClockVotes::near({0, 1, 2, 0, true}, votes)), (std::vector<double>{0, 6}));
    // A loose peak with spread 50 reaches 290 but not 310.
    EXPECT_EQ(offsets(ClockVotes::near({0, 1, 2, 50, false}, votes)), (std::vector<double>{0, 6, 7, 290}));
    // Spread 150 reaches 440 but not 460.
    EXPECT_EQ(offsets(ClockVotes::near({0, 1, 2, 150, false}, votes)), (std::vector<double>{0, 6, 7, 290, 310, 440}));
    // A NaN spread gives the same reach as spread 50.
    EXPECT_EQ(offsets(ClockVotes::near({0, 1, 2, std::nan(""), false}, votes)), (std::vector<double>{0, 6, 7, 290}));
}

TEST(ClockVotesTest, Confidence) {
    struct Row {
        ClockPeak best;
        std::optional<ClockPeak> second;
        int confirmed;
        ClockConfidence expected;
    };
    // A precise best peak of weight 4 with five votes. Each row's ratio is this weight divided by
    // the second peak's weight.
    const ClockPeak five{0, 4, 5, 1, true};
    const Row rows[] = {
        {{0, 4, 4, 1, true}, std::nullopt, 0, ClockConfidence::low},     // medium needs more than 4 votes or a confirmation
        {{0, 4, 4, 1, true}, std::nullopt, 1, ClockConfidence::medium},
        {{0, 2, 2, 1, true}, std::nullopt, 2, ClockConfidence::low},     // fewer than 3 votes
        {five, ClockPeak{9, 1, 1, 0, false}, 2, ClockConfidence::high},  // ratio 4
        {five, ClockPeak{9, 1.6, 1, 0, false}, 2, ClockConfidence::medium},  // ratio 2.5
        {five, ClockPeak{9, 2.5, 1, 0, false}, 2, ClockConfidence::low},     // ratio 1.6
        {five, std::nullopt, 1, ClockConfidence::medium},                    // a second confirmation is needed for high
        {{0, 4, 5, 1, false}, std::nullopt, 3, ClockConfidence::medium},     // not precise
    };
    // confidence takes the best peak, the optional runner-up and the number of confirmations.
    for (const auto& row : rows) EXPECT_EQ(ClockVotes::confidence(row.best, row.second, row.confirmed), row.expected);
}

TEST(ClockVotesTest, ConfidenceRawValues) {
    // Raw 2 is high and medium is 1; 3 and −1 lie outside the range and give nullopt.
    EXPECT_EQ(fromRaw<ClockConfidence>(std::int64_t{2}), ClockConfidence::high);
    EXPECT_EQ(fromRaw<ClockConfidence>(std::int64_t{3}), std::nullopt);
    EXPECT_EQ(fromRaw<ClockConfidence>(std::int64_t{-1}), std::nullopt);
    EXPECT_EQ(toRaw(ClockConfidence::medium), 1);
    // The enum orders low below high, so levels can be compared.
    EXPECT_LT(ClockConfidence::low, ClockConfidence::high);
}
