// SPDX-License-Identifier: LicenseRef-Proprietary
// The JSON form of the camera-bodies table, as the sibling renaming application reads and writes it.
#include "RenameEngine/CameraBodies.h"

#include "platform/Json.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace corvane {
namespace {

// Whole offsets are written as integers ("120", not "120.0"), as the sibling writes them.
platform::Json::Value number(double value) {
    // The size bound keeps the cast far inside the int64 range, so it cannot overflow; infinite,
    // NaN and fractional values, and whole values at or above the bound, stay doubles. Example:
    // 120.0 passes all three tests and is written as 120, while 1.5 is written as 1.5.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return static_cast<std::int64_t>(value);
    return value;
}

// A missing key or null is an empty map; anything but an object fails.
const platform::Json::Value* section(const platform::Json::Value& root, const char* key, bool& failed) {
    const auto it = root.find(key);
    if (it == root.end() || it->is_null()) return nullptr;
    if (!it->is_object()) failed = true;
    // `failed` is shared by all three sections. Once one section has set it, every later call
    // returns nullptr as well, even for a proper object, and decode checks the flag only at the
    // end.
    return failed ? nullptr : &*it;
}

}  // namespace

std::string CameraBodies::encoded() const {
    platform::Json::Value root = platform::Json::Value::object();
    // All three sections are written even when they are empty, so the output always holds the keys
    // tags, clockOffsets and clockOrigins.
    root["tags"] = platform::Json::Value::object();
    root["clockOffsets"] = platform::Json::Value::object();
    root["clockOrigins"] = platform::Json::Value::object();
    for (const auto& [key, value] : tags) root["tags"][key] = value;
    for (const auto& [key, value] : clockOffsets) root["clockOffsets"][key] = number(value);
    for (const auto& [key, value] : clockOrigins) root["clockOrigins"][key] = std::string(toRaw(value));
    return platform::Json::pretty(root);
}

std::optional<CameraBodies> CameraBodies::decode(std::string_view json) {
    platform::Json::Value root;
    // Text that does not parse, or a top level that is not an object, fails the whole decode.
    if (!platform::Json::parse(json, root) || !root.is_object()) return std::nullopt;
    bool failed = false;
    CameraBodies table;
    if (const auto* tagValues = section(root, "tags", failed)) {
        for (auto it = tagValues->begin(); it != tagValues->end(); ++it) {
            // A single entry of the wrong type fails the whole table at once, not just that entry.
            if (!it->is_string()) return std::nullopt;
            table.tags.emplace(it.key(), it->get<std::string>());
        }
    }
    if (const auto* offsets = section(root, "clockOffsets", failed)) {
        for (auto it = offsets->begin(); it != offsets->end(); ++it) {
            // is_number accepts integers as well as doubles, so "120" written by the sibling reads
            // back as 120.0.
            if (!it->is_number()) return std::nullopt;
            table.clockOffsets.emplace(it.key(), it->get<double>());
        }
    }
    if (const auto* origins = section(root, "clockOrigins", failed)) {
        for (auto it = origins->begin(); it != origins->end(); ++it) {
            if (!it->is_string()) return std::nullopt;
            // An origin text that fromRaw does not know is dropped silently, while a non-string
            // value fails the table.
            if (const auto origin = fromRaw<ClockOrigin>(it->get<std::string>())) table.clockOrigins.emplace(it.key(), *origin);
        }
    }
    if (failed) return std::nullopt;
    return table;
}

}  // namespace corvane
