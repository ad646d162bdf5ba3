// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/ClockJson.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace corvane::ClockJson {

// Also throws for a non-object, so calls can be chained on values not yet checked; the returned
// reference lives as long as object.
const Json& field(const Json& object, const char* key) {
    if (!object.is_object()) throw Damaged{};
    const auto found = object.find(key);
    if (found == object.end()) throw Damaged{};
    return *found;
}

double number(const Json& value) {
    if (!value.is_number()) throw Damaged{};
    return value.get<double>();
}

std::int64_t integer(const Json& value) {
    // A number written with a fraction or exponent is rejected here, while number accepts it.
    if (!value.is_number_integer()) throw Damaged{};
    return value.get<std::int64_t>();
}

int smallInteger(const Json& value) {
    const std::int64_t number = integer(value);
    // Range check before narrowing: 3000000000 is rejected instead of wrapping.
    if (number < INT32_MIN || number > INT32_MAX) throw Damaged{};
    return static_cast<int>(number);
}

bool boolean(const Json& value) {
    if (!value.is_boolean()) throw Damaged{};
    return value.get<bool>();
}

std::string text(const Json& value) {
    if (!value.is_string()) throw Damaged{};
    return value.get<std::string>();
}

// Returns the value itself so the caller can iterate it directly.
const Json& array(const Json& value) {
    if (!value.is_array()) throw Damaged{};
    return value;
}

}  // namespace corvane::ClockJson
