// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sequences/StackKeywordRecord.h"

#include "platform/Json.h"

#include <nlohmann/json.hpp>

namespace corvane {

std::string StackKeywordRecord::encoded() const {
    // nlohmann::json keeps object keys sorted, so the text reads next, previous, written. The two
    // required keys are written even when their maps are empty, as {}.
    nlohmann::json object{{"written", written}, {"next", next}};
    // Leaving out an empty "previous" loses nothing: decode leaves the map empty when the key is
    // absent, so encoding and then decoding gives an equal record.
    if (!previous.empty()) object["previous"] = previous;
    return platform::Json::compact(object);
}

std::optional<StackKeywordRecord> StackKeywordRecord::decode(std::string_view text) {
    nlohmann::json object;
    if (!platform::Json::parse(text, object) || !object.is_object()) return std::nullopt;
    const auto written = object.find("written");
    const auto next = object.find("next");
    if (written == object.end() || next == object.end() || !written->is_object() || !next->is_object())
        return std::nullopt;
    StackKeywordRecord record;
    // One value of the wrong type rejects the whole record rather than being skipped. For example,
    // {"written": {"a.ARW": 3}, "next": {}} decodes to nothing.
    for (const auto& [path, keyword] : written->items()) {
        if (!keyword.is_string()) return std::nullopt;
        record.written.emplace(path, keyword.get<std::string>());
    }
    for (const auto& [kind, number] : next->items()) {
        // is_number_integer accepts signed and unsigned JSON integers but not 2.0, so a floating
        // number fails the decode.
        if (!number.is_number_integer()) return std::nullopt;
        record.next.emplace(kind, number.get<std::int64_t>());
    }
    if (const auto previous = object.find("previous"); previous != object.end()) {
        if (!previous->is_object()) return std::nullopt;
        for (const auto& [path, keyword] : previous->items()) {
            if (!keyword.is_string()) return std::nullopt;
            record.previous.emplace(path, keyword.get<std::string>());
        }
    }
    return record;
}

}  // namespace corvane
