// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "MediaPreview/EmbeddedJPEG.h"
#include "MediaPreview/PreviewError.h"
#include "platform/ByteSource.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The JPEG previews a camera stored inside a RAW file, found without decoding anything: the file's
// head is read, its container recognised (TIFF-based RAW, CR3, RAF) and walked, and the JPEG
// streams are listed with the EXIF orientation that applies to them. Keeps no state between calls.
struct EmbeddedPreviews {
    // Without duplicates, by length and then by offset; never empty in a returned value.
    std::vector<EmbeddedJPEG> jpegs;
    int orientation = 1;  // EXIF orientation for these JPEGs; 1 when the container gives none

    bool operator==(const EmbeddedPreviews&) const = default;

    // The previews of a container: `jpegs` sorted by length then offset, duplicates removed.
    static EmbeddedPreviews from(std::vector<EmbeddedJPEG> jpegs, int orientation);

    std::optional<EmbeddedJPEG> largest() const;
    // The first stream of at least `bytes` bytes.
    std::optional<EmbeddedJPEG> firstOfAtLeast(std::int64_t bytes) const;

    // The 16-bit values accepted after a TIFF byte-order mark: standard TIFF, the two Olympus
    // variants and Panasonic's.
    static const std::set<std::uint32_t>& tiffMagics();
    // TIFF Compression values that mean a JPEG strip.
    static const std::set<std::uint32_t>& jpegCompressions();

    // Head sizes: the first read, the head of a CR3, and the most a TIFF walk may ask for.
    static constexpr std::int64_t headBytes = 256 * 1024;
    static constexpr std::int64_t cr3HeadBytes = 2 * 1024 * 1024;
    static constexpr std::int64_t maxHeadBytes = 8 * 1024 * 1024;

    // How a container whose only JPEGs are thumbnails answers: `noPreview` (the decoder then
    // decodes the whole file), or with those thumbnails (its last resort when that fails).
    enum class Thumbnails { ruledOut, kept };

    // Reads the head of the file (enlarging it at most three times for TIFF directories that lie
    // further in) and parses it. `unreadable` when the file cannot be opened, sized or read.
    static Outcome<EmbeddedPreviews> read(const std::string& path);
    static Outcome<EmbeddedPreviews> read(platform::ByteSource& file, Thumbnails thumbnails = Thumbnails::ruledOut);
    // The head `read` parses: 256 KiB, 2 MiB for a CR3, more for TIFF directories further in.
    static Outcome<std::string> readHead(platform::ByteSource& file);

    // Recognises the container in `head` and returns its previews, with the no-preview rule: none,
    // or only JPEGs of at most 32,767 bytes in a file over 2 MiB, is `noPreview` (unless such
    // thumbnails are `kept`).
    static Outcome<EmbeddedPreviews> parse(std::string_view head, std::int64_t fileSize,
                                           Thumbnails thumbnails = Thumbnails::ruledOut);

    struct TIFFScan;
    // Walks the TIFF image directories of `head` (at most 32 directories and 128 queued offsets).
    static TIFFScan scanTIFF(std::string_view head, std::int64_t fileSize);
};

struct EmbeddedPreviews::TIFFScan {
    Outcome<EmbeddedPreviews> result;  // `notTIFF`, `truncated`, `noPreview` or the previews
    std::int64_t needed = 0;           // head bytes the walk would like to see (0 for `notTIFF`)
};

}  // namespace corvane
