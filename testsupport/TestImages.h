// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Image.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace corvane::testing {

// A picture whose orientation survives compression and scaling: four flat quadrants, red at the
// top left, green at the top right, blue at the bottom left, white at the bottom right.
platform::Image quadrants(int width, int height);

// The quadrant colour nearest to a pixel (0xAARRGGBB): 'r', 'g', 'b' or 'w'.
char colorOf(std::uint32_t pixel);
// The colours at the four corners of an image, clockwise from the top left ("rgwb" when upright).
std::string corners(const platform::Image& image);

struct JpegOptions {
    int quality = 85;
    std::optional<int> orientation;  // an EXIF segment with this Orientation
    bool xmpFirst = false;           // an XMP APP1 segment before the EXIF one
    std::string exifThumbnail;       // a JPEG stored as the EXIF thumbnail
    std::size_t exactLength = 0;     // padded with comment segments to exactly this many bytes
    bool cmyk = false;               // stored as Adobe CMYK (inverted), as scanners and print work write it

    JpegOptions& withOrientation(int value) { orientation = value; return *this; }
    JpegOptions& withXmpFirst() { xmpFirst = true; return *this; }
    JpegOptions& withExifThumbnail(std::string jpeg) { exifThumbnail = std::move(jpeg); return *this; }
    JpegOptions& withLength(std::size_t bytes) { exactLength = bytes; return *this; }
    JpegOptions& withQuality(int value) { quality = value; return *this; }
    JpegOptions& withCmyk() { cmyk = true; return *this; }
};

// A baseline JPEG of the image (TurboJPEG).
std::string jpeg(const platform::Image& image, const JpegOptions& options = {});
std::string quadrantJpeg(int width, int height, const JpegOptions& options = {});

}  // namespace corvane::testing
