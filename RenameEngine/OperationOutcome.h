// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/CanonicalText.h"
#include "RenameEngine/FileName.h"

#include <optional>
#include <string>
#include <variant>

namespace corvane {

// Why a name is not what an operation or a format asked for.
struct OperationIssue {
    enum class Kind {
        invalidPattern,
        protectedBlock,
        counterOverflow,
        missingVariable,
        unknownVariable,
        invalidFormat,
        invalidTemplate,
    };
    Kind kind = Kind::invalidPattern;
    CanonicalText variable;  // the variable's name for missingVariable, unknownVariable and invalidFormat
    // invalidPattern only: the pattern is a valid expression, but matching it on this name ran past
    // the matcher's bound on work (catastrophic backtracking), so the user must simplify it rather
    // than mend its syntax.
    bool tooComplex = false;

    static OperationIssue invalidPattern() { return {Kind::invalidPattern, {}}; }
    static OperationIssue patternTooComplex() { return {Kind::invalidPattern, {}, true}; }
    static OperationIssue protectedBlock() { return {Kind::protectedBlock, {}}; }
    static OperationIssue counterOverflow() { return {Kind::counterOverflow, {}}; }
    static OperationIssue missingVariable(CanonicalText name) { return {Kind::missingVariable, std::move(name)}; }
    static OperationIssue unknownVariable(CanonicalText name) { return {Kind::unknownVariable, std::move(name)}; }
    static OperationIssue invalidFormat(CanonicalText name) { return {Kind::invalidFormat, std::move(name)}; }
    static OperationIssue invalidTemplate() { return {Kind::invalidTemplate, {}}; }

    bool carriesText() const;
    // What went wrong, in a sentence for the user (English).
    std::string message() const;
    bool operator==(const OperationIssue& other) const;
    std::size_t hash() const;
};

// The result of one operation: always a name, and at most one issue.
struct OperationOutcome {
    FileName name;
    std::optional<OperationIssue> issue;

    bool operator==(const OperationOutcome&) const = default;
    std::size_t hash() const;
};

}  // namespace corvane

template <>
struct std::hash<corvane::OperationIssue> {
    std::size_t operator()(const corvane::OperationIssue& issue) const noexcept { return issue.hash(); }
};
template <>
struct std::hash<corvane::OperationOutcome> {
    std::size_t operator()(const corvane::OperationOutcome& outcome) const noexcept { return outcome.hash(); }
};
