// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <functional>

namespace corvane {

// A model with an undo history of its own whose steps join the window's one undo history: the
// camera clocks, the stacks and the moves of rejected photos. The cull controller records where
// each step falls among the mark steps and calls `undo` and `redo` in their turn. Main thread only.
class SideHistory {
public:
    virtual ~SideHistory() = default;

    // The closure to call once after each new undoable step. The model's own undo and redo never
    // call it. An empty closure removes it.
    virtual void setOnStep(std::function<void()> onStep) = 0;
    // Undo or redo the newest step of the model (also one made in another folder); nothing when
    // there is none. May start background work and return at once.
    virtual void undo() = 0;
    virtual void redo() = 0;
};

}  // namespace corvane
