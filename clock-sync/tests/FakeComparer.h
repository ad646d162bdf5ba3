// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "clock-sync/SceneComparing.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace corvane::testing {

// A comparer answering from tables (pairs not listed: `otherDistance`, overlap `otherOverlap`) and
// recording the overlap questions. Safe to call from several threads.
class FakeComparer final : public SceneComparing {
public:
    std::map<std::pair<int, int>, std::optional<float>> distances;
    std::optional<float> otherDistance = 1.0f;
    std::map<std::pair<int, int>, std::optional<double>> overlaps;
    std::optional<double> otherOverlap = 0.9;
    std::function<void()> onDistance;  // runs before each distance answer

    std::optional<float> distance(int i, int j) override {
        if (onDistance) onDistance();
        std::lock_guard guard(mutex_);
        ++distanceCount;
        const auto found = distances.find({i, j});
        return found == distances.end() ? otherDistance : found->second;
    }
    std::optional<double> overlap(int i, int j) override {
        std::lock_guard guard(mutex_);
        overlapAsked.push_back({i, j});
        const auto found = overlaps.find({i, j});
        return found == overlaps.end() ? otherOverlap : found->second;
    }
    std::optional<EdgeAlignment::Shift> shift(int, int) override { return std::nullopt; }

    int distanceCount = 0;
    std::vector<std::pair<int, int>> overlapAsked;

private:
    std::mutex mutex_;
};

}  // namespace corvane::testing
