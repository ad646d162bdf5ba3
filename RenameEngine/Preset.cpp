// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/Preset.h"

#include "RenameEngine/RuleJson.h"
#include "platform/Json.h"

#include <nlohmann/json.hpp>

namespace corvane {
namespace {

using RenameJson::CodingPath;
using RenameJson::Value;

// The document's schema version alone, read before anything else of it.
std::int64_t readHeader(const Value& document) {
    // Reads only "schemaVersion" and reports its errors from the document's root, so a newer
    // document whose body this library cannot read still yields its version.
    const Value& object = RenameJson::requireObject(document, "Header", {});
    return RenameJson::readInteger(RenameJson::requireMember(object, "schemaVersion", {}), {"schemaVersion"});
}

// "schemaVersion", "name" and "stack" are each required; any read failure here reaches `decode` as
// a non-Preset result and becomes `unreadable`.
Preset readPreset(const Value& document, const CodingPath& path) {
    const Value& object = RenameJson::requireObject(document, "Preset", path);
    Preset preset;
    preset.schemaVersion = RenameJson::readInteger(RenameJson::requireMember(object, "schemaVersion", path),
                                                   RenameJson::appended(path, "schemaVersion"));
    preset.name = RenameJson::readString(RenameJson::requireMember(object, "name", path), RenameJson::appended(path, "name"));
    preset.stack = RenameJson::readRuleStack(RenameJson::requireMember(object, "stack", path), RenameJson::appended(path, "stack"));
    return preset;
}

}  // namespace

// The version takes part only for unsupportedVersion, so two unreadable errors are equal whatever
// their `version` field holds.
bool PresetError::operator==(const PresetError& other) const {
    return kind == other.kind && (kind != Kind::unsupportedVersion || version == other.version);
}

std::string Preset::encode(const Preset& preset) {
    Value document = Value::object();
    // Writes the preset's own schemaVersion as held, which is not necessarily
    // `currentSchemaVersion`.
    document["schemaVersion"] = preset.schemaVersion;
    document["name"] = preset.name.str();
    document["stack"] = RenameJson::encode(preset.stack);
    // Objects keep their keys sorted, so "name", "schemaVersion", "stack" come in that order.
    return platform::Json::pretty(document, false);
}

std::variant<Preset, PresetError> Preset::decode(std::string_view bytes) {
    Value document;
    if (!platform::Json::parse(bytes, document)) return PresetError::unreadable();
    const auto version = RenameJson::decode<std::int64_t>(document, [](const Value& value, const CodingPath&) {
        return readHeader(value);
    });
    if (!std::holds_alternative<std::int64_t>(version)) return PresetError::unreadable();
    // Only a newer version is refused: version 2 gives unsupportedVersion(2), while version 1 or
    // any lower number goes on to the full read.
    if (std::get<std::int64_t>(version) > currentSchemaVersion)
        return PresetError::unsupportedVersion(std::get<std::int64_t>(version));
    // The header is read from the same parsed document, so the full read sees it again and checks
    // "schemaVersion" a second time.
    auto preset = RenameJson::decode<Preset>(document, readPreset);
    if (!std::holds_alternative<Preset>(preset)) return PresetError::unreadable();
    return std::get<Preset>(std::move(preset));
}

// Hashes the same three fields that the defaulted equality compares, so equal presets hash alike.
std::size_t Preset::hash() const {
    return HashFeed().add(schemaVersion).add(name).add(stack.hash()).value();
}

}  // namespace corvane
