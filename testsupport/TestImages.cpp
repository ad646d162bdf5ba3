// SPDX-License-Identifier: LicenseRef-Proprietary
#include "testsupport/TestImages.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace corvane::testing {
namespace {

// Keeps the low 16 bits, low byte first: 42 gives the bytes 2A 00.
std::string le16(std::uint32_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string le32(std::uint32_t v) { return le16(v) + le16(v >> 16); }
// High byte first, as JPEG segment lengths are stored.
std::string be16(std::uint32_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

std::string segment(std::uint8_t marker, const std::string& data) {
    // The length counts its own two bytes and the data, not the marker: 6 data bytes give a length
    // of 8.
    return std::string{'\xFF', static_cast<char>(marker)} + be16(static_cast<std::uint32_t>(data.size() + 2)) + data;
}

// "Exif\0\0" and a little-endian TIFF: IFD0 with the orientation, IFD1 with the thumbnail.
std::string exifSegment(const JpegOptions& options) {
    // "II" marks little-endian, 42 is the TIFF magic, and IFD0 starts at offset 8 from the TIFF
    // header.
    std::string tiff = "II" + le16(42) + le32(8);
    const bool thumbnail = !options.exifThumbnail.empty();
    const std::uint32_t ifd0Entries = options.orientation ? 1 : 0;
    // Header 8, entry count 2, 12 per entry and the 4-byte next-IFD pointer: IFD1 sits at 26 with
    // an orientation, at 14 without.
    const std::uint32_t ifd1 = 8 + 2 + 12 * ifd0Entries + 4;
    tiff += le16(ifd0Entries);
    // Tag 274 is Orientation, type 3 (SHORT), count 1; the value fills the first two bytes of the
    // four-byte field and is padded with zero.
    if (options.orientation) tiff += le16(274) + le16(3) + le32(1) + le16(static_cast<std::uint32_t>(*options.orientation)) + le16(0);
    tiff += le32(thumbnail ? ifd1 : 0);
    if (thumbnail) {
        // The thumbnail follows IFD1's count (2), its two entries (24) and next-IFD pointer (4):
        // at 56 when an orientation is present.
        const std::uint32_t data = ifd1 + 2 + 24 + 4;
        tiff += le16(2) + le16(513) + le16(4) + le32(1) + le32(data) + le16(514) + le16(4) + le32(1) +
                le32(static_cast<std::uint32_t>(options.exifThumbnail.size())) + le32(0) + options.exifThumbnail;
    }
    // The explicit length 6 is needed because the literal holds NUL bytes.
    return segment(0xE1, std::string("Exif\0\0", 6) + tiff);
}

// The position of the start-of-scan marker, walking the segments.
std::size_t startOfScan(const std::string& bytes) {
    // The walk starts after the two-byte start-of-image marker; each step skips marker plus a
    // length that counts itself.
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<std::uint8_t>(bytes[at + 1]) == 0xDA) return at;
        at += 2 + ((static_cast<std::uint8_t>(bytes[at + 2]) << 8) | static_cast<std::uint8_t>(bytes[at + 3]));
    }
    throw std::runtime_error("JPEG without a scan");
}

}  // namespace

platform::Image quadrants(int width, int height) {
    platform::Image image = platform::Image::allocate(width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.row(y));
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            row[x] = !bottom ? (right ? 0xFF00FF00u : 0xFFFF0000u) : (right ? 0xFFFFFFFFu : 0xFF0000FFu);
        }
    }
    return image;
}

char colorOf(std::uint32_t pixel) {
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    // White is tested first, since its channels are all high; the 160 threshold tolerates
    // compression drift.
    if (r > 160 && g > 160 && b > 160) return 'w';
    if (r >= g && r >= b) return 'r';
    if (g >= r && g >= b) return 'g';
    return 'b';
}

std::string corners(const platform::Image& image) {
    const int w = image.width() - 1, h = image.height() - 1;
    // A pixel in from each corner, away from compression artefacts at the very edge.
    const int dx = std::min(2, w), dy = std::min(2, h);
    return {colorOf(image.pixel(dx, dy)), colorOf(image.pixel(w - dx, dy)), colorOf(image.pixel(w - dx, h - dy)),
            colorOf(image.pixel(dx, h - dy))};
}

std::string jpeg(const platform::Image& image, const JpegOptions& options) {
    tjhandle handle = tjInitCompress();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Inverted CMYK of an RGB pixel: C' = R, M' = G, Y' = B, K' = 255.
    std::vector<std::uint8_t> cmyk;
    if (options.cmyk) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const std::uint32_t p = image.pixel(x, y);
                cmyk.insert(cmyk.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p), 255});
            }
    }
    // CMYK is stored without chroma subsampling (4:4:4); the RGB path uses 4:2:0 and the image's
    // own row stride.
    const int rc = options.cmyk ? tjCompress2(handle, cmyk.data(), image.width(), image.width() * 4, image.height(), TJPF_CMYK, &buffer,
                                              &size, TJSAMP_444, options.quality, 0)
                                : tjCompress2(handle, image.data(), image.width(), static_cast<int>(image.stride()), image.height(),
                                              TJPF_BGRX, &buffer, &size, TJSAMP_420, options.quality, 0);
    std::string encoded = rc == 0 ? std::string(reinterpret_cast<char*>(buffer), size) : std::string();
    tjFree(buffer);
    tjDestroy(handle);
    if (encoded.empty()) throw std::runtime_error("JPEG compression failed");

    // Only the start-of-image marker; the added segments go right after it, ahead of the encoder's
    // own, XMP before EXIF.
    std::string head = encoded.substr(0, 2);
    if (options.xmpFirst)
        head += segment(0xE1, std::string("http://ns.adobe.com/xap/1.0/\0", 29) + "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>");
    if (options.orientation || !options.exifThumbnail.empty()) head += exifSegment(options);
    std::string result = head + encoded.substr(2);
    if (options.exactLength) {
        // At least 4 spare bytes are needed, the size of an empty comment segment.
        if (options.exactLength < result.size() + 4) throw std::runtime_error("JPEG larger than its exact length");
        std::size_t gap = options.exactLength - result.size();
        std::string padding;
        while (gap > 0) {
            std::size_t piece = std::min<std::size_t>(gap, 65537);
            // A remainder of 1 to 3 bytes cannot form a segment, so this piece gives up 4: a gap
            // of 65539 becomes 65533 then 6.
            if (gap - piece > 0 && gap - piece < 4) piece -= 4;
            padding += segment(0xFE, std::string(piece - 4, 'c'));
            gap -= piece;
        }
        // The padding goes before start-of-scan so it stays among the header segments, not after
        // the compressed data.
        result.insert(startOfScan(result), padding);
    }
    return result;
}

std::string quadrantJpeg(int width, int height, const JpegOptions& options) {
    return jpeg(quadrants(width, height), options);
}

}  // namespace corvane::testing
