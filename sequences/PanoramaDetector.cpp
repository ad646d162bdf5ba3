// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sequences/PanoramaDetector.h"

#include "clock-sync/TaskCancellation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace corvane::PanoramaDetector {

namespace {

template <typename T>
bool sameOrBothMissing(const std::optional<T>& a, const std::optional<T>& b) {
    return a == b;
}

// Capture order of one body's shots: by time, equal times by id.
bool earlier(const SequenceShot* a, const SequenceShot* b) {
    return std::tie(*a->time, a->id) < std::tie(*b->time, b->id);
}

}  // namespace

bool pairMatches(const SequenceShot& a, const SequenceShot& b) {
    if (!sameOrBothMissing(a.exposureTime, b.exposureTime) || !sameOrBothMissing(a.fNumber, b.fNumber) ||
        !sameOrBothMissing(a.iso, b.iso) || !sameOrBothMissing(a.whiteBalance, b.whiteBalance) ||
        !sameOrBothMissing(a.lens, b.lens) || !sameOrBothMissing(a.orientation, b.orientation))
        return false;
    if (a.bias.value_or(0) != b.bias.value_or(0)) return false;
    if (a.focalLength.has_value() != b.focalLength.has_value()) return false;
    if (a.focalLength && std::abs(*a.focalLength - *b.focalLength) > 0.5) return false;
    if (!a.time || !b.time) return false;
    // Cameras that record whole seconds give the frames of a quick pan one time.
    if (*b.time == *a.time) return true;
    const double gap = std::max(0.0, *b.time - (*a.time + a.exposureTime.value_or(0)));
    return gap >= minimumGap && gap <= maximumGap;
}

std::vector<std::vector<int>> candidateRuns(const std::vector<SequenceShot>& shots, const std::set<int>& excluding) {
    std::map<std::string, std::vector<const SequenceShot*>> timed;  // per body, in body-key order
    for (const auto& shot : shots)
        if (shot.time) timed[shot.body].push_back(&shot);

    std::vector<std::vector<int>> runs;
    for (auto& [body, all] : timed) {
        std::sort(all.begin(), all.end(), earlier);
        // Position of each timed shot in the body's full list, so that a run only grows by the
        // shot that directly follows its last frame (a bracket frame in between breaks it).
        std::map<const SequenceShot*, std::size_t> position;
        for (std::size_t i = 0; i < all.size(); ++i) position[all[i]] = i;

        std::vector<const SequenceShot*> run;
        auto keep = [&] {
            if (static_cast<int>(run.size()) < minimumRun) return;
            std::vector<int> ids;
            for (const auto* shot : run) ids.push_back(shot->id);
            runs.push_back(std::move(ids));
        };
        for (const auto* shot : all) {
            if (shot->bracket || excluding.contains(shot->id)) continue;
            if (!run.empty() && position[run.back()] + 1 == position[shot] && pairMatches(*run.back(), *shot)) {
                run.push_back(shot);
                continue;
            }
            keep();
            run = {shot};
        }
        keep();
    }
    std::stable_sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.front() < b.front(); });
    return runs;
}

std::optional<Link> link(int a, int b, SceneComparing& scenes) {
    if (TaskCancellation::isCancelled()) return std::nullopt;
    const auto shift = scenes.shift(a, b);
    if (!shift || shift->score < minimumScore || shift->score - shift->zero < minimumGain) return std::nullopt;
    const auto distance = scenes.distance(a, b);
    if (distance && *distance > maximumDistance) return std::nullopt;
    const bool vertical = std::abs(shift->dy) > std::abs(shift->dx);
    const double main = vertical ? shift->dy : shift->dx;
    const double cross = vertical ? shift->dx : shift->dy;
    if (std::abs(main) < minimumShift || std::abs(main) > maximumShift || std::abs(cross) > maximumCrossShift)
        return std::nullopt;
    return Link{vertical ? Link::Axis::vertical : Link::Axis::horizontal, main > 0 ? 1 : -1};
}

std::vector<std::vector<int>> split(const std::vector<int>& run, SceneComparing& scenes) {
    // Stretches of frames (first, last) moving one way; the frame where the movement turns ends one
    // stretch and begins the next.
    std::vector<std::pair<std::size_t, std::size_t>> stretches;
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t start = none;  // the first frame of the open stretch
    Link direction;            // its movement
    for (std::size_t k = 0; k + 1 < run.size(); ++k) {
        const auto next = link(run[k], run[k + 1], scenes);
        if (!next) {
            if (start != none) stretches.emplace_back(start, k);
            start = none;
        } else if (start == none) {
            start = k;
            direction = *next;
        } else if (*next != direction) {
            stretches.emplace_back(start, k);
            start = k;
            direction = *next;
        }
    }
    if (start != none) stretches.emplace_back(start, run.size() - 1);

    // A turn frame listed in two panoramas shows in both stacks, so it goes to one side when the other
    // still keeps three frames without it: to the later stretch when the earlier one can spare it,
    // else to the earlier one when the later can. When neither can, both keep it, since losing a
    // panorama costs more than one frame listed twice; a side too short to be a panorama never takes it.
    const auto frames = [](const std::pair<std::size_t, std::size_t>& s) { return static_cast<int>(s.second - s.first + 1); };
    const auto enough = [&](const std::pair<std::size_t, std::size_t>& s) { return frames(s) >= minimumRun; };
    for (std::size_t i = 1; i < stretches.size(); ++i) {
        auto& earlier = stretches[i - 1];
        auto& later = stretches[i];
        if (earlier.second != later.first || !enough(earlier) || !enough(later)) continue;
        if (frames(earlier) > minimumRun) --earlier.second;
        else if (frames(later) > minimumRun) ++later.first;
    }

    std::vector<std::vector<int>> panoramas;
    for (const auto& stretch : stretches)
        if (enough(stretch))
            panoramas.emplace_back(run.begin() + static_cast<std::ptrdiff_t>(stretch.first),
                                   run.begin() + static_cast<std::ptrdiff_t>(stretch.second) + 1);
    return panoramas;
}

std::vector<DetectedSequence> detect(const std::vector<SequenceShot>& shots, const std::set<int>& excluding,
                                     SceneComparing& scenes) {
    std::vector<DetectedSequence> found;
    for (const auto& run : candidateRuns(shots, excluding)) {
        if (TaskCancellation::isCancelled()) continue;
        for (auto& members : split(run, scenes)) {
            const int cover = members[(members.size() - 1) / 2];
            found.push_back({SequenceKind::panorama, SequenceConfidence::probable, std::move(members), cover});
        }
    }
    return found;
}

}  // namespace corvane::PanoramaDetector
