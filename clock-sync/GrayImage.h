// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Image.h"

#include <optional>
#include <vector>

namespace corvane {

// A grey raster, row by row from the top: photo grey levels 0...255, or gradient magnitudes in an
// edge map. `pixels` always holds width × height values.
struct GrayImage {
    int width = 0;
    int height = 0;
    std::vector<float> pixels;

    GrayImage() = default;
    GrayImage(int width, int height, std::vector<float> pixels);  // a wrong pixel count is a programming error

    float at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    // The image scaled (area filter) so that its long side is `side`, each side truncated and at
    // least 8, in grey (Rec. 601 luma of its sRGB values); nothing for a null image.
    static std::optional<GrayImage> fromImage(const platform::Image& image, int side);

    friend bool operator==(const GrayImage&, const GrayImage&) = default;
};

}  // namespace corvane
