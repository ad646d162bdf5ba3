// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "MediaPreview/EmbeddedJPEG.h"
#include "MediaPreview/EmbeddedPreviews.h"
#include "MediaPreview/PreviewError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The containers that are not TIFF files: Canon's CR3 (a tree of ISO base media boxes) and
// Fujifilm's RAF (a fixed header pointing at one JPEG), the JPEG preview in Olympus and OM System
// maker notes, and the two small orientation readers they use. Every value is read from the head
// bytes only; a read past them counts as absent, and a JPEG counts only when it ends within the file.
namespace corvane::RawContainers {

struct Box {
    std::string type;         // the four type bytes as UTF-8, invalid bytes repaired
    std::int64_t start = 0;   // the box's first byte (its size field)
    std::int64_t payload = 0; // the first byte after the header
    std::int64_t end = 0;     // just past the box

    bool operator==(const Box&) const = default;
};

// The 16-byte identifiers of the CR3 metadata box (inside "moov") and of the preview box (top level).
extern const std::string_view cr3MetadataIdentifier;
extern const std::string_view cr3PreviewIdentifier;

// The boxes found one after the other from `rangeStart`, at most 256; a broken size ends the list.
// Only the box headers need to lie in the head.
std::vector<Box> boxes(std::string_view head, std::int64_t rangeStart, std::int64_t rangeEnd);

Outcome<EmbeddedPreviews> cr3Previews(std::string_view head, std::int64_t fileSize);
Outcome<EmbeddedPreviews> rafPreview(std::string_view head, std::int64_t fileSize);

// The preview of an Olympus or OM System maker note starting at `makerNote`, offsets counted from
// the maker note's first byte.
std::optional<EmbeddedJPEG> olympusPreview(std::string_view head, std::int64_t makerNote);

struct IFDEntry {
    std::uint32_t tag = 0;
    std::uint32_t value = 0;  // the 32-bit value field
};
// The entries of the directory at `position` that fit whole in the head; none when the entry count
// is not 1 to 999.
std::vector<IFDEntry> ifdEntries(std::string_view head, std::int64_t position, bool bigEndian);

// Whether the photo's image data runs past the end of its file, as after an interrupted copy, by the
// container's own offsets and byte counts: the strips, tiles and JPEGs of every image directory of a
// TIFF-based RAW (or a directory itself past the end), the tracks and top-level boxes of a CR3, the three blocks a RAF header points at.
// Only what lies in the head is judged; nothing is decoded.
bool imageDataCut(std::string_view head, std::int64_t fileSize);

std::optional<int> tiffOrientation(std::string_view head, std::int64_t position);
std::optional<int> jpegOrientation(std::string_view head, std::int64_t position);

}  // namespace corvane::RawContainers
