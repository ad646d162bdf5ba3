// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/Anchor.h"
#include "RenameEngine/CanonicalText.h"
#include "RenameEngine/FileKind.h"
#include "RenameEngine/RenameSubject.h"

#include <array>
#include <set>
#include <string_view>
#include <variant>
#include <vector>

namespace corvane {

// One test a file must pass for a rule to apply to it. Kind, extension, model and tag look at the
// file as the caller passed it; `nameContains` looks at the base name as earlier rules left it.
struct RuleCondition {
    // The kind of the file's own extension is in the set; an empty set never holds.
    struct Kind {
        std::set<FileKind> kinds;
        bool operator==(const Kind&) const = default;
    };
    // The file's whole extension equals one entry, ignoring case and the entry's leading dots.
    struct FileExtension {
        std::vector<CanonicalText> extensions;
        bool operator==(const FileExtension&) const = default;
    };
    // The file has a camera model equal to the text, ignoring case; nothing is trimmed.
    struct CameraModel {
        CanonicalText model;
        bool operator==(const CameraModel&) const = default;
    };
    // The file has a camera-body tag equal to the text, ignoring case; nothing is trimmed.
    struct BodyTag {
        CanonicalText tag;
        bool operator==(const BodyTag&) const = default;
    };
    // The anchor's text occurs in the current base (its occurrence plays no part); an empty text
    // never holds.
    struct NameContains {
        Anchor anchor;
        bool operator==(const NameContains&) const = default;
    };

    // The cases in declaration order: the variant index is the case number.
    using Case = std::variant<Kind, FileExtension, CameraModel, BodyTag, NameContains>;
    Case condition;

    static RuleCondition kind(std::set<FileKind> kinds) { return {Kind{std::move(kinds)}}; }
    static RuleCondition fileExtension(std::vector<CanonicalText> extensions) { return {FileExtension{std::move(extensions)}}; }
    static RuleCondition cameraModel(CanonicalText model) { return {CameraModel{std::move(model)}}; }
    static RuleCondition bodyTag(CanonicalText tag) { return {BodyTag{std::move(tag)}}; }
    static RuleCondition nameContains(Anchor anchor) { return {NameContains{std::move(anchor)}}; }

    // The case names of the JSON form, by case number.
    static const std::array<std::string_view, std::variant_size_v<Case>>& caseNames();
    std::string_view caseName() const { return caseNames()[condition.index()]; }

    // `base` is the file's base name as the earlier rules of the stack left it.
    bool matches(const RenameSubject& subject, std::string_view base) const;

    bool operator==(const RuleCondition&) const = default;
    std::size_t hash() const;
};

}  // namespace corvane

template <>
struct std::hash<corvane::RuleCondition> {
    std::size_t operator()(const corvane::RuleCondition& condition) const noexcept { return condition.hash(); }
};
