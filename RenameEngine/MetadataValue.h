// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Time.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

namespace corvane {

// One metadata value of a rename subject. Equal only within one kind: texts by canonical
// equivalence with case, integers exactly, numbers by floating-point equality (NaN equals nothing,
// +0 equals -0), dates as the same instant.
class MetadataValue {
public:
    enum class Kind { text, integer, number, date };

    static MetadataValue text(std::string value) { return MetadataValue(std::move(value)); }
    static MetadataValue integer(std::int64_t value) { return MetadataValue(value); }
    static MetadataValue number(double value) { return MetadataValue(value); }
    static MetadataValue date(platform::TimePoint value) { return MetadataValue(value); }

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    const std::string* asText() const { return std::get_if<std::string>(&value_); }
    const std::int64_t* asInteger() const { return std::get_if<std::int64_t>(&value_); }
    const double* asNumber() const { return std::get_if<double>(&value_); }
    const platform::TimePoint* asDate() const { return std::get_if<platform::TimePoint>(&value_); }

    bool operator==(const MetadataValue& other) const;
    std::size_t hash() const;

private:
    template <typename T>
    explicit MetadataValue(T value) : value_(std::move(value)) {}
    std::variant<std::string, std::int64_t, double, platform::TimePoint> value_;
};

}  // namespace corvane

template <>
struct std::hash<corvane::MetadataValue> {
    std::size_t operator()(const corvane::MetadataValue& value) const noexcept { return value.hash(); }
};
