// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/Anchor.h"
#include "RenameEngine/BlockRef.h"

#include <cstdint>
#include <variant>

namespace corvane {

// Where an insertion goes: the start or end of the base, a character index, or next to a located
// text or a block.
struct InsertPosition {
    // Each alternative is its own struct with a defaulted ==, so comparing two variants compares
    // the active alternative first and then its payload.
    struct Start {
        bool operator==(const Start&) const = default;
    };
    struct End {
        bool operator==(const End&) const = default;
    };
    struct Index {
        // Any int64 is accepted here, negative values included; this type does not check the
        // value.
        std::int64_t value = 0;
        bool operator==(const Index&) const = default;
    };
    struct Before {
        Anchor anchor;
        bool operator==(const Before&) const = default;
    };
    struct After {
        Anchor anchor;
        bool operator==(const After&) const = default;
    };
    struct BeforeBlock {
        BlockRef block;
        bool operator==(const BeforeBlock&) const = default;
    };
    struct AfterBlock {
        BlockRef block;
        bool operator==(const AfterBlock&) const = default;
    };

    // A default-constructed position holds Start, the first alternative, while Counter starts from
    // end().
    std::variant<Start, End, Index, Before, After, BeforeBlock, AfterBlock> place;

    // The factories build each case by brace-initialising the variant, which picks the alternative
    // from the type of the payload struct.
    static InsertPosition start() { return {Start{}}; }
    static InsertPosition end() { return {End{}}; }
    static InsertPosition index(std::int64_t n) { return {Index{n}}; }
    static InsertPosition before(Anchor anchor) { return {Before{std::move(anchor)}}; }
    static InsertPosition after(Anchor anchor) { return {After{std::move(anchor)}}; }
    static InsertPosition beforeBlock(BlockRef block) { return {BeforeBlock{std::move(block)}}; }
    static InsertPosition afterBlock(BlockRef block) { return {AfterBlock{std::move(block)}}; }

    bool operator==(const InsertPosition&) const = default;
    std::size_t hash() const;
};

}  // namespace corvane

// Lets InsertPosition serve as a key of unordered containers, through its hash().
template <>
struct std::hash<corvane::InsertPosition> {
    std::size_t operator()(const corvane::InsertPosition& position) const noexcept { return position.hash(); }
};
