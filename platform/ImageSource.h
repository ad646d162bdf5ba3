// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/ByteSource.h"
#include "platform/Image.h"
#include "platform/RawValue.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::platform {

namespace detail {
class ImageCodec;
}

// The kinds of file the image layer decodes: JPEG (libjpeg-turbo), PNG (libpng), TIFF (libtiff),
// HEIF (libheif) and camera RAW files (LibRaw).
enum class ImageType { jpeg, png, tiff, heif, raw };
std::string_view toRaw(ImageType type);

}  // namespace corvane::platform

template <>
std::optional<corvane::platform::ImageType> corvane::fromRaw<corvane::platform::ImageType>(std::string_view raw);

namespace corvane::platform {

// What a file tells of its first image without decoding it. Width and height are the image as
// stored (before its orientation is applied; for HEIF, whose orientation the decoder always knows,
// the size as shown and no orientation).
struct ImageProperties {
    std::optional<int> pixelWidth;
    std::optional<int> pixelHeight;
    std::optional<int> orientation;  // EXIF orientation 1 to 8, when the file has one

    bool operator==(const ImageProperties&) const = default;
};

// Where a thumbnail comes from: always made from the image itself, or the file's own embedded
// thumbnail when it has one (a JPEG's EXIF thumbnail, a HEIF thumbnail item, a RAW's embedded
// preview) and the image only when it has none.
enum class ThumbnailSource { image, embeddedIfPresent };

struct ThumbnailOptions {
    int maxPixelSize = 0;          // the long side at most this many pixels; 0 or less: no limit
    bool withTransform = false;    // turned upright by the file's own orientation
    ThumbnailSource source = ThumbnailSource::image;

    bool operator==(const ThumbnailOptions&) const = default;
};

// An image file or an image in memory, opened for its properties and its pixels: the project's
// image-decoding service. Thumbnails are never enlarged. For a RAW file, a thumbnail made from the
// image is the RAW developed by LibRaw (at half size when the asked side allows it). Opening reads
// only what the answer needs; the JPEG, PNG and RAW decoders read the bytes they decode.
// A source is used by one thread at a time; any number of sources work in parallel.
class ImageSource {
public:
    // Nothing when the bytes are none of the known kinds. `fileName` only helps tell a plain TIFF
    // ("tif", "tiff") from a TIFF-based RAW file.
    static std::optional<ImageSource> open(std::shared_ptr<ByteSource> bytes, std::string_view fileName = {});
    static std::optional<ImageSource> openFile(const std::string& path);
    static std::optional<ImageSource> openBytes(std::string bytes);

    ImageSource(ImageSource&&) noexcept;
    ImageSource& operator=(ImageSource&&) noexcept;
    ~ImageSource();

    ImageType type() const { return type_; }
    // The number of images in the file (TIFF directories, HEIF top-level images; 1 for the others).
    int count();
    std::optional<ImageProperties> properties();

    std::optional<Image> thumbnail(const ThumbnailOptions& options);
    // The first image at its own size, or reduced by a subsample factor of 2, 4 or 8 (each side
    // divided and rounded up; JPEG decodes straight to that size); never turned upright.
    std::optional<Image> image(int subsample = 1);
    // The same, turned upright for `orientation` (an orientation that comes from elsewhere, such as
    // a RAW container's); a JPEG is turned as it decodes, in one pass.
    std::optional<Image> image(int subsample, int orientation);
    // The first image reduced to fit `maxSide` (never enlarged), turned upright for `orientation` (one
    // that comes from elsewhere): the thumbnail of a stream whose orientation the container knows. A
    // JPEG is decoded, reduced and turned in one pass.
    std::optional<Image> fitted(int maxSide, int orientation);

private:
    ImageSource(ImageType type, std::unique_ptr<detail::ImageCodec> codec);

    ImageType type_;
    std::unique_ptr<detail::ImageCodec> codec_;
};

}  // namespace corvane::platform
