// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/BlockRef.h"
#include "RenameEngine/Counter.h"
#include "RenameEngine/NameFormat.h"
#include "RenameEngine/RenameOperation.h"

#include <array>
#include <string_view>
#include <variant>

namespace corvane {

// What a rule does to each file it applies to.
struct RuleAction {
    // Runs the operation on the current name, after rendering the templates in its texts.
    struct Operation {
        RenameOperation operation;
        bool operator==(const Operation&) const = default;
    };
    // Adds the block to the file's protected blocks for the rules that follow.
    struct Protect {
        BlockRef block;
        bool operator==(const Protect&) const = default;
    };
    // Inserts a running number at the counter's position.
    struct Count {
        Counter counter;
        bool operator==(const Count&) const = default;
    };
    // Replaces the whole base name, protected blocks included, by the format's rendered template.
    struct Format {
        NameFormat format;
        bool operator==(const Format&) const = default;
    };

    // The cases in declaration order: the variant index is the case number.
    using Case = std::variant<Operation, Protect, Count, Format>;
    Case action;

    static RuleAction operation(RenameOperation operation) { return {Operation{std::move(operation)}}; }
    static RuleAction protect(BlockRef block) { return {Protect{std::move(block)}}; }
    static RuleAction counter(Counter counter) { return {Count{std::move(counter)}}; }
    static RuleAction format(NameFormat format) { return {Format{std::move(format)}}; }

    // The case names of the JSON form, by case number.
    static const std::array<std::string_view, std::variant_size_v<Case>>& caseNames();
    std::string_view caseName() const { return caseNames()[action.index()]; }

    bool operator==(const RuleAction&) const = default;
    std::size_t hash() const;
};

}  // namespace corvane

template <>
struct std::hash<corvane::RuleAction> {
    std::size_t operator()(const corvane::RuleAction& action) const noexcept { return action.hash(); }
};
