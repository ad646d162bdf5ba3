// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/ClockEstimator.h"

#include "clock-sync/ClockVotes.h"
#include "clock-sync/ParallelWork.h"
#include "clock-sync/TaskCancellation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

namespace corvane {

namespace {

// Stable, so shots with equal times keep their input order; sample's gap rule and its thinning
// then always see them in that order.
void sortByTime(std::vector<ClockShot>& shots) {
    std::stable_sort(shots.begin(), shots.end(), [](const ClockShot& a, const ClockShot& b) { return a.time < b.time; });
}

// What the passes know of one other shot: its best vote so far (weight 0 for a non-vote) and the
// typical distance of its candidates.
struct Entry {
    ClockVote vote;
    float typical = 0;
};

// The match table, one entry per other shot, in the order the shots were first met.
class Matches {
public:
    // Points into entries_; a put of a new shot may grow the vector and move it, so a pointer from
    // find is only good until the next such put. In estimate, every put happens in the first pass,
    // before any pointer is kept.
    Entry* find(int other) {
        const auto found = index_.find(other);
        return found == index_.end() ? nullptr : &entries_[found->second];
    }
    // A second put for the same other shot overwrites its entry in place and keeps its first-met
    // position.
    void put(const Entry& entry) {
        if (Entry* old = find(entry.vote.other)) {
            *old = entry;
        } else {
            index_.emplace(entry.vote.other, entries_.size());
            entries_.push_back(entry);
        }
    }
    // Entries with weight 0 (the placeholders with reference −1) are left out, so they never reach
    // the peak search; order is the first-met order.
    std::vector<ClockVote> votes() const {
        std::vector<ClockVote> result;
        for (const auto& entry : entries_) {
            if (entry.vote.weight > 0) result.push_back(entry.vote);
        }
        return result;
    }

private:
    std::vector<Entry> entries_;
    // Other-shot id to its position in entries_.
    std::unordered_map<int, std::size_t> index_;
};

// Three spreads plus 6 s, held between 30 and 300 s: spread 10 gives 36, spread 2 gives 12 raised
// to 30, spread 200 gives 606 cut to 300. A NaN spread is caught first, since clamp does not order
// NaN.
double searchWindow(const ClockPeak& peak) {
    const double window = 3 * peak.spread + 6;
    if (std::isnan(window)) return 30;
    return std::clamp(window, 30.0, 300.0);
}

// In shot order; duplicate ids are kept.
std::vector<int> idsOf(const std::vector<ClockShot>& shots) {
    std::vector<int> ids;
    ids.reserve(shots.size());
    for (const auto& shot : shots) ids.push_back(shot.id);
    return ids;
}

}  // namespace

// The gap is measured from the last kept shot, not the previous one: shots at 0, 2 and 4 s with
// gap 3 keep 0 and 4.
std::vector<ClockShot> ClockEstimator::sample(std::vector<ClockShot> shots, int limit, double gap) {
    sortByTime(shots);
    std::vector<ClockShot> kept;
    for (const auto& shot : shots) {
        if (kept.empty() || shot.time - kept.back().time >= gap) kept.push_back(shot);
    }
    const std::size_t n = kept.size();
    if (limit > 1 && static_cast<std::size_t>(limit) < n) {
        // Evenly spaced indices that always include the first and last kept shot: n = 10, limit =
        // 4 gives step 3 and indices 0, 3, 6, 9. i * step never exceeds n − 1, so the index stays
        // in range.
        const double step = static_cast<double>(n - 1) / static_cast<double>(limit - 1);
        std::vector<ClockShot> thinned;
        thinned.reserve(static_cast<std::size_t>(limit));
        for (int i = 0; i < limit; ++i) thinned.push_back(kept[static_cast<std::size_t>(std::llround(i * step))]);
        return thinned;
    }
    return kept;
}

std::optional<ClockEstimate> ClockEstimator::estimate(const std::vector<ClockShot>& referenceShots, const std::vector<ClockShot>& otherShots,
                                                      SceneComparing& comparer) const {
    // A sorted copy of every reference shot; the second pass binary-searches it by time, and the
    // pointers it hands out stay valid because the copy is never changed afterwards.
    std::vector<ClockShot> fullReference = referenceShots;
    sortByTime(fullReference);
    const std::vector<ClockShot> referenceSample = sample(fullReference, referenceLimit, momentGap);
    const std::vector<ClockShot> otherSample = sample(otherShots, otherLimit, momentGap);
    // No estimate without at least one shot on each side.
    if (referenceSample.empty() || otherSample.empty()) return std::nullopt;

    // First pass: each other shot against every sampled reference shot within reach.
    std::vector<int> wanted = idsOf(referenceSample);
    const std::vector<int> otherIds = idsOf(otherSample);
    wanted.insert(wanted.end(), otherIds.begin(), otherIds.end());
    // Every id the first pass asks distances for is handed to prepare before its first distance
    // call.
    comparer.prepare(wanted);
    Matches matches;
    for (const auto& o : otherSample) {
        if (TaskCancellation::isCancelled()) return std::nullopt;
        std::vector<std::pair<float, const ClockShot*>> answers;
        for (const auto& r : referenceSample) {
            // Pairs further apart in time than maxOffset, in either direction, are not compared.
            if (std::fabs(r.time - o.time) > maxOffset) continue;
            if (const auto d = comparer.distance(r.id, o.id)) answers.emplace_back(*d, &r);
        }
        // With fewer than two candidates there is no typical distance; the shot gets no entry and
        // is also skipped by the second pass.
        if (answers.size() < 2) continue;
        std::stable_sort(answers.begin(), answers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        const float best = answers.front().first;
        // The element at size / 2 of the sorted distances: the third smallest of 4 or of 5; with 2
        // it is the larger one.
        const float typical = answers[answers.size() / 2].first;
        Entry entry;
        entry.typical = typical;
        // A vote needs an absolute and a relative match: best 0.3 and typical 0.6 pass (0.3 ≤
        // 0.39) and weigh 1 − 0.5 = 0.5; best 0.45 with the same typical fails the ratio and
        // leaves a placeholder.
        if (best <= maxDistance && typical > 0 && best <= maxRatio * typical) {
            entry.vote = {answers.front().second->time - o.time, static_cast<double>(1.0f - best / typical), answers.front().second->id, o.id, best};
        } else {
            // The placeholder keeps the best distance, so the second pass's secondLook filter and
            // its "closer than before" test still see it.
            entry.vote = {0, 0, -1, o.id, best};  // the second pass may still improve it
        }
        matches.put(entry);
    }

    std::vector<ClockPeak> found = ClockVotes::peaks(matches.votes(), 3);
    if (found.empty()) return std::nullopt;
    // Copied, because found is reused for later peak searches.
    const ClockPeak first = found.front();
    const double window = searchWindow(first);

    // Second pass: around the first peak, against every reference shot, not just the sampled ones.
    auto referenceNear = [&](const ClockShot& o) {
        // Reference shots whose time lies within window of o.time plus the first peak's offset:
        // offset 3600, window 30 and o.time 100 give 3670 to 3730.
        const double low = o.time + first.offset - window, high = o.time + first.offset + window;
        // Relies on fullReference being sorted by time.
        auto it = std::lower_bound(fullReference.begin(), fullReference.end(), low, [](const ClockShot& s, double t) { return s.time < t; });
        std::vector<const ClockShot*> result;
        for (; it != fullReference.end() && it->time <= high; ++it) result.push_back(&*it);
        return result;
    };
    // With the defaults, shots whose first-pass best distance is at most 0.8 get a second look,
    // including placeholders that failed the 0.6 limit.
    const float secondLook = maxDistance + 0.2f;
    std::vector<int> windowIds;
    for (const auto& o : otherSample) {
        const Entry* entry = matches.find(o.id);
        // Written as a negated <= so that a NaN distance is skipped too.
        if (!entry || !(entry->vote.distance <= secondLook)) continue;
        for (const ClockShot* r : referenceNear(o)) windowIds.push_back(r->id);
    }
    // A reference shot can be near several other shots; sort and unique leave each id once before
    // prepare.
    std::sort(windowIds.begin(), windowIds.end());
    windowIds.erase(std::unique(windowIds.begin(), windowIds.end()), windowIds.end());
    comparer.prepare(windowIds);
    for (const auto& o : otherSample) {
        if (TaskCancellation::isCancelled()) return std::nullopt;
        Entry* entry = matches.find(o.id);
        if (!entry || !(entry->vote.distance <= secondLook)) continue;
        std::optional<float> smallest;
        const ClockShot* best = nullptr;
        for (const ClockShot* r : referenceNear(o)) {
            const auto d = comparer.distance(r->id, o.id);
            // Only finite distances compete.
            if (!d || std::isnan(*d) || std::isinf(*d)) continue;
            // Strict <, so on equal distances the earliest reference shot in time wins.
            if (!smallest || *d < *smallest) {
                smallest = *d;
                best = r;
            }
        }
        if (!smallest) continue;
        const float d = *smallest;
        // The new pair must be strictly closer than the current vote and pass the same limits
        // against the first pass's typical distance; finding the same pair again changes nothing.
        if (d < entry->vote.distance && d <= maxDistance && entry->typical > 0 && d <= maxRatio * entry->typical) {
            entry->vote = {best->time - o.time, static_cast<double>(1.0f - d / entry->typical), best->id, o.id, d};
        }
    }

    // Geometry rounds: the closest pairs near the leading peak are checked by their edges; pairs
    // that do not line up lose their vote, and when many fail the peaks are looked at again.
    std::vector<ClockVote> votes = matches.votes();
    // Keyed by other-shot id and kept across rounds, so no shot is geometry-checked twice.
    std::set<int> confirmedIds, checkedIds;
    for (int round = 1;; ++round) {
        found = ClockVotes::peaks(votes, 3);
        if (found.empty()) return std::nullopt;
        std::vector<ClockVote> candidates;
        // Only votes near the current leading peak whose other shot has not been checked yet.
        for (const auto& vote : ClockVotes::near(found.front(), votes)) {
            if (!checkedIds.count(vote.other)) candidates.push_back(vote);
        }
        // Closest pairs first, so the limited checks go to the likeliest matches.
        std::stable_sort(candidates.begin(), candidates.end(), [](const ClockVote& a, const ClockVote& b) { return a.distance < b.distance; });
        const int n = std::min(geometryChecks, static_cast<int>(candidates.size()));
        // Nothing left to check ends the rounds.
        if (n == 0) break;
        if (TaskCancellation::isCancelled()) return std::nullopt;
        // The checks are independent: they run side by side, and their answers apply in order.
        std::vector<std::optional<double>> overlaps(static_cast<std::size_t>(n));
        ParallelWork::forEach(overlaps.size(), [&](std::size_t k) {
            // Each task writes only its own slot; a task that sees cancellation leaves its slot
            // empty.
            if (!TaskCancellation::isCancelled()) overlaps[k] = comparer.overlap(candidates[k].reference, candidates[k].other);
        });
        if (TaskCancellation::isCancelled()) return std::nullopt;
        std::set<int> rejected;
        for (int k = 0; k < n; ++k) {
            const int other = candidates[static_cast<std::size_t>(k)].other;
            checkedIds.insert(other);
            const auto& answer = overlaps[static_cast<std::size_t>(k)];
            // No answer: the shot counts as checked but is neither confirmed nor rejected, and its
            // vote stays.
            if (!answer) continue;
            if (*answer >= minimumOverlap) {
                confirmedIds.insert(other);
            } else {
                rejected.insert(other);
            }
        }
        // Rejected votes leave the pool, so the next peak search and the final result no longer
        // count them.
        std::erase_if(votes, [&](const ClockVote& vote) { return rejected.count(vote.other) > 0; });
        // Stops when at most half the checks failed (n = 8: 4 rejections stop, 5 trigger another
        // round with the peaks looked at again), and after the third round in any case.
        if (n / 2 >= static_cast<int>(rejected.size()) || round >= 3) break;
    }

    // Final peaks, after every rejection.
    found = ClockVotes::peaks(votes, 3);
    if (found.empty()) return std::nullopt;
    const ClockPeak& best = found.front();
    const std::optional<ClockPeak> second = found.size() > 1 ? std::optional<ClockPeak>(found[1]) : std::nullopt;
    std::vector<ClockVote> nearVotes = ClockVotes::near(best, votes);
    int confirmed = 0;
    // Confirmed votes counted only within the winning peak's reach.
    for (const auto& vote : nearVotes) confirmed += confirmedIds.count(vote.other) ? 1 : 0;
    std::stable_sort(nearVotes.begin(), nearVotes.end(), [&](const ClockVote& a, const ClockVote& b) {
        const bool ca = confirmedIds.count(a.other) > 0, cb = confirmedIds.count(b.other) > 0;
        if (ca != cb) return ca;
        return a.distance < b.distance;
    });

    ClockEstimate result;
    result.offset = best.offset;
    result.spread = best.spread;
    result.precise = best.precise;
    result.votes = best.votes;
    result.confirmed = confirmed;
    result.confidence = ClockVotes::confidence(best, second, confirmed);
    // Every peak after the best, in the order peaks returned them.
    for (std::size_t i = 1; i < found.size(); ++i) result.alternatives.push_back(found[i].offset);
    // At most three pairs from the sorted near votes, so confirmed pairs come first.
    for (std::size_t i = 0; i < nearVotes.size() && i < 3; ++i) {
        result.evidence.push_back({nearVotes[i].reference, nearVotes[i].other, confirmedIds.count(nearVotes[i].other) > 0});
    }
    return result;
}

namespace ClockProposals {

std::vector<ClockProposal> propose(const std::vector<ClockShot>& shots, const ClockEstimator& estimator, SceneComparing& comparer) {
    // Groups by body key; the map keeps the keys ascending.
    std::map<std::string, std::vector<ClockShot>> byBody;
    for (const auto& shot : shots) byBody[shot.body].push_back(shot);
    // A single body has nothing to be measured against.
    if (byBody.size() < 2) return {};
    // Pointers into byBody's elements, valid while byBody lives.
    std::vector<const std::pair<const std::string, std::vector<ClockShot>>*> bodies;
    for (const auto& group : byBody) bodies.push_back(&group);
    // More shots first; equal counts by key (the map already holds them in key order).
    std::stable_sort(bodies.begin(), bodies.end(), [](const auto* a, const auto* b) { return a->second.size() > b->second.size(); });
    std::vector<ClockProposal> result;
    const auto& reference = *bodies.front();
    for (std::size_t i = 1; i < bodies.size(); ++i) {
        if (TaskCancellation::isCancelled()) break;
        // A body whose estimate fails gets no proposal; the others still do.
        if (auto estimate = estimator.estimate(reference.second, bodies[i]->second, comparer)) {
            result.push_back({bodies[i]->first, reference.first, std::move(*estimate)});
        }
    }
    return result;
}

}  // namespace ClockProposals
}  // namespace corvane
