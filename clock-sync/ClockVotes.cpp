// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/ClockVotes.h"

#include <algorithm>
#include <cmath>

namespace corvane::ClockVotes {

// Stable, so votes with equal offsets keep their input order.
std::vector<ClockVote> inVoteOrder(std::vector<ClockVote> votes) {
    std::stable_sort(votes.begin(), votes.end(), [](const ClockVote& a, const ClockVote& b) { return a.offset < b.offset; });
    return votes;
}

// Needs votes sorted by offset. Slides a window of offsets at most width apart and returns the
// heaviest one as a half-open index range; an empty list gives {0, 0}. best starts at −1 so the
// first window wins even at weight 0. Offsets 0, 5, 100 of weight 1 with width 10: {0, 1}, then
// {0, 2} at weight 2; the window holding only 100 weighs 1 and loses.
std::pair<std::size_t, std::size_t> bestWindow(const std::vector<ClockVote>& votes, double width) {
    double total = 0;
    double best = -1;
    std::pair<std::size_t, std::size_t> result{0, votes.empty() ? 0 : 1};
    std::size_t left = 0;
    for (std::size_t i = 0; i < votes.size(); ++i) {
        total += votes[i].weight;
        while (votes[i].offset - votes[left].offset > width) {
            total -= votes[left].weight;
            ++left;
        }
        // A later window must be heavier by more than rounding noise to win.
        if (total > best + 1e-9) {
            result = {left, i + 1};
            best = total;
        }
    }
    return result;
}

// The offset of the first vote, in offset order, at which the running weight reaches half the
// total: offsets 10, 20, 30 weighing 1, 1, 2 give 20 (running 2 of 4). A total of 0 or less falls
// back to the middle element.
double weightedMedian(std::vector<ClockVote> votes) {
    votes = inVoteOrder(std::move(votes));
    if (votes.empty()) return 0;
    double total = 0;
    for (const auto& vote : votes) total += vote.weight;
    if (total > 0) {
        double running = 0;
        for (const auto& vote : votes) {
            running += vote.weight;
            if (running >= total * 0.5) return vote.offset;
        }
        // Reached only if rounding keeps the running sum just below half.
        return votes.back().offset;
    }
    return votes[votes.size() / 2].offset;
}

ClockPeak peak(const std::vector<ClockVote>& cluster) {
    double total = 0;
    for (const auto& vote : cluster) total += vote.weight;
    const auto [first, last] = bestWindow(cluster, preciseWindow);
    double windowTotal = 0;
    for (std::size_t i = first; i < last; ++i) windowTotal += cluster[i].weight;
    // Precise when a preciseWindow-wide window holds more than one vote and at least half the
    // weight; then only that window's votes shape the peak.
    const bool precise = last - first > 1 && windowTotal >= 0.5 * total;
    const std::vector<ClockVote> used =
        precise ? std::vector<ClockVote>(cluster.begin() + static_cast<std::ptrdiff_t>(first), cluster.begin() + static_cast<std::ptrdiff_t>(last))
                : cluster;
    ClockPeak result;
    // Halves away from zero; adding 0 turns a rounded −0 into 0, which reads (and is written) as "no offset".
    result.offset = std::round(weightedMedian(used)) + 0.0;
    std::vector<ClockVote> deviations = used;
    // The spread is the weighted median of absolute deviations, with the votes' own weights;
    // weightedMedian re-sorts them by deviation.
    for (auto& vote : deviations) vote.offset = std::fabs(vote.offset - result.offset);
    result.spread = weightedMedian(std::move(deviations));
    result.weight = precise ? windowTotal : total;
    result.votes = static_cast<int>(used.size());
    result.precise = precise;
    return result;
}

// Takes the heaviest peakWindow-wide window, turns it into a peak and removes its votes, so no two
// peaks share a vote; at most count peaks, none for count ≤ 0.
std::vector<ClockPeak> peaks(std::vector<ClockVote> votes, int count) {
    std::vector<ClockPeak> result;
    votes = inVoteOrder(std::move(votes));
    while (!votes.empty() && static_cast<int>(result.size()) < count) {
        const auto [first, last] = bestWindow(votes, peakWindow);
        const auto begin = votes.begin() + static_cast<std::ptrdiff_t>(first);
        const auto end = votes.begin() + static_cast<std::ptrdiff_t>(last);
        result.push_back(peak(std::vector<ClockVote>(begin, end)));
        votes.erase(begin, end);
    }
    return result;
}

std::vector<ClockVote> near(const ClockPeak& peak, const std::vector<ClockVote>& votes) {
    double radius = preciseWindow;
    // Not precise: three spreads, at least 300 s, so spread 50 gives 300 and spread 150 gives 450;
    // a NaN spread also gives 300.
    if (!peak.precise) {
        radius = 3 * peak.spread;
        if (std::isnan(radius) || radius < 300) radius = 300;
    }
    std::vector<ClockVote> result;
    for (const auto& vote : votes) {
        if (std::fabs(vote.offset - peak.offset) <= radius) result.push_back(vote);
    }
    return result;
}

// Fewer than 3 votes is always low. The ratio is the best peak's weight over the second's; with no
// second it divides by 1e-9. Best 6 against second 2.5 gives 2.4: not high (under 3), medium if a
// pair is confirmed or there are more than 4 votes. A NaN ratio fails the ≥ 2 test and gives low.
ClockConfidence confidence(const ClockPeak& best, const std::optional<ClockPeak>& second, int confirmed) {
    if (best.votes < 3) return ClockConfidence::low;
    const double divisor = std::max(second ? second->weight : 1e-9, 1e-9);
    const double ratio = best.weight / divisor;
    if (!(ratio >= 2)) return ClockConfidence::low;
    if (best.precise && best.votes > 4 && confirmed > 1 && ratio >= 3) return ClockConfidence::high;
    if (confirmed > 0 || best.votes > 4) return ClockConfidence::medium;
    return ClockConfidence::low;
}

}  // namespace corvane::ClockVotes
