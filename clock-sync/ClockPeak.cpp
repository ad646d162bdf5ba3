// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/ClockJson.h"
#include "clock-sync/ClockRecords.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace corvane {

// votes and precise are an int and a bool, so only the three doubles can be unwritable.
std::optional<std::string> ClockPeak::encode(const ClockPeak& peak) {
    // JSON has no infinity or not-a-number: such a peak cannot be written faithfully.
    if (!std::isfinite(peak.offset) || !std::isfinite(peak.weight) || !std::isfinite(peak.spread)) return std::nullopt;
    const ClockJson::Json object = {{"offset", peak.offset},
                                    {"weight", peak.weight},
                                    {"votes", peak.votes},
                                    {"spread", peak.spread},
                                    {"precise", peak.precise}};
    return platform::Json::compact(object, true);
}

// Unparsable text or a top-level value that is not an object gives nothing; keys other than the
// five read are ignored.
std::optional<ClockPeak> ClockPeak::decode(std::string_view text) {
    ClockJson::Json object;
    if (!platform::Json::parse(text, object) || !object.is_object()) return std::nullopt;
    // Besides Damaged, any exception of the JSON library during a read also turns into nothing
    // instead of leaving decode.
    try {
        ClockPeak peak;
        peak.offset = ClockJson::number(ClockJson::field(object, "offset"));
        peak.weight = ClockJson::number(ClockJson::field(object, "weight"));
        // Must be a JSON integer that fits an int; 3.0 or 3e0 is rejected.
        peak.votes = ClockJson::smallInteger(ClockJson::field(object, "votes"));
        peak.spread = ClockJson::number(ClockJson::field(object, "spread"));
        // Must be a JSON boolean; 0 and 1 are rejected.
        peak.precise = ClockJson::boolean(ClockJson::field(object, "precise"));
        return peak;
    } catch (const ClockJson::Damaged&) {
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace corvane
