// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "sequences/PhotoStack.h"
#include "sequences/SequenceShot.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The user's corrections of one folder's stacks: photos taken out of stacks, and stacks made by hand.
// Photos are named by their standardized paths. Laid over every fresh detection, so a photo made
// single never returns into a detected stack and a photo in a user's group never stays in a detected one.
struct StackEdits {
    struct Group {
        std::vector<std::string> frames;  // in the order the command gave them, without duplicates
        std::string cover;                // may have been lost to a newer group; apply then picks another
        SequenceKind kind = SequenceKind::hdr;

        bool operator==(const Group&) const = default;
    };

    std::set<std::string> singles;
    std::vector<Group> groups;  // in the order they were made

    bool operator==(const StackEdits&) const = default;
    bool empty() const { return singles.empty() && groups.empty(); }

    // "Remove from Stack" (and "Split Stack", once per stack with its frames): the photos become
    // singles and leave every group; a group left with fewer than two frames is dropped, one that
    // lost its cover takes its middle frame.
    void remove(const std::vector<std::string>& files);
    // "Group into Stack": the photos (at least two distinct ones, else nothing changes) become one new
    // group with `cover` (the first photo when the cover is not among them).
    void group(const std::vector<std::string>& files, const std::string& cover, SequenceKind kind);

    // The folder's final stacks: the detected ones without singles and grouped photos, then the
    // user's groups in the folder's file order (origin manual).
    std::vector<PhotoStack> apply(const std::vector<PhotoStack>& detected, const std::vector<std::string>& files) const;

    // Compact JSON {"singles": [...], "groups": [{"frames", "cover", "kind"}...]}.
    std::string encoded() const;
    // Nothing when the text is not JSON, or "singles", "groups" or a group's "frames" or "cover" is
    // missing or of the wrong type. A missing or unknown "kind" reads as hdr.
    static std::optional<StackEdits> decode(std::string_view text);
};

}  // namespace corvane
