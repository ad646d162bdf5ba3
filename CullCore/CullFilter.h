// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/Marks.h"
#include "platform/Json.h"

#include <cstdint>
#include <optional>
#include <set>

namespace corvane {

// Which photos the main window shows by their marks. Three groups (stars, colour with "no colour",
// flags): a photo passes a group when it has any of the group's values, and must pass every group
// that is not empty. The filter with every group empty shows everything.
struct CullFilter {
    std::set<std::int64_t> stars;
    std::set<LabelColor> colors;
    bool noColor = false;
    std::set<Flag> flags;

    bool isEmpty() const { return stars.empty() && colors.empty() && !noColor && flags.empty(); }
    bool matches(const Marks& marks) const;

    bool operator==(const CullFilter&) const = default;
};

// {"colors": [raw texts], "flags": [raw integers], "noColor": bool, "stars": [integers]}.
// Decoding needs all four keys and fails on an unknown colour or flag; array order does not matter.
platform::Json::Value toJson(const CullFilter& filter);
std::optional<CullFilter> cullFilterFromJson(const platform::Json::Value& value);

}  // namespace corvane
