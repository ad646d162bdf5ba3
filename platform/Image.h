// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace corvane::platform {

// A decoded bitmap: 8 bits per channel, 4 bytes per pixel in the order blue, green, red, alpha,
// alpha premultiplied, rows top to bottom with no padding beyond `stride`. On the little-endian
// machines we build for, a pixel read as a 32-bit word is 0xAARRGGBB, which is the layout of
// QImage::Format_ARGB32_Premultiplied (QImage::Format_RGB32 when `opaque`), so the application can
// wrap the pixels in a QImage without copying and keep them alive through `keepAlive`.
//
// Copies share the pixels. The pixels are written only by the code that allocates the image, before
// it hands the image out; after that they are read only, from any thread.
class Image {
public:
    Image() = default;

    // An image with uninitialized pixels; a null image when the size is not positive or too large
    // to allocate.
    static Image allocate(int width, int height, bool opaque = true);

    bool isNull() const { return !pixels_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int longSide() const { return width_ > height_ ? width_ : height_; }
    std::ptrdiff_t stride() const { return static_cast<std::ptrdiff_t>(width_) * 4; }
    bool opaque() const { return opaque_; }
    std::int64_t byteCount() const { return static_cast<std::int64_t>(stride()) * height_; }

    const std::uint8_t* data() const { return pixels_.get(); }
    std::uint8_t* data() { return pixels_.get(); }
    const std::uint8_t* row(int y) const { return pixels_.get() + stride() * y; }
    std::uint8_t* row(int y) { return pixels_.get() + stride() * y; }
    // The pixel at (x, y) as 0xAARRGGBB.
    std::uint32_t pixel(int x, int y) const;

    void setOpaque(bool opaque) { opaque_ = opaque; }

    // Holds the pixels alive for as long as the returned handle lives (a QImage cleanup function
    // deletes a heap copy of it).
    std::shared_ptr<const void> keepAlive() const { return pixels_; }

    // The largest pixel count any decoder hands out (about 2 GB of pixels); bigger images are refused.
    static constexpr std::int64_t maxPixels = std::int64_t{1} << 29;

private:
    std::shared_ptr<std::uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = true;
};

}  // namespace corvane::platform
