// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Image.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace corvane {

// Counts of the pixel values of an image on screen: 256 bins for red, green, blue and luma (Rec. 709
// weights on the sRGB-encoded bytes), and the shares of clipped highlights and shadows. The image is
// first scaled so that its long side is at most the given side.
struct Histogram {
    using Bins = std::array<std::int64_t, 256>;

    Bins red{};
    Bins green{};
    Bins blue{};
    Bins luma{};
    double clippedHighlights = 0;  // share of sampled pixels with luma 254 or 255
    double clippedShadows = 0;     // share of sampled pixels with luma 0 or 1

    bool operator==(const Histogram&) const = default;

    // Nothing for an empty image. Reads the decoders' pixels as they are (blue, green, red, alpha,
    // premultiplied); a partly transparent pixel counts with its colour undone from the alpha. The
    // sample is `largestSide` pixels on its long side at most (never enlarged), each sample pixel
    // the average of the image pixels it covers.
    static std::optional<Histogram> make(const platform::Image& image, int largestSide = 256);
};

}  // namespace corvane
