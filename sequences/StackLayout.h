// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "sequences/PhotoStack.h"

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvane {

// Where one file of the grid's list sits in a stack.
struct StackCell {
    int stack = 0;        // index in the stack list the layout was built from
    bool closed = false;  // the file stands for the whole closed stack
    int frame = 1;        // 1-based frame this file belongs to (1 when it matches no frame)
    int frames = 0;       // the stack's number of frames

    bool operator==(const StackCell&) const = default;
};

// The grid's list after the stacks are applied: each closed stack collapsed to one file (its cover,
// or its first visible member when the cover is filtered out), the visible members of each open
// stack gathered in member order at that same place. A stack never splits around other files.
struct StackLayout {
    std::vector<std::string> files;                    // what the grid shows
    std::unordered_map<std::string, StackCell> cells;  // every file of `files` that belongs to a stack
    std::unordered_map<std::string, int> closed;       // the file standing for each closed stack → its index

    bool operator==(const StackLayout&) const = default;

    StackLayout() = default;
    // `arranged`: the folder's files already filtered, searched and sorted; `stacks`: empty when stacks
    // are off; `open`: the identities (`PhotoStack::id`) of the stacks open in place.
    StackLayout(const std::vector<std::string>& arranged, const std::vector<PhotoStack>& stacks, const std::set<std::string>& open);

    // The targets with each file that stands for a closed stack replaced by all the stack's members,
    // without duplicates, in first-seen order: marking a closed stack marks every file in it.
    // `stacks` must be the list the layout was built from; an index it does not hold keeps the target.
    std::vector<std::string> expand(const std::vector<std::string>& targets, const std::vector<PhotoStack>& stacks) const;
};

}  // namespace corvane
