// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/MetadataValue.h"

#include "platform/Unicode.h"

namespace corvane {

bool MetadataValue::operator==(const MetadataValue& other) const {
    // Different kinds never compare equal, so integer 1 and number 1.0 differ.
    if (value_.index() != other.value_.index()) return false;
    // Both sides are texts here since the kinds match; composing both to NFC makes a precomposed
    // "é" equal its decomposed spelling.
    if (const auto* text = asText()) return platform::Unicode::nfc(*text) == platform::Unicode::nfc(*other.asText());
    return value_ == other.value_;  // doubles: NaN is unequal to itself, +0 equals -0
}

std::size_t MetadataValue::hash() const {
    // Each branch hashes what == compares, NFC text and zero as +0.0, so values equal under ==
    // hash alike.
    std::size_t payload = 0;
    if (const auto* text = asText()) payload = std::hash<std::string>()(platform::Unicode::nfc(*text));
    else if (const auto* integer = asInteger()) payload = std::hash<std::int64_t>()(*integer);
    else if (const auto* number = asNumber()) payload = std::hash<double>()(*number == 0 ? 0.0 : *number);
    else payload = std::hash<std::int64_t>()(asDate()->time_since_epoch().count());
    return value_.index() * 0x9e3779b97f4a7c15ULL ^ (payload + 0x9e3779b97f4a7c15ULL + (payload << 6));
}

}  // namespace corvane
