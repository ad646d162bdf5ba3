// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/FileIdentity.h"
#include "CullCore/Marks.h"
#include "platform/RawValue.h"
#include "platform/Time.h"

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// One line of the marks diary: a photo's committed marks, its first view, or the end of its marks
// under that path (a photo back home from where it was set aside took them along): the path is then
// as if it had no marks line.
struct DiaryEntry {
    enum class Kind { marks, viewed, forgotten };

    Kind kind = Kind::marks;
    std::string path;
    std::optional<Marks> marks;           // in every marks line, empty marks included; never in other lines
    platform::TimePoint time;             // whole seconds are what the file keeps
    std::optional<FileIdentity> identity; // only for rejects whose identity could be taken

    // The line's JSON text without its line feed: sorted keys, escaped slashes, UTF-8.
    std::string encode() const;
    // Decodes one line; nothing for a line that is cut short, garbled or outside the format.
    static std::optional<DiaryEntry> decode(std::string_view line);
    // The same into `out`, reusing its storage (a replay decodes a million lines into one entry);
    // false for a line that does not decode, `out` then unspecified.
    static bool decode(std::string_view line, DiaryEntry& out);
    // The same decoding through the general JSON reader only (the reference for the fast path).
    static std::optional<DiaryEntry> decodeGeneral(std::string_view line);

    bool operator==(const DiaryEntry&) const = default;
};

std::string_view toRaw(DiaryEntry::Kind kind);
template <>
std::optional<DiaryEntry::Kind> fromRaw<DiaryEntry::Kind>(std::string_view raw);

}  // namespace corvane
