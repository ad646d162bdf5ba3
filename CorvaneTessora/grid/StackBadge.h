// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <string>

namespace corvane {

// What the grid shows of a photo that belongs to a stack: the stack's label on the photo, and
// whether the stack is closed (cards peek out behind its cover).
struct StackBadge {
    std::string label;
    bool closed = false;
    // A shorter label that still tells a probable stack from a certain one, for a cell too narrow
    // for `label`; empty when there is none.
    std::string compact;
    bool operator==(const StackBadge&) const = default;
};

}  // namespace corvane
