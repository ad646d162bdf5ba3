// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/RenameSubject.h"

#include "RenameEngine/NameText.h"

namespace corvane {
namespace {

// Exact byte equality answers first, so composition only runs when the bytes differ. A decomposed
// "é" then equals the precomposed one.
bool sameText(const std::string& a, const std::string& b) { return a == b || NameText::composed(a) == NameText::composed(b); }

bool sameText(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    // Two missing values are equal. One missing and one present are unequal, even when the present
    // text is empty.
    if (!a || !b) return !a && !b;
    return sameText(*a, *b);
}

// Mixes `value` into `seed` in the hash-combine style. The result depends on the order of calls,
// so the hash function below feeds fields in a fixed order.
void combine(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

}  // namespace

// An explicit `captureDate` wins. Otherwise only a `date` entry that holds a date counts, and a
// missing entry or one of another type gives no date.
std::optional<platform::TimePoint> RenameSubject::effectiveCaptureDate() const {
    if (captureDate) return captureDate;
    const auto it = metadata.find(MetadataKey::date);
    if (it != metadata.end())
        if (const auto* date = it->second.asDate()) return *date;
    return std::nullopt;
}

// Folder, model and tag compare by composed text. `name` and `metadata` use their own `==`.
bool RenameSubject::operator==(const RenameSubject& other) const {
    return name == other.name && sameText(folder, other.folder) && captureDate == other.captureDate &&
           sameText(cameraModel, other.cameraModel) && sameText(bodyTag, other.bodyTag) && metadata == other.metadata;
}

}  // namespace corvane

// Must agree with `==`. Texts are therefore hashed in composed form, so subjects that are equal
// only after composition still hash alike.
std::size_t std::hash<corvane::RenameSubject>::operator()(const corvane::RenameSubject& subject) const noexcept {
    using corvane::NameText::composed;
    const std::hash<std::string> text;
    std::size_t seed = std::hash<corvane::FileName>()(subject.name);
    corvane::combine(seed, text(composed(subject.folder)));
    // The presence flag keeps a missing date apart from one whose tick count is zero.
    corvane::combine(seed, subject.captureDate ? 1 : 0);
    if (subject.captureDate) corvane::combine(seed, std::hash<std::int64_t>()(subject.captureDate->time_since_epoch().count()));
    for (const auto* optional : {&subject.cameraModel, &subject.bodyTag}) {
        corvane::combine(seed, *optional ? 1 : 0);
        if (*optional) corvane::combine(seed, text(composed(**optional)));
    }
    // Entries in any order hash alike.
    std::size_t entries = 0;
    // `unordered_map` iterates in no fixed order, so the entries are summed rather than chained.
    // Unsigned overflow wraps, so the sum is the same whatever the order.
    for (const auto& [key, value] : subject.metadata) entries += std::hash<int>()(static_cast<int>(key)) * 31 + value.hash();
    corvane::combine(seed, entries);
    return seed;
}
