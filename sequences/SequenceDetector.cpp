// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sequences/SequenceDetector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

namespace corvane::SequenceDetector {

namespace {

// The lengths a probable window may have; the fixed arrays below are sized by the longest.
constexpr std::size_t shortestProbable = 3;
constexpr std::size_t longestProbable = 15;

using Frames = std::vector<const SequenceShot*>;

// A missing exposure time counts as zero.
double exposureOf(const SequenceShot& shot) { return shot.exposureTime.value_or(0.0); }

// Halves away from zero, as std::llround rounds.
long long rounded(double value) { return std::llround(value); }

// Two missing values count as equal; a value never matches a missing one.
template <typename T>
bool sameOrBothMissing(const std::optional<T>& a, const std::optional<T>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

// The tolerance is inclusive, and two missing values match.
bool within(const std::optional<double>& a, const std::optional<double>& b, double tolerance) {
    if (a.has_value() != b.has_value()) return false;
    return !a || std::fabs(*a - *b) <= tolerance;
}

// Compensations are compared in rounded hundredths of a stop, missing ones as zero, so 0.33 and
// 0.333 are alike; `count` must be at least one.
bool biasesVary(const SequenceShot* const* frames, std::size_t count) {
    const long long first = rounded(frames[0]->bias.value_or(0.0) * 100);
    for (std::size_t i = 1; i < count; ++i)
        if (rounded(frames[i]->bias.value_or(0.0) * 100) != first) return true;
    return false;
}

// Steps in sixths of a stop: thirds and halves of a stop compare alike.
bool snapped(const std::array<double, longestProbable>& values, std::size_t count, std::array<long long, longestProbable>& steps) {
    // A grid fits when every value times perStop lies within 0.2 of a whole number.
    const auto fits = [&](double perStop) {
        for (std::size_t i = 0; i < count; ++i)
            if (std::fabs(perStop * values[i] - std::round(perStop * values[i])) >= 0.2) return false;
        return true;
    };
    // Thirds are tried first; whole stops fit both and give the same sixths. For example, -1, 0,
    // +1 become -3, 0, 3 and then -6, 0, 6, while 0.5 fails thirds (1.5) and becomes 3 through
    // halves.
    if (fits(3)) {
        for (std::size_t i = 0; i < count; ++i) steps[i] = rounded(3 * values[i]) * 2;
        return true;
    }
    if (fits(2)) {
        for (std::size_t i = 0; i < count; ++i) steps[i] = rounded(2 * values[i]) * 3;
        return true;
    }
    return false;
}

// Evenly spaced, at least a stop wide, shot in ascending, descending or centre-first order.
bool patternHolds(const std::array<long long, longestProbable>& steps, std::size_t count) {
    if (count < 3 || count > longestProbable) return false;
    std::array<long long, longestProbable> sorted = steps;
    // Insertion sort: at most 15 values.
    for (std::size_t i = 1; i < count; ++i)
        for (std::size_t j = i; j > 0 && sorted[j] < sorted[j - 1]; --j) std::swap(sorted[j], sorted[j - 1]);
    // The values must be distinct, span at least six sixths (one stop) and be evenly spaced by at
    // least two (a third).
    for (std::size_t i = 1; i < count; ++i)
        if (sorted[i] == sorted[i - 1]) return false;
    if (sorted[count - 1] - sorted[0] < 6) return false;
    const long long difference = sorted[1] - sorted[0];
    if (difference < 2) return false;
    for (std::size_t i = 2; i < count; ++i)
        if (sorted[i] - sorted[i - 1] != difference) return false;

    if (std::equal(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(count), sorted.begin())) return true;
    // `sorted` holds all 15 slots, so the reverse iterator skips the unused tail and starts at
    // sorted[count - 1].
    if (std::equal(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(count), sorted.rbegin() + static_cast<std::ptrdiff_t>(longestProbable - count)))
        return true;
    // Centre-first needs an odd count: the middle value first, then pairs one step farther out
    // each, low and high in either order, so 0, -6, 6, 12, -12 passes.
    if (count % 2 == 0) return false;
    const long long centre = sorted[count / 2];
    if (steps[0] != centre) return false;
    for (std::size_t k = 1; 2 * k < count; ++k) {
        const long long a = steps[2 * k - 1];
        const long long b = steps[2 * k];
        const long long low = centre - static_cast<long long>(k) * difference;
        const long long high = centre + static_cast<long long>(k) * difference;
        if (!((a == low && b == high) || (a == high && b == low))) return false;
    }
    return true;
}

// How many frames from the first one agree with it in optics and follow each other closely enough:
// every window from the first frame up to that length passes these tests, and no longer one does.
std::size_t reachOf(const SequenceShot* const* frames, std::size_t available, double threshold) {
    // Every frame must have a time; no window goes past `available`.
    const SequenceShot& first = *frames[0];
    for (std::size_t i = 1; i < available; ++i) {
        const SequenceShot& frame = *frames[i];
        if (!within(frame.focalLength, first.focalLength, 0.5) || !within(frame.fNumber, first.fNumber, 0.05) ||
            !sameOrBothMissing(frame.iso, first.iso) || !sameOrBothMissing(frame.whiteBalance, first.whiteBalance) ||
            !sameOrBothMissing(frame.lens, first.lens))
            return i;
        const SequenceShot& previous = *frames[i - 1];
        // The pause runs from the previous exposure's end and may exceed the threshold by that
        // exposure's length, so after a 4 s exposure with a 2 s threshold a 6 s pause still
        // passes.
        const double pause = std::max(0.0, *frame.time - *previous.time - exposureOf(previous));
        if (pause > threshold + exposureOf(previous)) return i;
    }
    return available;
}

// The exposure part of the window test: compensations that vary, or exposure times of a manual or
// auto-bracketed series, evenly spaced on a grid of thirds or halves of a stop.
bool exposuresPass(const SequenceShot* const* frames, std::size_t count) {
    std::array<double, longestProbable> values{};
    // Varying compensations are the stops themselves; otherwise the times must come all from
    // manual program 1 or all from auto-bracket mode 2, each positive and finite.
    if (biasesVary(frames, count)) {
        for (std::size_t i = 0; i < count; ++i) values[i] = frames[i]->bias.value_or(0.0);
    } else {
        bool manual = true;
        bool autoBracket = true;
        for (std::size_t i = 0; i < count; ++i) {
            manual = manual && frames[i]->exposureProgram == 1;
            autoBracket = autoBracket && frames[i]->exposureMode == 2;
            if (!frames[i]->exposureTime || !(*frames[i]->exposureTime > 0) || !std::isfinite(*frames[i]->exposureTime)) return false;
        }
        if (!manual && !autoBracket) return false;
        // Stops relative to the first frame: 1/100, 1/50 and 1/200 give 0, 1 and -1, which snap to
        // 0, 6 and -6 and pass as centre-first.
        for (std::size_t i = 0; i < count; ++i) values[i] = std::log2(*frames[i]->exposureTime / *frames[0]->exposureTime);
    }
    std::array<long long, longestProbable> steps{};
    return snapped(values, count, steps) && patternHolds(steps, count);
}

int coverOf(const SequenceShot* const* frames, std::size_t count) {
    // The cover is the frame nearest zero compensation, the earliest on ties; without varying
    // compensation it is the first frame with the lower median time, e.g. 1/100 among 1/50, 1/100
    // and 1/200.
    if (biasesVary(frames, count)) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < count; ++i)
            if (std::fabs(frames[i]->bias.value_or(0.0)) < std::fabs(frames[best]->bias.value_or(0.0))) best = i;
        return frames[best]->id;
    }
    std::vector<double> times;
    times.reserve(count);
    for (std::size_t i = 0; i < count; ++i) times.push_back(exposureOf(*frames[i]));
    std::sort(times.begin(), times.end());
    const double median = times[(count - 1) / 2];
    for (std::size_t i = 0; i < count; ++i)
        if (exposureOf(*frames[i]) == median) return frames[i]->id;
    return frames[0]->id;
}

// Members keep the frames' capture order.
DetectedSequence sequenceOf(const SequenceShot* const* frames, std::size_t count, SequenceConfidence confidence) {
    DetectedSequence sequence;
    sequence.kind = SequenceKind::hdr;
    sequence.confidence = confidence;
    sequence.members.reserve(count);
    for (std::size_t i = 0; i < count; ++i) sequence.members.push_back(frames[i]->id);
    sequence.cover = coverOf(frames, count);
    return sequence;
}

void findProbable(const Frames& frames, double threshold, std::vector<DetectedSequence>& out) {
    const std::size_t count = frames.size();
    // The scan is greedy: a passing window is kept and the next one starts after it; when none
    // passes, the scan moves on by one frame.
    if (count <= 2) return;
    std::size_t start = 0;
    while (start + shortestProbable <= count) {
        const std::size_t longest = reachOf(frames.data() + start, std::min(count - start, longestProbable), threshold);
        std::size_t accepted = 0;
        // Odd lengths first, longest down, then even ones: a centre-first series is odd.
        for (const std::size_t parity : {std::size_t{1}, std::size_t{0}}) {
            // With a reach of 7, lengths 7, 5 and 3 are tried, then 6 and 4; the unsigned length
            // stops at 3 and never wraps.
            for (std::size_t length = longest; length >= shortestProbable && !accepted; --length) {
                if (length % 2 != parity) continue;
                if (exposuresPass(frames.data() + start, length)) accepted = length;
            }
            if (accepted) break;
        }
        if (accepted) {
            out.push_back(sequenceOf(frames.data() + start, accepted, SequenceConfidence::probable));
            start += accepted;
        } else {
            start += 1;
        }
    }
}

// `shots` come in capture order. Tagged frames form a run while positions rise by one; frame 1 or
// a jump starts a new run, and a known length closes it once reached, so 1, 2, 3, 1, 2 gives two
// runs.
void detectBody(const Frames& shots, double threshold, std::vector<DetectedSequence>& out) {
    Frames run;
    Frames pending;
    const auto closeRun = [&] {
        // Untagged shots gathered before the run are searched first and then cleared, so no
        // probable window spans a run of two or more tagged frames; a lone tagged frame joins the
        // untagged shots.
        if (run.size() >= 2) {
            findProbable(pending, threshold, out);
            // Any experimental frame makes the whole run probable.
            const bool experimental = std::any_of(run.begin(), run.end(), [](const SequenceShot* shot) { return shot->bracket->experimental; });
            out.push_back(sequenceOf(run.data(), run.size(), experimental ? SequenceConfidence::probable : SequenceConfidence::certain));
            pending.clear();
        } else {
            pending.insert(pending.end(), run.begin(), run.end());
        }
        run.clear();
    };
    for (const SequenceShot* shot : shots) {
        if (!shot->bracket) {
            closeRun();
            pending.push_back(shot);
            continue;
        }
        if (!run.empty()) {
            const std::int64_t position = shot->bracket->position;
            if (position == 1 || position != run.back()->bracket->position + 1) closeRun();
        }
        run.push_back(shot);
        if (shot->bracket->length && static_cast<std::int64_t>(run.size()) >= *shot->bracket->length) closeRun();
    }
    // After the last shot, the open run and the remaining untagged shots are handled the same way.
    closeRun();
    findProbable(pending, threshold, out);
}

}  // namespace

// Gaps are taken in log10 seconds, each at least 0.01 s; non-finite ones are dropped, and fewer
// than four give defaultGap.
double gapThreshold(std::vector<double> gaps) {
    std::vector<double> logs;
    logs.reserve(gaps.size());
    for (const double gap : gaps)
        if (std::isfinite(gap)) logs.push_back(std::log10(std::max(gap, 0.01)));
    std::sort(logs.begin(), logs.end());
    const std::size_t n = logs.size();
    if (n < 4) return defaultGap;
    double threshold = 0;
    // Gaps within 0.3 decades of each other (about a factor of two) form one class, and the
    // threshold becomes twice the largest.
    if (logs.back() - logs.front() <= 0.3) {
        threshold = 2 * std::pow(10.0, logs.back());
    } else {
        // Otsu's rule over prefix sums: each split's class means in constant time.
        std::vector<double> prefix(n + 1, 0.0);
        for (std::size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + logs[i];
        double bestScore = -1;
        std::size_t best = 0;
        // Splits fall only between distinct values. The spread above guarantees at least one, so
        // best is never zero. Each split scores k(n - k) times the squared difference of its class
        // means.
        for (std::size_t k = 1; k < n; ++k) {
            if (!(logs[k - 1] < logs[k])) continue;
            const double below = prefix[k] / static_cast<double>(k);
            const double above = (prefix[n] - prefix[k]) / static_cast<double>(n - k);
            const double score = static_cast<double>(k) * static_cast<double>(n - k) * (below - above) * (below - above);
            if (score > bestScore) {
                bestScore = score;
                best = k;
            }
        }
        // The threshold is the geometric mean of the two gaps beside the split; 0.6 s and 30 s
        // give about 4.2 s before the clamp.
        threshold = std::pow(10.0, (logs[best - 1] + logs[best]) / 2);
    }
    return std::clamp(threshold, minimumGap, maximumGap);
}

std::vector<DetectedSequence> detect(const std::vector<SequenceShot>& shots) {
    std::map<std::string, Frames> bodies;
    for (const auto& shot : shots)
        if (shot.time && std::isfinite(*shot.time)) bodies[shot.body].push_back(&shot);

    std::vector<double> gaps;
    for (auto& [body, list] : bodies) {
        // Capture order: by time, with equal times by id.
        std::stable_sort(list.begin(), list.end(), [](const SequenceShot* a, const SequenceShot* b) {
            if (*a->time != *b->time) return *a->time < *b->time;
            return a->id < b->id;
        });
        // The gaps of all bodies are pooled into one threshold. Each gap runs from an exposure's
        // end to the next start and is never negative.
        for (std::size_t i = 0; i + 1 < list.size(); ++i)
            gaps.push_back(std::max(0.0, *list[i + 1]->time - (*list[i]->time + exposureOf(*list[i]))));
    }
    const double threshold = gapThreshold(std::move(gaps));

    std::vector<DetectedSequence> result;
    for (const auto& [body, list] : bodies) detectBody(list, threshold, result);
    // Ordered by first member id; the stable sort keeps equal keys in detection order.
    std::stable_sort(result.begin(), result.end(),
                     [](const DetectedSequence& a, const DetectedSequence& b) { return a.members.front() < b.members.front(); });
    return result;
}

}  // namespace corvane::SequenceDetector
