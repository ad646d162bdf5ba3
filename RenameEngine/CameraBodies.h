// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/FileName.h"
#include "RenameEngine/RenameSubject.h"
#include "platform/RawValue.h"
#include "platform/Time.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The camera bodies the user has shot with: per body key, the user's tag for the body and how far
// its clock is off. A body key is the body's serial, trimmed, else its model name, trimmed; every
// lookup compares keys trimmed of blanks (spaces and tabs, not line breaks) and lower-cased, so a
// stored key need not be spelt like the asked one. Shared with the sibling renaming application
// through `CameraBodiesFile`.
struct CameraBodies {
    enum class ClockOrigin { manual, proposal };

    std::map<std::string, std::string> tags;
    std::map<std::string, double> clockOffsets;  // seconds to add to the camera's time
    std::map<std::string, ClockOrigin> clockOrigins;

    bool operator==(const CameraBodies&) const = default;

    // The trimmed serial when not blank, else the trimmed model when not blank, else nothing.
    static std::optional<std::string> bodyKey(const std::optional<std::string>& serial, const std::optional<std::string>& model);
    // The same over the text values under `serial` and `model` (values of other kinds count as missing).
    static std::optional<std::string> metadataBodyKey(const RenameMetadata& metadata);
    // The normalised form of a key: trimmed of blanks, lower-cased without a locale.
    static std::string normalizedKey(std::string_view key);

    std::optional<std::string> tag(std::string_view key) const;
    std::optional<std::string> tagForBody(const std::optional<std::string>& serial, const std::optional<std::string>& model) const;
    double offset(std::string_view key) const;  // 0 when nothing matches
    std::optional<ClockOrigin> origin(std::string_view key) const;
    // The offset of the body's clock key: the serial when the table has a tag or an offset for it,
    // else the model.
    double clockOffset(const std::optional<std::string>& serial, const std::optional<std::string>& model) const;
    // The stored spelling in `clockOffsets` of the body's clock key; nothing when none matches.
    std::optional<std::string> clockKey(const std::optional<std::string>& serial, const std::optional<std::string>& model) const;
    // Replaces the body's offset and origin (every matching spelling); an offset of 0 stores nothing.
    void setClock(std::string_view key, double seconds, std::optional<ClockOrigin> origin);

    // to - from + extra, in seconds rounded to a whole number (halves away from zero).
    static double alignmentOffset(platform::TimePoint from, platform::TimePoint to, double extraSeconds);
    // This table's tags and offsets, with those origins of `other` whose key has the same offset in both.
    CameraBodies keepingOrigins(const CameraBodies& other) const;
    // This table with the changes from `old` to `updated` replayed on it (a three-way merge).
    CameraBodies applyingChanges(const CameraBodies& old, const CameraBodies& updated) const;
    std::vector<std::string> untaggedBodies(const std::vector<RenameSubject>& subjects) const;
    std::vector<std::string> untaggedSerials(const std::vector<RenameSubject>& subjects) const;
    // The renaming library's file with the body's clock correction applied to its date.
    RenameSubject makeSubject(FileName name, std::string folder, RenameMetadata metadata) const;

    // JSON: {"clockOffsets": {...}, "clockOrigins": {...}, "tags": {...}}, pretty with sorted keys.
    std::string encoded() const;
    // Strict about value types: a tag that is not a text, an offset that is not a number or an
    // origin that is not a text fails the whole table; an unknown origin text drops that entry.
    static std::optional<CameraBodies> decode(std::string_view json);

private:
    bool hasTagOrOffset(std::string_view key) const;
    std::optional<std::string> chosenClockKey(const std::optional<std::string>& serial,
                                              const std::optional<std::string>& model) const;
};

std::string_view toRaw(CameraBodies::ClockOrigin origin);
template <>
std::optional<CameraBodies::ClockOrigin> fromRaw<CameraBodies::ClockOrigin>(std::string_view raw);

}  // namespace corvane

template <>
struct std::hash<corvane::CameraBodies> {
    std::size_t operator()(const corvane::CameraBodies& table) const noexcept;
};
