// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/GrayImage.h"

#include "platform/ImageOps.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace corvane {

// The size check is an assert, so it runs only in builds without NDEBUG.
GrayImage::GrayImage(int width, int height, std::vector<float> pixels) : width(width), height(height), pixels(std::move(pixels)) {
    assert(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) == this->pixels.size());
}

std::optional<GrayImage> GrayImage::fromImage(const platform::Image& image, int side) {
    if (image.isNull() || side <= 0) return std::nullopt;
    // Example: a 384 × 256 image with side 128 gives scale 1/3, so w = 128 and h = 85 after
    // truncation; a 1000 × 10 strip gives h = 1, which is raised to 8.
    const double scale = static_cast<double>(side) / std::max(image.width(), image.height());
    const int w = std::max(8, static_cast<int>(image.width() * scale));
    const int h = std::max(8, static_cast<int>(image.height() * scale));
    const platform::Image small = platform::ImageOps::resized(image, w, h);
    // The resize itself can come back null, which also gives nothing.
    if (small.isNull()) return std::nullopt;
    std::vector<float> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = small.row(y);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = row + 4 * x;  // blue, green, red, alpha (premultiplied: drawn on black)
            // The three weights add up to 1, so the sum stays within 0...255 and the clamp only
            // absorbs rounding; the fourth byte is not read.
            pixels[static_cast<std::size_t>(y) * w + x] = static_cast<float>(std::clamp(0.114 * p[0] + 0.587 * p[1] + 0.299 * p[2], 0.0, 255.0));
        }
    }
    return GrayImage(w, h, std::move(pixels));
}

}  // namespace corvane
