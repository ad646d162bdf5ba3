// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// Camera files built byte by byte for the maker-note reader: a TIFF structure whose IFD0 names the
// make and points at an Exif directory with a maker note at a fixed offset, the same structure
// inside a JPEG's Exif APP1, and each maker's note layout. Offsets are explicit so a test shows
// exactly which structure it damages.

#include "MediaPreview/tests/ContainerBuilder.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace corvane::testing {

inline constexpr std::uint16_t tiffAscii = 2;
inline constexpr std::uint32_t makerNoteAt = 400;  // where every fixture puts its maker note

// IFD0 at 8 {Make at 100, Exif pointer 60}; Exif directory at 60 {MakerNote of `noteLength` bytes
// at `makerNoteAt`}; `note` then writes the maker note into the same file.
inline std::string cameraTiff(bool bigEndian, std::string_view make, const std::function<void(TiffFile&)>& note,
                              std::uint32_t noteLength = 200, std::uint16_t magic = 42, std::vector<TiffEntry> extra = {}) {
    TiffFile tiff(bigEndian, magic);
    std::vector<TiffEntry> ifd0 = {{0x010F, tiffAscii, static_cast<std::uint32_t>(make.size() + 1), 100}, {0x8769, tiffLong, 1, 60}};
    ifd0.insert(ifd0.end(), extra.begin(), extra.end());
    tiff.ifd(8, ifd0);
    tiff.put(100, std::string(make) + std::string(1, '\0'));
    tiff.ifd(60, {{0x927C, tiffUndefined, noteLength, makerNoteAt}});
    if (note) note(tiff);
    return tiff.bytes();
}

// A JPEG whose first segment is an Exif APP1 holding `tiff`.
inline std::string exifJpeg(std::string_view tiff) {
    const std::size_t length = tiff.size() + 8;
    std::string bytes = "\xFF\xD8\xFF\xE1";
    bytes += static_cast<char>((length >> 8) & 0xFF);
    bytes += static_cast<char>(length & 0xFF);
    bytes += std::string("Exif\0\0", 6);
    bytes += tiff;
    return bytes + "\xFF\xD9";
}

// Sony stores its 0x9400 block with each byte b below 249 replaced by b³ mod 249.
inline std::string sonyCiphered(std::string_view plain) {
    std::string out(plain);
    for (char& c : out) {
        const auto b = static_cast<std::uint32_t>(static_cast<unsigned char>(c));
        if (b < 249) c = static_cast<char>((b * b * b) % 249);
    }
    return out;
}

// A 0x9400 block of `version` (as stored) with ReleaseMode2, SequenceImageNumber (0-based) and SequenceLength
// at that version's places.
inline std::string sonyBlock(int version, int releaseMode2, std::uint32_t imageNumber, int sequenceLength) {
    std::string block(64, '\0');
    std::size_t mode = 16, number = 8, length = 34;
    if (version == 12) length = 30;
    if (version >= 35) mode = 9, number = 18, length = 22;
    block[mode] = static_cast<char>(releaseMode2);
    for (int i = 0; i < 4; ++i) block[number + static_cast<std::size_t>(i)] = static_cast<char>((imageNumber >> (8 * i)) & 0xFF);
    block[length] = static_cast<char>(sequenceLength);
    // The camera substitutes every byte but the version, which stays readable as stored.
    std::string stored = sonyCiphered(block);
    stored[0] = static_cast<char>(version);
    return stored;
}

}  // namespace corvane::testing
