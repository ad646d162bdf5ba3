// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The few EXIF facts read straight from bytes, without a metadata library: the orientation of a
// TIFF header or of a JPEG's EXIF segment, and where a JPEG keeps its EXIF thumbnail. Every read
// stays inside `bytes`; what lies beyond them counts as absent.
namespace corvane::platform::Exif {

// The orientation (1 to 8) in the first directory of the TIFF header at `position`: the first
// Orientation entry (tag 274) with a value of 1 to 8. Nothing when the header is not "II"/"MM",
// its directory lies outside the bytes or holds 1000 entries or more, or no such entry fits.
std::optional<int> tiffOrientation(std::string_view bytes, std::int64_t position);

// The orientation in the EXIF segment of the JPEG starting at `position` (0xFF 0xD8): walks at
// most 16 marker segments, skipping every segment but an APP1 that begins with "Exif", and stops
// at the start of scan. Nothing when the walk finds no answer or a segment does not fit.
std::optional<int> jpegOrientation(std::string_view bytes, std::int64_t position);

struct Span {
    std::int64_t offset = 0;  // from the start of `bytes`
    std::int64_t length = 0;
    bool operator==(const Span&) const = default;
};

// The EXIF thumbnail of the JPEG starting at `position` (the second directory's
// JPEGInterchangeFormat and its length), when it lies inside the EXIF segment.
std::optional<Span> jpegThumbnail(std::string_view bytes, std::int64_t position);

}  // namespace corvane::platform::Exif
