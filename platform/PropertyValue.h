// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace corvane::platform {

class PropertyValue;
struct Property;

using PropertyList = std::vector<PropertyValue>;
// A dictionary of properties with text keys, in the order they were added; keys are unique.
using Properties = std::vector<Property>;

// One value of an image's metadata as the metadata layer presents it: a text, a number (every
// integer, rational and real; a Boolean is a number 0 or 1), a list, a nested dictionary, or
// something else (raw bytes and the like) that has no value to show.
class PropertyValue {
public:
    enum class Kind { other, text, number, list, dictionary };

    PropertyValue() = default;
    PropertyValue(std::string text) : value_(std::move(text)) {}
    PropertyValue(const char* text) : value_(std::string(text)) {}
    PropertyValue(double number) : value_(number) {}
    PropertyValue(int number) : value_(static_cast<double>(number)) {}
    PropertyValue(long number) : value_(static_cast<double>(number)) {}
    PropertyValue(long long number) : value_(static_cast<double>(number)) {}
    PropertyValue(PropertyList list) : value_(std::move(list)) {}
    static PropertyValue dictionary(Properties properties);
    static PropertyValue other() { return {}; }

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    const std::string* text() const { return std::get_if<std::string>(&value_); }
    const double* number() const { return std::get_if<double>(&value_); }
    const PropertyList* list() const { return std::get_if<PropertyList>(&value_); }
    const Properties* properties() const;

    bool operator==(const PropertyValue& other) const;

private:
    struct Other {
        bool operator==(const Other&) const { return true; }
    };
    struct Nested {
        std::vector<Property> entries;
        bool operator==(const Nested& other) const;
    };
    std::variant<Other, std::string, double, PropertyList, Nested> value_;
};

struct Property {
    std::string key;
    PropertyValue value;

    bool operator==(const Property&) const = default;
};

// The value under `key`, or nullptr.
const PropertyValue* find(const Properties& properties, std::string_view key);
// Sets `key` to `value`, replacing an earlier value under the same key.
void set(Properties& properties, std::string key, PropertyValue value);

}  // namespace corvane::platform
