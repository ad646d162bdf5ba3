// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sequences/StackLayout.h"

#include "sequences/SiblingGroups.h"

#include <unordered_set>

namespace corvane {

namespace {

// Frame numbers of a stack's members: every twin of the k-th frame is frame k.
std::unordered_map<std::string, int> frameNumbers(const PhotoStack& stack) {
    // siblingGroups maps a file to the files grouped with it, and a frame with no entry stands
    // alone. try_emplace keeps the first number, so a file reached from two frames takes the lower
    // one.
    const auto groups = siblingGroups(stack.members);
    std::unordered_map<std::string, int> numbers;
    for (std::size_t k = 0; k < stack.frames.size(); ++k) {
        const int number = static_cast<int>(k) + 1;
        if (const auto group = groups.find(stack.frames[k]); group != groups.end()) {
            for (const auto& file : group->second) numbers.try_emplace(file, number);
        } else {
            numbers.try_emplace(stack.frames[k], number);
        }
    }
    return numbers;
}

}  // namespace

StackLayout::StackLayout(const std::vector<std::string>& arranged, const std::vector<PhotoStack>& stacks,
                         const std::set<std::string>& open) {
    if (stacks.empty()) {
        files = arranged;
        return;
    }
    // The views point into `stacks` and `arranged`, which outlive the constructor. A file listed
    // in two stacks maps to the later index, because the assignment overwrites.
    std::unordered_map<std::string_view, int> stackOf;
    for (std::size_t index = 0; index < stacks.size(); ++index)
        for (const auto& member : stacks[index].members) stackOf[member] = static_cast<int>(index);
    const std::unordered_set<std::string_view> visible(arranged.begin(), arranged.end());
    std::unordered_set<int> emitted;
    files.reserve(arranged.size());

    for (const auto& file : arranged) {
        const auto found = stackOf.find(file);
        if (found == stackOf.end()) {
            files.push_back(file);
            continue;
        }
        const int index = found->second;
        // A stack is placed once, at its representative's position in `arranged`. Its other
        // members are skipped wherever they fall in that order.
        if (emitted.count(index)) continue;
        const PhotoStack& stack = stacks[static_cast<std::size_t>(index)];
        const std::string* representative = nullptr;
        // The representative is the cover when the cover survived the filter, otherwise the first
        // visible member in member order. Example: arranged [a, x, c] and members {a, b, c} with
        // cover c. Here a is skipped, x is placed, and the stack lands where c is.
        if (visible.count(stack.cover)) {
            representative = &stack.cover;
        } else {
            for (const auto& member : stack.members) {
                if (visible.count(member)) {
                    representative = &member;
                    break;
                }
            }
        }
        // Every member but the representative falls through here without marking the stack. The
        // stack is therefore still emitted when the loop reaches its representative.
        if (!representative || *representative != file) continue;
        emitted.insert(index);

        const auto numbers = frameNumbers(stack);
        const auto numberOf = [&](const std::string& path) {
            const auto number = numbers.find(path);
            return number == numbers.end() ? 1 : number->second;
        };
        const int frameCount = static_cast<int>(stack.frames.size());
        // An open stack puts its visible members at the representative's place in member order,
        // not `arranged` order. Hidden members get no cell. In the example above the result is [x,
        // a, c] when the stack is open and [x, c] when it is closed.
        if (open.count(stack.id())) {
            for (const auto& member : stack.members) {
                if (!visible.count(member)) continue;
                files.push_back(member);
                cells[member] = StackCell{index, false, numberOf(member), frameCount};
            }
        } else {
            files.push_back(file);
            cells[file] = StackCell{index, true, numberOf(file), frameCount};
            // Only closed stacks enter `closed`. expand relies on this to turn a closed stack's
            // file into all of its members.
            closed[file] = index;
        }
    }
}

std::vector<std::string> StackLayout::expand(const std::vector<std::string>& targets, const std::vector<PhotoStack>& stacks) const {
    std::vector<std::string> result;
    std::unordered_set<std::string> seen;
    const auto add = [&](const std::string& file) {
        // `seen` keeps the first occurrence, so a target listed twice, or a member also named
        // directly, appears once at its first place.
        if (seen.insert(file).second) result.push_back(file);
    };
    for (const auto& target : targets) {
        const auto found = closed.find(target);
        // The members come from `stacks`, so the expansion also includes members the filter hid. A
        // plain file, or a file of an open stack, passes through as itself.
        if (found != closed.end() && found->second >= 0 && static_cast<std::size_t>(found->second) < stacks.size()) {
            for (const auto& member : stacks[static_cast<std::size_t>(found->second)].members) add(member);
        } else {
            add(target);
        }
    }
    return result;
}

}  // namespace corvane
