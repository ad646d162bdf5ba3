// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <optional>

// The geometry of the viewer's loupe, which shows the photo at 100 % under the pointer while the
// photo is fitted to the window: where the fitted photo sits in the view, which square of image
// pixels lies under the pointer, how long a full-resolution length is in a smaller preview, and how
// large in points the photo is at 100 %. The view and the pointer share one coordinate system whose
// y axis grows the way image rows do (the viewer's view is flipped), so image rectangles come out
// ready for cropping.
namespace corvane::Loupe {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double minX() const { return x; }
    double minY() const { return y; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Minimum edges included, maximum edges excluded; an empty rectangle contains nothing.
    bool contains(Point p) const { return !isEmpty() && p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool operator==(const Rect&) const = default;
};

// The rectangle an image of `imageSize` covers when scaled to fit `bounds`, centred; empty for an
// image without area.
Rect fittedRect(Size imageSize, Rect bounds);

// The square of image pixels (each axis at most `side`, and at most the image) centred under the
// pointer and kept inside the image; none when the pointer is outside the fitted photo.
std::optional<Rect> sourceRect(std::int64_t side, Point pointer, Size imageSize, Rect bounds);

// A length in pixels of the full-resolution photo, in pixels of a preview whose long side is
// `previewLongSide` (at least 1); unchanged when the preview is not smaller than the photo or the
// photo's long side is unknown.
std::int64_t scaledLength(std::int64_t length, std::int64_t previewLongSide, std::optional<std::int64_t> fullLongSide);

// The size in points at which the photo shows at 100 %: one full-resolution pixel per device pixel
// at the backing scale factor `scale`.
Size actualSize(std::optional<std::int64_t> fullLongSide, double width, double height, double scale);

}  // namespace corvane::Loupe
