// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "clock-sync/EdgeAlignment.h"

#include <optional>
#include <vector>

namespace corvane {

// What the clock estimator (and the stack analysis) learns about images, by shot id: the index of
// a photo in the file list the comparer was made for. Every question answers nothing when it
// cannot be told or the calling task is cancelled. Callable from any thread.
class SceneComparing {
public:
    virtual ~SceneComparing() = default;

    // How different the scenes of shots i and j are: 0 the same, 0.6 or less alike enough to vote.
    virtual std::optional<float> distance(int i, int j) = 0;
    // How well the edge structure of the two shots lines up, 0...1.
    virtual std::optional<double> overlap(int i, int j) = 0;
    // The best displacement between the two shots.
    virtual std::optional<EdgeAlignment::Shift> shift(int i, int j) = 0;

    // A hint that distances involving these shots are about to be asked: a comparer may make what
    // they need ahead, on several threads. Answers never depend on it.
    virtual void prepare(const std::vector<int>& ids) { (void)ids; }
};

}  // namespace corvane
