// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/CanonicalText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct NameToken {
    enum class Kind { block, separator };
    Kind kind = Kind::block;
    CanonicalText text;

    bool operator==(const NameToken&) const = default;
};

// A name cut into blocks of ordinary text and the separators between them. Tokens are never
// empty, blocks and separators alternate, and the tokens joined give back the name exactly.
struct BlockedName {
    std::vector<NameToken> tokens;

    BlockedName() = default;
    // Longer separators win over shorter ones that start the same way; matching compares whole
    // characters by canonical equivalence, with case. A run of separators is one token.
    BlockedName(std::string_view name, const std::vector<std::string>& separators);

    std::vector<std::string> blocks() const;
    std::string text() const;
    // The token index of block `number` (counted from 0 among blocks, negative from the end).
    std::optional<std::size_t> tokenIndexOfBlock(std::int64_t number) const { return tokenIndexOfBlock(tokens, number); }
    static std::optional<std::size_t> tokenIndexOfBlock(const std::vector<NameToken>& tokens, std::int64_t number);

    static const std::vector<std::string>& defaultSeparators();  // "_", "-", " ", "."

    bool operator==(const BlockedName&) const = default;
    std::size_t hash() const;
};

}  // namespace corvane

template <>
struct std::hash<corvane::BlockedName> {
    std::size_t operator()(const corvane::BlockedName& name) const noexcept { return name.hash(); }
};
