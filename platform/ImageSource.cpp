// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/ImageSource.h"

#include "platform/ImageCodec.h"
#include "platform/ImageOps.h"
#include "platform/Paths.h"

#include <libheif/heif.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace corvane::platform {

// The order of these names must match the ImageType enumerators: `toRaw` indexes this array by the
// enum's value, and `fromRaw` casts the matching index back to the enum.
constexpr std::array<std::string_view, 5> typeNames = {"jpeg", "png", "tiff", "heif", "raw"};

// True when `prefix` occurs at offset `at`. The size check makes a buffer that is too short a
// plain mismatch instead of a read past its end.
static bool startsWith(std::string_view bytes, std::string_view prefix, std::size_t at = 0) {
    return bytes.size() >= at + prefix.size() && bytes.compare(at, prefix.size(), prefix) == 0;
}

std::string_view toRaw(ImageType type) { return typeNames[static_cast<std::size_t>(type)]; }

}  // namespace corvane::platform

// An exact, case-sensitive match against each name in turn; any other string, the empty one
// included, gives nothing.
template <>
std::optional<corvane::platform::ImageType> corvane::fromRaw<corvane::platform::ImageType>(std::string_view raw) {
    for (std::size_t i = 0; i < platform::typeNames.size(); ++i)
        if (platform::typeNames[i] == raw) return static_cast<platform::ImageType>(i);
    return std::nullopt;
}

namespace corvane::platform {
namespace {

// A decoded image reduced to fit `maxSide` (0 or less: as it is) and turned by `orientation`.
std::optional<Image> fitAndTurn(const Image& decoded, int maxSide, int orientation) {
    // Scaling comes before the turn, so the turn walks the smaller image. The null check comes
    // after both steps, so a null from either one gives nothing.
    Image image = maxSide > 0 ? ImageOps::scaledToFit(decoded, maxSide) : decoded;
    image = ImageOps::oriented(image, orientation);
    if (image.isNull()) return std::nullopt;
    return image;
}

}  // namespace

ImageSource::ImageSource(ImageType type, std::unique_ptr<detail::ImageCodec> codec) : type_(type), codec_(std::move(codec)) {}
ImageSource::ImageSource(ImageSource&&) noexcept = default;
ImageSource& ImageSource::operator=(ImageSource&&) noexcept = default;
ImageSource::~ImageSource() = default;

// Only the first 64 bytes are sniffed. The checks run in a fixed order: JPEG, PNG, camera-only
// containers, HEIF, TIFF, and then LibRaw as the fallback for everything else. Missing or empty
// bytes give nothing.
std::optional<ImageSource> ImageSource::open(std::shared_ptr<ByteSource> bytes, std::string_view fileName) {
    if (!bytes) return std::nullopt;
    const auto magic = bytes->read(0, 64);
    if (!magic || magic->empty()) return std::nullopt;
    const std::string_view m = *magic;

    // JPEG and PNG codecs are built without a check; for the other kinds a null codec means
    // nothing is opened.
    if (startsWith(m, "\xFF\xD8\xFF")) return ImageSource(ImageType::jpeg, detail::makeJpegCodec(bytes));
    if (startsWith(m, "\x89PNG\r\n\x1A\n")) return ImageSource(ImageType::png, detail::makePngCodec(bytes));

    // Gives nothing when `makeRawCodec` returns null, so every RAW path below ends in nothing
    // rather than in another decoder.
    auto raw = [&]() -> std::optional<ImageSource> {
        if (auto codec = detail::makeRawCodec(bytes)) return ImageSource(ImageType::raw, std::move(codec));
        return std::nullopt;
    };
    // Containers only cameras write.
    if (startsWith(m, "FUJIFILMCCD-RAW") || (startsWith(m, "ftyp", 4) && startsWith(m, "crx ", 8)) ||
        startsWith(m, "IIRO") || startsWith(m, "IIRS") || startsWith(m, "MMOR") || startsWith(m, std::string_view("IIU\0", 4)))
        return raw();
    // Needs an `ftyp` box at offset 4 and libheif's verdict of a supported file. A HEIF whose
    // codec cannot be made gives nothing and is not retried as RAW.
    if (startsWith(m, "ftyp", 4) &&
        heif_check_filetype(reinterpret_cast<const std::uint8_t*>(m.data()), static_cast<int>(m.size())) == heif_filetype_yes_supported) {
        if (auto codec = detail::makeHeifCodec(bytes)) return ImageSource(ImageType::heif, std::move(codec));
        return std::nullopt;
    }
    // TIFF-based files: a .tif is a plain TIFF, a file of any other name a camera RAW file (most RAW
    // formats are TIFF files). A RAW file LibRaw cannot read is not shown as the plain TIFF image it
    // also is, which would be its small first directory presented as the photo.
    const bool tiffMagic = startsWith(m, std::string_view("II*\0", 4)) || startsWith(m, std::string_view("MM\0*", 4));
    if (tiffMagic) {
        const std::string extension = Paths::lowercaseExtension(fileName);
        // With no extension (as from `openBytes`), RAW is tried first and plain TIFF second. With
        // "tif" or "tiff", plain TIFF is the only attempt. Any other extension falls through to
        // the RAW fallback.
        if (extension == "tif" || extension == "tiff" || extension.empty()) {
            if (extension.empty())
                if (auto source = raw()) return source;
            if (auto codec = detail::makeTiffCodec(bytes)) return ImageSource(ImageType::tiff, std::move(codec));
            return std::nullopt;
        }
    }
    // Unrecognised bytes, and TIFF bytes under another extension, all go to LibRaw.
    return raw();
}

std::optional<ImageSource> ImageSource::openFile(const std::string& path) {
    return open(ByteSource::openFile(path), Paths::fileName(path));
}

// Passes no file name, so TIFF bytes from memory are tried as RAW before plain TIFF.
std::optional<ImageSource> ImageSource::openBytes(std::string bytes) {
    return open(ByteSource::fromBytes(std::move(bytes)));
}

// These forward to the codec; `codec_` is null in a source that has been moved from, so such a
// source must not be used.
int ImageSource::count() { return codec_->count(); }

std::optional<ImageProperties> ImageSource::properties() { return codec_->properties(); }

std::optional<Image> ImageSource::thumbnail(const ThumbnailOptions& options) {
    // The embedded thumbnail is used only when it decodes to a non-null image. Otherwise control
    // falls through to a decode of the image itself.
    if (options.source == ThumbnailSource::embeddedIfPresent) {
        if (auto decoded = codec_->embeddedThumbnail(options.withTransform); decoded && !decoded->image.isNull())
            return fitAndTurn(decoded->image, options.maxPixelSize, options.withTransform ? decoded->orientation : 1);
    }
    detail::DecodeRequest request;
    // The codec may decode at a reduced size whose long side stays at least `maxPixelSize`; a
    // negative size clamps to 0, which asks for full size.
    request.minLongSide = std::max(0, options.maxPixelSize);
    request.upright = options.withTransform;
    // No orientation means `decodeFitted` turns by the decoded image's own orientation; 1 means it
    // is not turned at all.
    return codec_->decodeFitted(request, options.maxPixelSize, options.withTransform ? std::nullopt : std::optional<int>(1));
}

std::optional<Image> ImageSource::fitted(int maxSide, int orientation) {
    detail::DecodeRequest request;
    request.minLongSide = std::max(0, maxSide);
    return codec_->decodeFitted(request, maxSide, orientation);
}

std::optional<Image> ImageSource::image(int subsample) {
    detail::DecodeRequest request;
    // A factor other than 2, 4 or 8 falls back to 1, a full-size decode.
    request.subsample = subsample == 2 || subsample == 4 || subsample == 8 ? subsample : 1;
    auto decoded = codec_->decode(request);
    if (!decoded || decoded->image.isNull()) return std::nullopt;
    return decoded->image;
}

std::optional<Image> ImageSource::image(int subsample, int orientation) {
    return codec_->decodeTurned(subsample == 2 || subsample == 4 || subsample == 8 ? subsample : 1, orientation);
}

// The generic path: a full decode, then a turn with no scaling (`maxSide` 0). JpegCodec overrides
// this with a one-pass decode.
std::optional<Image> detail::ImageCodec::decodeTurned(int subsample, int orientation) {
    DecodeRequest request;
    request.subsample = subsample;
    auto decoded = decode(request);
    if (!decoded || decoded->image.isNull()) return std::nullopt;
    return fitAndTurn(decoded->image, 0, orientation);
}

// The generic path: decode, then fit and turn. An explicit orientation wins over the one the codec
// reports.
std::optional<Image> detail::ImageCodec::decodeFitted(const DecodeRequest& request, int maxSide, std::optional<int> orientation) {
    auto decoded = decode(request);
    if (!decoded || decoded->image.isNull()) return std::nullopt;
    return fitAndTurn(decoded->image, maxSide, orientation.value_or(decoded->orientation));
}

}  // namespace corvane::platform
