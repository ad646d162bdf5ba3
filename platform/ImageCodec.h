// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// The decoders behind ImageSource, one per kind of file. Private to the platform layer.

#include "platform/ByteSource.h"
#include "platform/Image.h"
#include "platform/ImageSource.h"

#include <memory>
#include <optional>

namespace corvane::platform::detail {

struct DecodeRequest {
    int minLongSide = 0;   // the decoder may stop at any size whose long side is at least this (0: full size)
    int subsample = 1;     // 1, 2, 4 or 8: each side divided and rounded up
    bool upright = false;  // the decoder may turn the image itself (HEIF does)
};

struct Decoded {
    Image image;
    int orientation = 1;   // still to apply to make the image upright
};

class ImageCodec {
public:
    virtual ~ImageCodec() = default;
    virtual int count() = 0;
    virtual std::optional<ImageProperties> properties() = 0;
    virtual std::optional<Decoded> decode(const DecodeRequest& request) = 0;
    virtual std::optional<Decoded> embeddedThumbnail(bool upright) {
        (void)upright;
        return std::nullopt;
    }
    // The image reduced by a subsample factor and turned by `orientation` (whatever the file says).
    virtual std::optional<Image> decodeTurned(int subsample, int orientation);
    // The image reduced to fit `maxSide` (0 or less: its own size) and turned by `orientation`, or,
    // when none is given, by the file's own orientation as `request.upright` asks.
    virtual std::optional<Image> decodeFitted(const DecodeRequest& request, int maxSide, std::optional<int> orientation);
};

std::unique_ptr<ImageCodec> makeJpegCodec(std::shared_ptr<ByteSource> bytes);
std::unique_ptr<ImageCodec> makePngCodec(std::shared_ptr<ByteSource> bytes);
std::unique_ptr<ImageCodec> makeTiffCodec(std::shared_ptr<ByteSource> bytes);   // null when libtiff cannot open it
std::unique_ptr<ImageCodec> makeHeifCodec(std::shared_ptr<ByteSource> bytes);   // null when libheif cannot read it
std::unique_ptr<ImageCodec> makeRawCodec(std::shared_ptr<ByteSource> bytes);    // null when LibRaw cannot open it

// The whole content of a source: a view of it when it lies in memory, else read into `storage`.
std::optional<std::string_view> wholeBytes(ByteSource& bytes, std::string& storage);

// `image` reduced by a subsample factor when it is more than 1 (each side divided, rounded up).
Image subsampled(const Image& image, int factor);

// Adobe CMYK (stored inverted), as libjpeg hands it out, to opaque blue-green-red-alpha, in place.
void cmykToBgra(std::uint8_t* pixels, std::int64_t count);

// Decodes a JPEG held in memory (used by the RAW decoder for embedded thumbnails).
std::optional<Image> decodeJpegBytes(std::string_view bytes, int minLongSide);
// Decodes a JPEG reduced by a subsample factor and turned by an orientation in the same pass.
std::optional<Image> decodeJpegTurned(std::string_view bytes, int subsample, int orientation);

struct JpegDecode {
    int minLongSide = 0;   // the DCT scale: the smallest that keeps the long side at least this (0: full size)
    int subsample = 1;     // 2, 4 or 8: this reduction in place of `minLongSide`
    int maxLongSide = 0;   // then resampled to fit this long side (0: as decoded)
    int orientation = 1;   // then turned by this orientation
};
// Decodes a JPEG, reduces and turns it in one pass; nothing when the stream is damaged.
std::optional<Image> decodeJpeg(std::string_view bytes, const JpegDecode& request);

}  // namespace corvane::platform::detail
