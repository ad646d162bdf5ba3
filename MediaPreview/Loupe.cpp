// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/Loupe.h"

#include <algorithm>
#include <cmath>

namespace corvane::Loupe {

Rect fittedRect(Size imageSize, Rect bounds) {
    const double w = imageSize.width, h = imageSize.height;
    // An image without area gives an empty rectangle instead of dividing by zero.
    if (w <= 0 || h <= 0) return {};
    // The smaller ratio makes both sides fit: 6000×4000 in 1200×1000 bounds at 0,0 scales by 0.2
    // to 1200×800 at y 100.
    const double scale = std::min(bounds.width / w, bounds.height / h);
    const Size size{w * scale, h * scale};
    return {bounds.midX() - size.width / 2, bounds.midY() - size.height / 2, size.width, size.height};
}

std::optional<Rect> sourceRect(std::int64_t side, Point pointer, Size imageSize, Rect bounds) {
    const Rect fitted = fittedRect(imageSize, bounds);
    if (!fitted.contains(pointer)) return std::nullopt;
    const double l = static_cast<double>(side);
    const Size size{std::min(imageSize.width, l), std::min(imageSize.height, l)};
    // The pointer's offset in the fitted photo, as a fraction of it, times the image size gives
    // the pixel under it.
    const Point under{(pointer.x - fitted.minX()) / fitted.width * imageSize.width,
                      (pointer.y - fitted.minY()) / fitted.height * imageSize.height};
    // std::round takes halves away from zero.
    const Point corner{std::round(under.x - size.width / 2), std::round(under.y - size.height / 2)};
    // Clamped so the square stays inside the image; an image narrower than `side` gives its whole
    // width at x 0.
    return Rect{std::min(imageSize.width - size.width, std::max(0.0, corner.x)),
                std::min(imageSize.height - size.height, std::max(0.0, corner.y)), size.width, size.height};
}

std::int64_t scaledLength(std::int64_t length, std::int64_t previewLongSide, std::optional<std::int64_t> fullLongSide) {
    if (!fullLongSide || previewLongSide <= 0 || previewLongSide >= *fullLongSide) return length;
    // 1000 pixels of a photo whose long side is 6000 become 250 in a 1500 preview.
    const double x = static_cast<double>(previewLongSide) * static_cast<double>(length) / static_cast<double>(*fullLongSide);
    return std::max<std::int64_t>(1, std::llround(x));
}

Size actualSize(std::optional<std::int64_t> fullLongSide, double width, double height, double scale) {
    const double longest = std::max(width, height);
    double factor = 1;
    // Only a photo larger than the preview enlarges it: a 1500×1000 preview of a 6000 photo at
    // scale 2 gives 3000×2000 points.
    if (fullLongSide && longest > 0 && static_cast<double>(*fullLongSide) > longest)
        factor = static_cast<double>(*fullLongSide) / longest;
    return {width * factor / scale, height * factor / scale};
}

}  // namespace corvane::Loupe
