// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/CameraBodies.h"

#include "platform/Unicode.h"

#include <chrono>
#include <cmath>
#include <set>

namespace corvane {
namespace {

// A text that is blank after trimming counts as missing, so in bodyKey a serial made only of
// spaces falls back to the model.
std::optional<std::string> trimmedText(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string trimmed(platform::Unicode::trimBlanks(*text));
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

// A missing key and a value of another kind both give nothing.
std::optional<std::string> metadataText(const RenameMetadata& metadata, MetadataKey key) {
    const auto it = metadata.find(key);
    if (it == metadata.end()) return std::nullopt;
    const std::string* text = it->second.asText();
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

// The maps are ordered by stored spelling, so finding a normalised match needs a linear scan. When
// several stored spellings normalise alike, the first one in map order wins.
template <typename Map>
auto findMatching(const Map& map, const std::string& normalized) -> decltype(map.begin()) {
    for (auto it = map.begin(); it != map.end(); ++it)
        if (CameraBodies::normalizedKey(it->first) == normalized) return it;
    return map.end();
}

// Removes every stored spelling that normalises to the same key; erase returns the next iterator,
// so the walk stays valid.
template <typename Map>
void eraseMatching(Map& map, const std::string& normalized) {
    for (auto it = map.begin(); it != map.end();)
        it = CameraBodies::normalizedKey(it->first) == normalized ? map.erase(it) : std::next(it);
}

}  // namespace

// Any value other than manual is written as "proposal".
std::string_view toRaw(CameraBodies::ClockOrigin origin) {
    return origin == CameraBodies::ClockOrigin::manual ? "manual" : "proposal";
}

template <>
std::optional<CameraBodies::ClockOrigin> fromRaw<CameraBodies::ClockOrigin>(std::string_view raw) {
    if (raw == "manual") return CameraBodies::ClockOrigin::manual;
    if (raw == "proposal") return CameraBodies::ClockOrigin::proposal;
    return std::nullopt;
}

std::string CameraBodies::normalizedKey(std::string_view key) {
    return platform::Unicode::lowercase(platform::Unicode::trimBlanks(key));
}

std::optional<std::string> CameraBodies::bodyKey(const std::optional<std::string>& serial, const std::optional<std::string>& model) {
    if (auto key = trimmedText(serial)) return key;
    return trimmedText(model);
}

std::optional<std::string> CameraBodies::metadataBodyKey(const RenameMetadata& metadata) {
    return bodyKey(metadataText(metadata, MetadataKey::serial), metadataText(metadata, MetadataKey::model));
}

// A key that is blank after trimming never matches, not even a stored blank key.
std::optional<std::string> CameraBodies::tag(std::string_view key) const {
    const std::string normalized = normalizedKey(key);
    if (normalized.empty()) return std::nullopt;
    const auto it = findMatching(tags, normalized);
    return it == tags.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// The serial's tag wins; the model is asked only when the serial is missing or has no tag.
std::optional<std::string> CameraBodies::tagForBody(const std::optional<std::string>& serial,
                                                    const std::optional<std::string>& model) const {
    if (serial)
        if (auto found = tag(*serial)) return found;
    return model ? tag(*model) : std::nullopt;
}

double CameraBodies::offset(std::string_view key) const {
    const std::string normalized = normalizedKey(key);
    if (normalized.empty()) return 0;
    const auto it = findMatching(clockOffsets, normalized);
    return it == clockOffsets.end() ? 0 : it->second;
}

// Unlike tag and offset, there is no blank check here, so a blank key can match a stored key that
// normalises to empty.
std::optional<CameraBodies::ClockOrigin> CameraBodies::origin(std::string_view key) const {
    const auto it = findMatching(clockOrigins, normalizedKey(key));
    return it == clockOrigins.end() ? std::nullopt : std::optional<ClockOrigin>(it->second);
}

bool CameraBodies::hasTagOrOffset(std::string_view key) const {
    const std::string normalized = normalizedKey(key);
    if (normalized.empty()) return false;
    return findMatching(tags, normalized) != tags.end() || findMatching(clockOffsets, normalized) != clockOffsets.end();
}

// The serial is chosen when it has either a tag or an offset. So a serial with a tag but no offset
// yields offset 0 even when the model has one: serial "A1" tagged, model "X" at 5 seconds gives 0.
std::optional<std::string> CameraBodies::chosenClockKey(const std::optional<std::string>& serial,
                                                        const std::optional<std::string>& model) const {
    if (serial && hasTagOrOffset(*serial)) return serial;
    return model;
}

double CameraBodies::clockOffset(const std::optional<std::string>& serial, const std::optional<std::string>& model) const {
    const auto key = chosenClockKey(serial, model);
    return key ? offset(*key) : 0;
}

std::optional<std::string> CameraBodies::clockKey(const std::optional<std::string>& serial,
                                                  const std::optional<std::string>& model) const {
    const auto key = chosenClockKey(serial, model);
    if (!key) return std::nullopt;
    const std::string normalized = normalizedKey(*key);
    if (normalized.empty()) return std::nullopt;
    const auto it = findMatching(clockOffsets, normalized);
    // Returns the key as stored rather than the normalised one, so callers can address that exact
    // map entry.
    return it == clockOffsets.end() ? std::nullopt : std::optional<std::string>(it->first);
}

// Every matching spelling is removed first, so afterwards at most one entry exists for the body,
// stored under the trimmed key with its case kept. An offset of 0 also leaves no origin, whatever
// `newOrigin` says.
void CameraBodies::setClock(std::string_view key, double seconds, std::optional<ClockOrigin> newOrigin) {
    const std::string normalized = normalizedKey(key);
    eraseMatching(clockOffsets, normalized);
    eraseMatching(clockOrigins, normalized);
    if (seconds == 0) return;
    const std::string trimmed(platform::Unicode::trimBlanks(key));
    clockOffsets[trimmed] = seconds;
    if (newOrigin) clockOrigins[trimmed] = *newOrigin;
}

// Example: from 10:00:00 to 10:00:30.5 with extra 0 gives 30.5, which rounds to 31; with extra
// -0.5 it gives exactly 30.
double CameraBodies::alignmentOffset(platform::TimePoint from, platform::TimePoint to, double extraSeconds) {
    const double seconds = std::chrono::duration<double>(to - from).count() + extraSeconds;
    return std::round(seconds);
}

// Keys compare exactly here, not normalised. An origin survives only when both tables hold an
// offset under the very same spelling, with equal values.
CameraBodies CameraBodies::keepingOrigins(const CameraBodies& other) const {
    CameraBodies result;
    result.tags = tags;
    result.clockOffsets = clockOffsets;
    for (const auto& [key, value] : other.clockOrigins) {
        const auto theirs = other.clockOffsets.find(key);
        const auto ours = clockOffsets.find(key);
        if (theirs != other.clockOffsets.end() && ours != clockOffsets.end() && theirs->second == ours->second)
            result.clockOrigins.emplace(key, value);
    }
    return result;
}

CameraBodies CameraBodies::applyingChanges(const CameraBodies& old, const CameraBodies& updated) const {
    CameraBodies result = *this;
    // Keys whose entry differs between old and updated (present in one only, or different values).
    const auto changedKeys = [](const auto& before, const auto& after) {
        std::set<std::string> keys;
        for (const auto& [key, value] : before)
            if (const auto it = after.find(key); it == after.end() || !(it->second == value)) keys.insert(key);
        for (const auto& [key, value] : after)
            if (!before.count(key)) keys.insert(key);
        return keys;
    };
    // An entry missing from `updated` is erased from the result, so deletions replay as well as
    // additions and changes.
    const auto copyEntry = [](auto& into, const auto& from, const std::string& key) {
        if (const auto it = from.find(key); it != from.end())
            into[key] = it->second;
        else
            into.erase(key);
    };
    // Example: old tags {A: x}, updated {A: y, B: z} and this {A: w, C: v} give {A: y, B: z, C:
    // v}. Keys that are the same in old and updated keep this table's value.
    for (const auto& key : changedKeys(old.tags, updated.tags)) copyEntry(result.tags, updated.tags, key);
    // An offset that changed brings its origin along; an origin that changed alone does not travel.
    for (const auto& key : changedKeys(old.clockOffsets, updated.clockOffsets)) {
        copyEntry(result.clockOffsets, updated.clockOffsets, key);
        copyEntry(result.clockOrigins, updated.clockOrigins, key);
    }
    return result;
}

// Each body is reported once per normalised key, in order of first appearance and with the first
// spelling seen. A subject counts as tagged when either its serial or its model has a tag.
std::vector<std::string> CameraBodies::untaggedBodies(const std::vector<RenameSubject>& subjects) const {
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (const auto& subject : subjects) {
        const auto key = metadataBodyKey(subject.metadata);
        if (!key) continue;
        const auto serial = metadataText(subject.metadata, MetadataKey::serial);
        const auto model = metadataText(subject.metadata, MetadataKey::model);
        if ((serial && tag(*serial)) || (model && tag(*model))) continue;
        if (seen.insert(normalizedKey(*key)).second) keys.push_back(*key);
    }
    return keys;
}

// Only serials count here: a subject whose model is tagged but whose serial is not still lists its
// serial.
std::vector<std::string> CameraBodies::untaggedSerials(const std::vector<RenameSubject>& subjects) const {
    std::vector<std::string> serials;
    std::set<std::string> seen;
    for (const auto& subject : subjects) {
        const auto serial = trimmedText(metadataText(subject.metadata, MetadataKey::serial));
        if (!serial || tag(*serial)) continue;
        if (seen.insert(normalizedKey(*serial)).second) serials.push_back(*serial);
    }
    return serials;
}

RenameSubject CameraBodies::makeSubject(FileName name, std::string folder, RenameMetadata metadata) const {
    const auto serial = metadataText(metadata, MetadataKey::serial);
    std::optional<std::string> model = metadataText(metadata, MetadataKey::model);
    // The model is trimmed once, so the subject and the tag fallback below both carry it without
    // blanks.
    if (model) model = std::string(platform::Unicode::trimBlanks(*model));

    std::optional<platform::TimePoint> captureDate;
    // The correction is written back into the metadata as well as into captureDate, so the two
    // agree. A date that is missing or of another kind leaves captureDate empty and the metadata
    // untouched.
    if (const auto it = metadata.find(MetadataKey::date); it != metadata.end() && it->second.asDate()) {
        // The offset in seconds is cast to the clock's tick, dropping any fraction finer than one
        // tick.
        const auto corrected = *it->second.asDate() + std::chrono::duration_cast<platform::Clock::duration>(
                                                           std::chrono::duration<double>(clockOffset(serial, model)));
        it->second = MetadataValue::date(corrected);
        captureDate = corrected;
    }
    // The body tag falls back from the serial's tag to the model's tag to the model name itself; a
    // model that is empty after trimming gives no tag.
    std::optional<std::string> bodyTag = serial ? tag(*serial) : std::nullopt;
    if (!bodyTag && model) bodyTag = tag(*model);
    if (!bodyTag && model && !model->empty()) bodyTag = model;
    return RenameSubject{std::move(name), std::move(folder), captureDate, model, bodyTag, std::move(metadata)};
}

}  // namespace corvane

std::size_t std::hash<corvane::CameraBodies>::operator()(const corvane::CameraBodies& table) const noexcept {
    const std::hash<std::string> text;
    std::size_t seed = 0;
    // Maps iterate in key order, so equal tables feed the same sequence and hash alike.
    for (const auto& [key, value] : table.tags) seed = seed * 31 + (text(key) ^ (text(value) << 1));
    // -0.0 and 0.0 compare equal under operator==, so both are hashed as 0.0 to keep equal tables
    // at equal hashes.
    for (const auto& [key, value] : table.clockOffsets) seed = seed * 31 + (text(key) ^ std::hash<double>()(value == 0 ? 0.0 : value));
    for (const auto& [key, value] : table.clockOrigins) seed = seed * 31 + (text(key) ^ static_cast<std::size_t>(value));
    return seed;
}
