// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/CanonicalText.h"

#include <cstdint>
#include <variant>

namespace corvane {

// One block of a name cut at separators: by its number among the blocks (negative numbers count
// from the end) or by its exact text.
struct BlockRef {
    struct Index {
        std::int64_t value = 0;
        bool operator==(const Index&) const = default;
    };
    struct Text {
        CanonicalText value;
        bool operator==(const Text&) const = default;
    };

    std::variant<Index, Text> ref;

    static BlockRef index(std::int64_t number) { return {Index{number}}; }
    static BlockRef text(CanonicalText text) { return {Text{std::move(text)}}; }

    bool operator==(const BlockRef&) const = default;
    std::size_t hash() const;
};

}  // namespace corvane

template <>
struct std::hash<corvane::BlockRef> {
    std::size_t operator()(const corvane::BlockRef& ref) const noexcept { return ref.hash(); }
};
