// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/PropertyValue.h"

namespace corvane::platform {

// Wrapped in Nested so that the value sits in the variant's last alternative, which kind() reports
// as dictionary.
PropertyValue PropertyValue::dictionary(Properties properties) {
    PropertyValue value;
    value.value_ = Nested{std::move(properties)};
    return value;
}

const Properties* PropertyValue::properties() const {
    const auto* nested = std::get_if<Nested>(&value_);
    return nested ? &nested->entries : nullptr;
}

// Compares entries in order: the same keys in another order are not equal.
bool PropertyValue::Nested::operator==(const Nested& other) const { return entries == other.entries; }

// Values of different kinds are never equal; two `other` values always are.
bool PropertyValue::operator==(const PropertyValue& other) const { return value_ == other.value_; }

// A linear search that returns the first entry with the key.
const PropertyValue* find(const Properties& properties, std::string_view key) {
    for (const auto& property : properties)
        if (property.key == key) return &property.value;
    return nullptr;
}

// An existing key keeps its place and takes the new value. A new key is appended, so keys stay
// unique as long as the list was unique before.
void set(Properties& properties, std::string key, PropertyValue value) {
    for (auto& property : properties) {
        if (property.key == key) {
            property.value = std::move(value);
            return;
        }
    }
    properties.push_back({std::move(key), std::move(value)});
}

}  // namespace corvane::platform
