// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CullCore/CullFilter.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace corvane {

bool CullFilter::matches(const Marks& marks) const {
    if (!stars.empty() && !stars.contains(marks.stars)) return false;
    // An empty group imposes nothing, but the colour group counts as set when noColor alone is
    // true.
    if (!colors.empty() || noColor) {
        // A photo with a colour passes only when that colour is listed, and one without passes
        // only when noColor is set; with colors {red} and noColor false, an unlabelled photo
        // fails.
        if (marks.color ? !colors.contains(*marks.color) : !noColor) return false;
    }
    if (!flags.empty() && !flags.contains(marks.flag)) return false;
    return true;
}

platform::Json::Value toJson(const CullFilter& filter) {
    nlohmann::json colors = nlohmann::json::array();
    for (LabelColor color : filter.colors) colors.push_back(std::string(toRaw(color)));
    nlohmann::json flags = nlohmann::json::array();
    for (Flag flag : filter.flags) flags.push_back(toRaw(flag));
    nlohmann::json stars = nlohmann::json::array();
    for (std::int64_t n : filter.stars) stars.push_back(n);
    return nlohmann::json{{"colors", colors}, {"flags", flags}, {"noColor", filter.noColor}, {"stars", stars}};
}

std::optional<CullFilter> cullFilterFromJson(const platform::Json::Value& value) {
    if (!value.is_object()) return std::nullopt;
    const auto stars = value.find("stars");
    const auto colors = value.find("colors");
    const auto noColor = value.find("noColor");
    const auto flags = value.find("flags");
    // A missing key or a value of the wrong type fails the whole decode rather than leaving that
    // group empty.
    if (stars == value.end() || colors == value.end() || noColor == value.end() || flags == value.end())
        return std::nullopt;
    if (!stars->is_array() || !colors->is_array() || !noColor->is_boolean() || !flags->is_array())
        return std::nullopt;
    CullFilter filter;
    for (const auto& n : *stars) {
        // nlohmann keeps large non-negative numbers as unsigned, and one above INT64_MAX would
        // wrap in get<int64_t>, so it fails the whole filter instead.
        if (!n.is_number_integer() || (n.is_number_unsigned() && n.get<std::uint64_t>() > INT64_MAX)) return std::nullopt;
        filter.stars.insert(n.get<std::int64_t>());
    }
    for (const auto& c : *colors) {
        if (!c.is_string()) return std::nullopt;
        const auto color = fromRaw<LabelColor>(c.get_ref<const std::string&>());
        if (!color) return std::nullopt;
        filter.colors.insert(*color);
    }
    for (const auto& f : *flags) {
        // An unsigned value above 1 fails here before narrowing; other integers, negatives
        // included, go to fromRaw, which fails on any it does not know.
        if (!f.is_number_integer() || (f.is_number_unsigned() && f.get<std::uint64_t>() > 1)) return std::nullopt;
        const auto flag = fromRaw<Flag>(f.get<std::int64_t>());
        if (!flag) return std::nullopt;
        filter.flags.insert(*flag);
    }
    filter.noColor = noColor->get<bool>();
    return filter;
}

}  // namespace corvane
