// SPDX-License-Identifier: LicenseRef-Proprietary
// PNG through libpng's simplified reader, straight into blue-green-red-alpha rows.
#include "platform/ImageCodec.h"

#include <png.h>

#include <cstring>

namespace corvane::platform::detail {
namespace {

// Turns straight alpha into premultiplied alpha, rounding to nearest: a channel of 200 under alpha
// 128 becomes (200*128+127)/255 = 100. Opaque pixels are skipped, and a fully transparent pixel
// becomes 0. All three colour bytes are scaled alike, so their order does not matter.
void premultiply(Image& image) {
    for (int y = 0; y < image.height(); ++y) {
        std::uint8_t* p = image.row(y);
        for (int x = 0; x < image.width(); ++x, p += 4) {
            const unsigned a = p[3];
            if (a == 255) continue;
            p[0] = static_cast<std::uint8_t>((p[0] * a + 127) / 255);
            p[1] = static_cast<std::uint8_t>((p[1] * a + 127) / 255);
            p[2] = static_cast<std::uint8_t>((p[2] * a + 127) / 255);
        }
    }
}

class PngCodec final : public ImageCodec {
public:
    explicit PngCodec(std::shared_ptr<ByteSource> bytes) : bytes_(std::move(bytes)) {}

    int count() override { return 1; }

    std::optional<ImageProperties> properties() override {
        // The IHDR chunk follows the 8-byte signature: its width and height are at 16 and 20.
        const auto head = bytes_->read(0, 24);
        // Needs the signature, the IHDR length and type, and both size fields. A short read or a
        // first chunk that is not IHDR yields no properties.
        if (!head || head->size() < 24 || head->compare(12, 4, "IHDR") != 0) return std::nullopt;
        // Reads a big-endian 32-bit field from the header bytes.
        auto u32 = [&](std::size_t at) {
            std::uint32_t v = 0;
            for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<std::uint8_t>((*head)[at + i]);
            return v;
        };
        ImageProperties properties;
        // Zero, or a size that does not fit an int, leaves that field unset rather than failing
        // the whole call.
        if (u32(16) > 0 && u32(16) <= 0x7FFFFFFF) properties.pixelWidth = static_cast<int>(u32(16));
        if (u32(20) > 0 && u32(20) <= 0x7FFFFFFF) properties.pixelHeight = static_cast<int>(u32(20));
        return properties;
    }

    std::optional<Decoded> decode(const DecodeRequest& request) override {
        std::string storage;
        // The simplified reader works from memory, so the whole file is gathered first; `storage`
        // keeps the bytes alive while `bytes` points at them.
        const auto bytes = wholeBytes(*bytes_, storage);
        if (!bytes) return std::nullopt;
        png_image png;
        std::memset(&png, 0, sizeof png);
        png.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&png, bytes->data(), bytes->size())) return std::nullopt;
        // The alpha flag is taken before `format` is overwritten. Asking for BGRA makes libpng
        // convert every colour type and bit depth to 8-bit BGRA.
        const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
        png.format = PNG_FORMAT_BGRA;
        // The pixel count is checked in 64 bits against Image::maxPixels, and the width is checked
        // so that a 4-byte-per-pixel row still fits an int.
        if (static_cast<std::int64_t>(png.width) * png.height > Image::maxPixels || png.width > 0x7FFFFFFF / 4) {
            png_image_free(&png);
            return std::nullopt;
        }
        Image image = Image::allocate(static_cast<int>(png.width), static_cast<int>(png.height), !alpha);
        if (image.isNull()) {
            png_image_free(&png);
            return std::nullopt;
        }
        // The Image's own stride is passed, so rows land where `row(y)` expects them. There is no
        // background colour and no colour map.
        if (!png_image_finish_read(&png, nullptr, image.data(), static_cast<png_int_32>(image.stride()), nullptr)) {
            png_image_free(&png);
            return std::nullopt;
        }
        if (alpha) premultiply(image);
        // Subsamples by the requested step. The orientation is always 1.
        return Decoded{subsampled(image, request.subsample), 1};
    }

private:
    std::shared_ptr<ByteSource> bytes_;
};

}  // namespace

std::unique_ptr<ImageCodec> makePngCodec(std::shared_ptr<ByteSource> bytes) {
    return std::make_unique<PngCodec>(std::move(bytes));
}

}  // namespace corvane::platform::detail
