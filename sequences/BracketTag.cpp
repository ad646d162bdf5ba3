// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sequences/BracketTag.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace corvane {

namespace {

// Accepts only a JSON integer that fits in an int. A float such as 3.0 fails the integer check,
// and 3000000000 lies beyond the int range, so both give nothing.
std::optional<int> smallInteger(const nlohmann::json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(number);
}

}  // namespace

platform::Json::Value BracketTag::toJson() const {
    // "length" is written only when known, so fromJson reads it back as empty and a round trip
    // compares equal.
    nlohmann::json object = {{"position", position}, {"experimental", experimental}};
    if (length) object["length"] = *length;
    return object;
}

// "position" is taken as any integer, with no check that it counts from 1.
std::optional<BracketTag> BracketTag::fromJson(const platform::Json::Value& value) {
    if (!value.is_object()) return std::nullopt;
    const auto position = value.find("position");
    const auto experimental = value.find("experimental");
    if (position == value.end() || experimental == value.end() || !experimental->is_boolean()) return std::nullopt;
    BracketTag tag;
    if (!position->is_number_integer()) return std::nullopt;
    tag.position = position->get<std::int64_t>();
    tag.experimental = experimental->get<bool>();
    // A missing or null "length" leaves it unknown, but a present one that is not an int-sized
    // integer refuses the whole tag.
    if (const auto length = value.find("length"); length != value.end() && !length->is_null()) {
        tag.length = smallInteger(*length);
        if (!tag.length) return std::nullopt;
    }
    return tag;
}

}  // namespace corvane
