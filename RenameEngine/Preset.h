// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/CanonicalText.h"
#include "RenameEngine/RuleStack.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace corvane {

// Why a preset document cannot be loaded. Carries no message text.
struct PresetError {
    enum class Kind {
        unsupportedVersion,  // the document declares a schema newer than this library reads
        unreadable,          // not JSON, no integer "schemaVersion", or a body that cannot be read
    };
    Kind kind = Kind::unreadable;
    std::int64_t version = 0;  // the document's schema version, for unsupportedVersion only

    static PresetError unsupportedVersion(std::int64_t version) { return {Kind::unsupportedVersion, version}; }
    static PresetError unreadable() { return {Kind::unreadable, 0}; }

    bool operator==(const PresetError& other) const;
};

// A named rule stack saved as a JSON document, so that a renaming recipe can be kept and loaded
// again, here or on another computer. Where the document lives is the caller's business.
struct Preset {
    // The schema this library writes, and the newest it reads.
    static constexpr std::int64_t currentSchemaVersion = 1;

    std::int64_t schemaVersion = currentSchemaVersion;
    CanonicalText name;
    RuleStack stack;

    Preset() = default;
    Preset(CanonicalText name, RuleStack stack) : name(std::move(name)), stack(std::move(stack)) {}

    // The document as UTF-8 JSON: pretty-printed, keys of every object sorted, "/" not escaped.
    static std::string encode(const Preset& preset);
    // The version is read first, so a newer document is refused for its version alone; anything
    // else that fails is `unreadable`, and nothing partial is returned.
    static std::variant<Preset, PresetError> decode(std::string_view bytes);

    bool operator==(const Preset&) const = default;
    std::size_t hash() const;
};

}  // namespace corvane

template <>
struct std::hash<corvane::Preset> {
    std::size_t operator()(const corvane::Preset& preset) const noexcept { return preset.hash(); }
};
