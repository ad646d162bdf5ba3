// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/BlockRef.h"
#include "RenameEngine/CanonicalText.h"

#include <vector>

namespace corvane {

// What an operation needs from the rule stack around it: the separators that cut names into
// blocks (empty ones are ignored) and the blocks that earlier rules protected.
struct OperationContext {
    std::vector<std::string> separators;
    std::vector<BlockRef> protectedBlocks;

    bool operator==(const OperationContext& other) const;
    std::size_t hash() const;
};

}  // namespace corvane

template <>
struct std::hash<corvane::OperationContext> {
    std::size_t operator()(const corvane::OperationContext& context) const noexcept { return context.hash(); }
};
