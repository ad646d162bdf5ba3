// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/CanonicalText.h"
#include "RenameEngine/OperationOutcome.h"
#include "RenameEngine/TemplateVariable.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace corvane {

// One piece of a parsed template: literal text (doubled braces already single), or a variable as
// written between braces, cut at its first ":" into a name and a format.
struct TemplatePart {
    struct Text {
        CanonicalText text;
        bool operator==(const Text&) const = default;
    };
    struct Variable {
        CanonicalText name;
        std::optional<CanonicalText> format;  // absent without a ":"; "{date:}" has an empty one
        bool operator==(const Variable&) const = default;
    };

    std::variant<Text, Variable> part;

    static TemplatePart text(std::string text) { return {Text{std::move(text)}}; }
    static TemplatePart variable(std::string name, std::optional<std::string> format = std::nullopt) {
        return {Variable{std::move(name), format ? std::optional<CanonicalText>(std::move(*format)) : std::nullopt}};
    }

    bool operator==(const TemplatePart&) const = default;
    std::size_t hash() const;
};

// A template text such as "{date}_{frame}" in which names in braces stand for values of the file
// to rename. Stored as text everywhere and parsed anew on every use.
struct Template {
    std::vector<TemplatePart> parts;  // in text order; never two text parts in a row, never an empty one
    bool isValid = true;              // false when a "{" is never closed; the rest is then literal

    Template() = default;
    explicit Template(std::string_view text) : Template(parse(text)) {}

    // "{{" and "}}" are literal braces, a lone "}" is literal, a "{" opens a variable that runs to
    // the next "}". Characters are user-perceived: a "{" with a combining mark is no brace.
    static Template parse(std::string_view text);

    bool hasVariables() const;

    // True for the text token's names ("text", "testo", in any letter case): {text: Rome } writes
    // its format, trimmed.
    static bool isTextToken(std::string_view writtenName);

    using Transform = std::function<std::string(std::string_view)>;

    // The template text for one file. Never fails: problems are appended to `issues` (behind those
    // already there) and the text is always returned. An invalid template returns its own text; an
    // unknown variable stays as written; a missing one becomes `missingText`, or nothing, and then
    // a separator ("_", "-", " ", ".") beside it goes too, so that no doubled separator remains.
    static std::string render(std::string_view text, std::vector<OperationIssue>& issues, const VariableContext& context,
                              std::string_view missingText);
    // The same, with `transform` applied to every value inserted (never to literal text): a
    // regular-expression replacement escapes the values so that they stand literally.
    static std::string render(std::string_view text, std::vector<OperationIssue>& issues, const VariableContext& context,
                              std::string_view missingText, const Transform& transform);

    bool operator==(const Template&) const = default;
    std::size_t hash() const;
};

}  // namespace corvane

template <>
struct std::hash<corvane::TemplatePart> {
    std::size_t operator()(const corvane::TemplatePart& part) const noexcept { return part.hash(); }
};
template <>
struct std::hash<corvane::Template> {
    std::size_t operator()(const corvane::Template& parsed) const noexcept { return parsed.hash(); }
};
