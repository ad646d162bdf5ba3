// SPDX-License-Identifier: LicenseRef-Proprietary
// The display grouping of a photo's properties, for the inspector's property list.
#include "photo-info/PhotoDetails.h"

#include "platform/Unicode.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace corvane {

using platform::Properties;
using platform::PropertyValue;

namespace {

// Code point order with canonically equivalent keys equal; UTF-8 byte order is code point order.
bool keyBefore(const std::string& a, const std::string& b) {
    // When both keys are ASCII, plain byte comparison already equals code point order, so the
    // Unicode comparison runs only for other keys; either way capitals sort before lower case,
    // putting "Depth" before "depth".
    if (platform::Unicode::isAscii(a) && platform::Unicode::isAscii(b)) return a < b;
    return platform::Unicode::compareScalars(a, b) < 0;
}

// Holds pointers into `properties`, so the result is valid only while that container lives
// unchanged; stable_sort keeps keys that compare equal in their original order.
std::vector<const platform::Property*> sortedEntries(const Properties& properties) {
    std::vector<const platform::Property*> entries;
    entries.reserve(properties.size());
    for (const auto& property : properties) entries.push_back(&property);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto* a, const auto* b) { return keyBefore(a->key, b->key); });
    return entries;
}

std::string numberText(double x) {
    // Whole numbers below 1e15 in magnitude print as integers, so 6000.0 reads "6000" and
    // 123456789012345.0 keeps every digit; 1e15 itself and fractions go to to_chars, which gives
    // the shortest text that reads back to the same double, such as "1e+15" or
    // "0.3333333333333333".
    if (std::isfinite(x) && std::fabs(x) < 1e15 && x == std::trunc(x)) {
        const auto whole = static_cast<long long>(x);
        return std::to_string(whole == 0 ? 0LL : whole);  // -0 shows as 0
    }
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, x);
    return std::string(text, result.ptr);
}

std::optional<std::string> displayText(const PropertyValue& value) {
    switch (value.kind()) {
        case PropertyValue::Kind::text: {
            // A text of only whitespace counts as absent, so a property holding "  " never yields
            // a field.
            std::string trimmed(platform::Unicode::trimWhitespace(*value.text()));
            if (trimmed.empty()) return std::nullopt;
            return trimmed;
        }
        case PropertyValue::Kind::number:
            return numberText(*value.number());
        // A list shows its displayable elements joined with ", ", skipping the rest and recursing
        // into nested lists; a list with no displayable element gives nothing, like a blank text.
        case PropertyValue::Kind::list: {
            std::string joined;
            bool any = false;
            for (const auto& element : *value.list()) {
                auto text = displayText(element);
                if (!text) continue;
                if (any) joined += ", ";
                joined += *text;
                any = true;
            }
            if (!any) return std::nullopt;
            return joined;
        }
        // Dictionaries reach this only as list elements, since both callers handle them first;
        // like any other kind, they give no text.
        default:
            return std::nullopt;
    }
}

// Appends one field per displayable leaf under a dotted path such as "A.B"; a nested dictionary
// with no displayable leaf adds nothing.
void flatten(const Properties& properties, const std::string& prefix, std::vector<PhotoDetails::Field>& fields) {
    for (const auto* entry : sortedEntries(properties)) {
        const std::string path = prefix.empty() ? entry->key : prefix + "." + entry->key;
        if (const auto* nested = entry->value.properties()) {
            flatten(*nested, path, fields);
        } else if (auto text = displayText(entry->value)) {
            fields.push_back({path, std::move(*text)});
        }
    }
}

// Strips every leading and trailing brace, so "{Exif}" becomes "Exif"; a key made only of braces
// gives an empty name.
std::string groupName(std::string_view key) {
    const auto first = key.find_first_not_of("{}");
    if (first == std::string_view::npos) return {};
    const auto last = key.find_last_not_of("{}");
    return std::string(key.substr(first, last - first + 1));
}

}  // namespace

std::vector<PhotoDetails::Group> PhotoDetails::groups(const Properties& properties) {
    std::vector<Field> topLevel;
    std::vector<Group> dictionaries;
    for (const auto* entry : sortedEntries(properties)) {
        if (const auto* nested = entry->value.properties()) {
            Group group{groupName(entry->key), {}};
            flatten(*nested, "", group.fields);
            // A dictionary with no displayable leaf forms no group, so an empty "{IPTC}" is
            // dropped.
            if (!group.fields.empty()) dictionaries.push_back(std::move(group));
        } else if (auto text = displayText(entry->value)) {
            topLevel.push_back({entry->key, std::move(*text)});
        }
    }
    std::vector<Group> result;
    result.reserve(dictionaries.size() + 1);
    // Top-level fields are gathered in the same pass but placed first here, so "Image" always
    // heads the result when it has any field.
    if (!topLevel.empty()) result.push_back({"Image", std::move(topLevel)});
    for (auto& group : dictionaries) result.push_back(std::move(group));
    return result;
}

}  // namespace corvane
