// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/Anchor.h"
#include "RenameEngine/BlockRef.h"
#include "RenameEngine/CaseStyle.h"
#include "RenameEngine/InsertPosition.h"
#include "RenameEngine/OperationContext.h"
#include "RenameEngine/OperationOutcome.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace corvane {

// One edit of a single file name. Every case but SetExtension and ChangeExtensionCase edits the
// base; those two edit the extension. Operations never throw: they always yield a name and at most
// one issue; an anchor, block or match that is not found leaves the name as it is.
struct RenameOperation {
    struct Insert {
        CanonicalText text;
        InsertPosition at;
        bool operator==(const Insert&) const = default;
    };
    struct DeleteBlock {
        BlockRef block;
        bool operator==(const DeleteBlock&) const = default;
    };
    struct DeleteText {
        Anchor anchor;
        bool operator==(const DeleteText&) const = default;
    };
    struct DeleteCharacters {
        std::int64_t from = 0;
        std::int64_t count = 0;
        bool operator==(const DeleteCharacters&) const = default;
    };
    struct DeleteBetween {
        Anchor first;
        Anchor second;
        bool inclusive = false;
        bool operator==(const DeleteBetween&) const = default;
    };
    struct DeleteBefore {
        Anchor anchor;
        bool inclusive = false;
        bool operator==(const DeleteBefore&) const = default;
    };
    struct DeleteAfter {
        Anchor anchor;
        bool inclusive = false;
        bool operator==(const DeleteAfter&) const = default;
    };
    struct Replace {
        Anchor anchor;
        CanonicalText with;
        bool operator==(const Replace&) const = default;
    };
    struct ReplaceRegex {
        CanonicalText pattern;
        CanonicalText replacementTemplate;  // "template" in the JSON form
        Occurrence occurrence = Occurrence::all;
        bool caseSensitive = true;
        bool operator==(const ReplaceRegex&) const = default;
    };
    struct ReplaceBlock {
        BlockRef block;
        CanonicalText with;
        bool operator==(const ReplaceBlock&) const = default;
    };
    struct ReplaceBefore {
        Anchor anchor;
        CanonicalText with;
        bool operator==(const ReplaceBefore&) const = default;
    };
    struct ReplaceAfter {
        Anchor anchor;
        CanonicalText with;
        bool operator==(const ReplaceAfter&) const = default;
    };
    struct MoveBlock {
        BlockRef block;
        std::int64_t toIndex = 0;
        bool operator==(const MoveBlock&) const = default;
    };
    struct ChangeCase {
        CaseStyle style = CaseStyle::upper;
        bool operator==(const ChangeCase&) const = default;
    };
    struct CollapseWhitespace {
        bool operator==(const CollapseWhitespace&) const = default;
    };
    struct RemoveAccents {
        bool operator==(const RemoveAccents&) const = default;
    };
    struct RemoveInvalidCharacters {
        CanonicalText replacement;
        bool operator==(const RemoveInvalidCharacters&) const = default;
    };
    struct Truncate {
        std::int64_t maxCharacters = 0;
        bool operator==(const Truncate&) const = default;
    };
    struct RemoveEmoji {
        bool operator==(const RemoveEmoji&) const = default;
    };
    struct SetExtension {
        CanonicalText extension;
        bool operator==(const SetExtension&) const = default;
    };
    struct ChangeExtensionCase {
        CaseStyle style = CaseStyle::upper;
        bool operator==(const ChangeExtensionCase&) const = default;
    };

    // The cases in declaration order: the variant index is the case number.
    using Case = std::variant<Insert, DeleteBlock, DeleteText, DeleteCharacters, DeleteBetween, DeleteBefore,
                              DeleteAfter, Replace, ReplaceRegex, ReplaceBlock, ReplaceBefore, ReplaceAfter, MoveBlock,
                              ChangeCase, CollapseWhitespace, RemoveAccents, RemoveInvalidCharacters, Truncate,
                              RemoveEmoji, SetExtension, ChangeExtensionCase>;
    Case operation;

    template <typename C>
        requires(!std::is_same_v<std::decay_t<C>, RenameOperation> && std::is_constructible_v<Case, C>)
    RenameOperation(C value) : operation(std::move(value)) {}  // NOLINT: a case converts to its operation

    // The case names of the JSON form, by case number.
    static const std::array<std::string_view, std::variant_size_v<Case>>& caseNames();
    std::string_view caseName() const { return caseNames()[operation.index()]; }

    // One protected block while an operation runs: its placeholder (one private-use character),
    // its text, and its character offsets in the unmasked base.
    struct Mask {
        std::string placeholder;
        std::string text;
        std::int64_t start = 0;
        std::int64_t end = 0;
        bool operator==(const Mask&) const = default;
    };

    // Runs the operation keeping the context's protected blocks out of its reach: the entry point
    // the rest of the library uses.
    OperationOutcome perform(const FileName& name, const OperationContext& context) const;
    // Runs the operation without protection; block cases cut the base at the separators.
    OperationOutcome apply(const FileName& name, const std::vector<std::string>& separators) const;

    // The operation adapted to a base whose protected blocks are masked (`count` characters before
    // masking); nothing when it cannot run around them.
    std::optional<RenameOperation> masked(const std::vector<Mask>& masks, std::int64_t count) const;
    static std::optional<std::int64_t> maskedOffset(std::int64_t offset, std::int64_t count,
                                                    const std::vector<Mask>& masks);

    bool operator==(const RenameOperation&) const = default;
    std::size_t hash() const;
};

// Adaptations of an operation's pieces to masked protected blocks.
Anchor maskedAnchor(const Anchor& anchor, const std::vector<RenameOperation::Mask>& masks);
BlockRef maskedBlockRef(const BlockRef& ref, const std::vector<RenameOperation::Mask>& masks);
std::optional<InsertPosition> maskedInsertPosition(const InsertPosition& position,
                                                   const std::vector<RenameOperation::Mask>& masks, std::int64_t count);

// `text` with the replacement template's special characters escaped, so that a template holding it
// produces it literally (a "$1" in a file's data stays "$1").
std::string escapedRegexTemplate(std::string_view text);

namespace RenameEngine {
inline constexpr std::string_view version = "0.1.0";
}

}  // namespace corvane

template <>
struct std::hash<corvane::RenameOperation> {
    std::size_t operator()(const corvane::RenameOperation& operation) const noexcept { return operation.hash(); }
};
