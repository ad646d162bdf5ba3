// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CullCore/MarksJson.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace corvane::MarksJson {
namespace {

// A whole number as JSON carries it: an integer, or a floating value without fraction.
std::optional<std::int64_t> wholeNumber(const nlohmann::json& value) {
    // Integer JSON values are returned as they are; only floating values pass through the checks
    // below.
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // A float converts only when it is finite, has no fraction and has magnitude under 9.2e18,
        // which keeps the cast inside the int64 range. So 3.0 gives 3, while 3.5, NaN and 1e19
        // give nothing.
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.2e18) return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

}  // namespace

platform::Json::Value encode(const Marks& marks) {
    nlohmann::json object = nlohmann::json::object();
    // "color" is written only when a colour is set. decodeMarks reads a missing or null "color" as
    // no colour, so both forms round trip.
    if (marks.color) object["color"] = std::string(toRaw(*marks.color));
    object["flag"] = toRaw(marks.flag);
    object["stars"] = marks.stars;
    return object;
}

// Any malformed field rejects the whole object rather than giving partial marks. The "stars" value
// is not range-checked, so {"stars":9,"flag":0} decodes to 9 stars.
std::optional<Marks> decodeMarks(const platform::Json::Value& value) {
    if (!value.is_object()) return std::nullopt;
    const auto stars = value.find("stars");
    const auto flag = value.find("flag");
    if (stars == value.end() || flag == value.end()) return std::nullopt;
    const auto starCount = wholeNumber(*stars);
    const auto flagRaw = wholeNumber(*flag);
    if (!starCount || !flagRaw) return std::nullopt;
    // Any flag number that fromRaw<Flag> does not know, for example 2, fails the decode here.
    const auto flagValue = fromRaw<Flag>(*flagRaw);
    if (!flagValue) return std::nullopt;
    std::optional<LabelColor> color;
    // A null "color" counts as no colour. A number, or text that fromRaw rejects, fails the whole
    // decode.
    if (const auto c = value.find("color"); c != value.end() && !c->is_null()) {
        if (!c->is_string()) return std::nullopt;
        color = fromRaw<LabelColor>(c->get_ref<const std::string&>());
        if (!color) return std::nullopt;
    }
    // unclamped keeps the stored count as written; the Marks constructor would turn 9 into 5.
    return Marks::unclamped(*starCount, color, *flagValue);
}

platform::Json::Value encode(const FileIdentity& identity) {
    return nlohmann::json{{"modified", identity.modified}, {"size", identity.size}};
}

// Both fields go through wholeNumber, so a float form such as 1714558830.0 is accepted, and a
// fractional or missing field gives nothing.
std::optional<FileIdentity> decodeIdentity(const platform::Json::Value& value) {
    if (!value.is_object()) return std::nullopt;
    const auto size = value.find("size");
    const auto modified = value.find("modified");
    if (size == value.end() || modified == value.end()) return std::nullopt;
    const auto s = wholeNumber(*size);
    const auto m = wholeNumber(*modified);
    if (!s || !m) return std::nullopt;
    return FileIdentity{*s, *m};
}

}  // namespace corvane::MarksJson
