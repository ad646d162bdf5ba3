// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Exif.h"

namespace corvane::platform::Exif {
namespace {

// Compares `at` against size minus length instead of adding at and length, so no sum can overflow.
// With 10 bytes, at 8 fits length 2 (8 <= 8) but not length 3.
bool fits(std::string_view bytes, std::int64_t at, std::int64_t length) {
    return at >= 0 && length >= 0 && length <= static_cast<std::int64_t>(bytes.size()) &&
           at <= static_cast<std::int64_t>(bytes.size()) - length;
}

std::uint8_t byteAt(std::string_view bytes, std::int64_t at) { return static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(at)]); }

// Assembles 1 to 4 bytes into one value. Big-endian takes them left to right; little-endian starts
// from the last byte. Little-endian bytes 0x01 0x02 give 0x0201.
std::optional<std::uint32_t> read(std::string_view bytes, std::int64_t at, int size, bool bigEndian) {
    if (!fits(bytes, at, size)) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        const std::uint32_t b = byteAt(bytes, at + (bigEndian ? i : size - 1 - i));
        value = (value << 8) | b;
    }
    return value;
}

// True means big-endian ("MM"), false little-endian ("II"); any other pair gives nothing.
std::optional<bool> tiffByteOrder(std::string_view bytes, std::int64_t position) {
    if (!fits(bytes, position, 2)) return std::nullopt;
    const char a = bytes[static_cast<std::size_t>(position)];
    const char b = bytes[static_cast<std::size_t>(position) + 1];
    if (a == 'I' && b == 'I') return false;
    if (a == 'M' && b == 'M') return true;
    return std::nullopt;
}

// Walks the JPEG's marker segments up to the EXIF APP1 and returns the position of its TIFF header
// and the end of the segment.
struct ExifSegment {
    std::int64_t tiff = 0;
    std::int64_t end = 0;
};

// After the 0xFF 0xD8 start, each segment is 0xFF, a marker, then a big-endian length that counts
// its own two bytes but not the marker. "Exif" plus two zero bytes occupy six bytes, so the TIFF
// header sits at at+10. A segment at 2 with length 100 gives tiff 12 and end 104.
std::optional<ExifSegment> findExif(std::string_view bytes, std::int64_t position) {
    if (!fits(bytes, position, 2) || byteAt(bytes, position) != 0xFF || byteAt(bytes, position + 1) != 0xD8) return std::nullopt;
    std::int64_t at = position + 2;
    for (int segment = 0; segment < 16; ++segment) {
        if (!fits(bytes, at, 4) || byteAt(bytes, at) != 0xFF) return std::nullopt;
        // The four bytes checked just above include these two, so the read cannot come back empty.
        const std::int64_t length = *read(bytes, at + 2, 2, true);
        if (length < 2 || !fits(bytes, at, 2 + length)) return std::nullopt;
        const std::uint8_t marker = byteAt(bytes, at + 1);
        // 0xDA starts the scan data; no metadata segment follows it.
        if (marker == 0xDA) return std::nullopt;
        if (marker == 0xE1 && length >= 6 && bytes.substr(static_cast<std::size_t>(at) + 4, 4) == "Exif")
            return ExifSegment{at + 10, at + 2 + length};
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

// The first directory's offset counts from the TIFF header. Entries are 12 bytes after a 2-byte
// count, and the value is a 16-bit number in the first two bytes of the field at entry+8.
std::optional<int> tiffOrientation(std::string_view bytes, std::int64_t position) {
    const auto bigEndian = tiffByteOrder(bytes, position);
    if (!bigEndian) return std::nullopt;
    const auto first = read(bytes, position + 4, 4, *bigEndian);
    if (!first) return std::nullopt;
    const std::int64_t directory = position + *first;
    const auto count = read(bytes, directory, 2, *bigEndian);
    if (!count || *count >= 1000) return std::nullopt;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::int64_t entry = directory + 2 + 12 * static_cast<std::int64_t>(i);
        if (!fits(bytes, entry, 12)) break;
        if (*read(bytes, entry, 2, *bigEndian) != 274) continue;
        const std::uint32_t value = *read(bytes, entry + 8, 2, *bigEndian);
        if (value >= 1 && value <= 8) return static_cast<int>(value);
    }
    return std::nullopt;
}

std::optional<int> jpegOrientation(std::string_view bytes, std::int64_t position) {
    const auto exif = findExif(bytes, position);
    if (!exif) return std::nullopt;
    return tiffOrientation(bytes, exif->tiff);
}

// Cutting `bytes` at the segment's end makes every read, and the returned span, stay inside the
// APP1 segment.
std::optional<Span> jpegThumbnail(std::string_view bytes, std::int64_t position) {
    const auto exif = findExif(bytes, position);
    if (!exif) return std::nullopt;
    const std::string_view segment = bytes.substr(0, static_cast<std::size_t>(exif->end));
    const auto bigEndian = tiffByteOrder(segment, exif->tiff);
    if (!bigEndian) return std::nullopt;
    auto u16 = [&](std::int64_t at) { return read(segment, at, 2, *bigEndian); };
    auto u32 = [&](std::int64_t at) { return read(segment, at, 4, *bigEndian); };
    const auto first = u32(exif->tiff + 4);
    if (!first) return std::nullopt;
    const std::int64_t ifd0 = exif->tiff + *first;
    const auto count0 = u16(ifd0);
    if (!count0) return std::nullopt;
    // The next-directory offset follows the count's entries: a first directory at 20 with 5
    // entries puts it at 20+2+60 = 82. A value of 0 means there is no second directory.
    const auto next = u32(ifd0 + 2 + 12 * static_cast<std::int64_t>(*count0));
    if (!next || *next == 0) return std::nullopt;
    const std::int64_t ifd1 = exif->tiff + *next;
    const auto count1 = u16(ifd1);
    if (!count1 || *count1 >= 1000) return std::nullopt;
    std::optional<std::uint32_t> offset, length;
    for (std::uint32_t i = 0; i < *count1; ++i) {
        const std::int64_t entry = ifd1 + 2 + 12 * static_cast<std::int64_t>(i);
        const auto tag = u16(entry);
        if (!tag) break;
        // A repeated tag overrides the earlier entry; both values count from the TIFF header.
        if (*tag == 513) offset = u32(entry + 8);
        if (*tag == 514) length = u32(entry + 8);
    }
    if (!offset || !length || *length == 0) return std::nullopt;
    // The span is given as a position in `bytes`: with tiff 12 and offset 500 it starts at 512.
    const Span span{exif->tiff + *offset, *length};
    if (!fits(segment, span.offset, span.length)) return std::nullopt;
    return span;
}

}  // namespace corvane::platform::Exif
