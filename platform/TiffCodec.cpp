// SPDX-License-Identifier: LicenseRef-Proprietary
// Plain TIFF through libtiff's RGBA reader, which handles the photometric kinds and bit depths and
// premultiplies unassociated alpha.
#include "platform/ImageCodec.h"

#include <tiffio.h>

#include <algorithm>

namespace corvane::platform::detail {
namespace {

// libtiff hands this back as the client handle to every callback below; position is the offset of
// the next read within the byte source.
struct Stream {
    std::shared_ptr<ByteSource> bytes;
    std::int64_t position = 0;
};

tmsize_t readProc(thandle_t handle, void* buffer, tmsize_t size) {
    auto* stream = static_cast<Stream*>(handle);
    // A negative count is reported to libtiff as a failed read; a short read advances the position
    // only by what was read.
    const std::int64_t n = stream->bytes->readInto(stream->position, size, buffer);
    if (n < 0) return -1;
    stream->position += n;
    return static_cast<tmsize_t>(n);
}

// The file is opened for reading only, so any write fails.
tmsize_t writeProc(thandle_t, void*, tmsize_t) { return -1; }

// For SEEK_SET the base stays 0, so the offset is taken as absolute.
toff_t seekProc(thandle_t handle, toff_t offset, int whence) {
    auto* stream = static_cast<Stream*>(handle);
    std::int64_t base = 0;
    if (whence == SEEK_CUR) base = stream->position;
    if (whence == SEEK_END) base = stream->bytes->size();
    const std::int64_t target = base + static_cast<std::int64_t>(offset);
    // A target before the start is refused; one past the end is accepted and left for the reads to
    // handle.
    if (target < 0) return static_cast<toff_t>(-1);
    stream->position = target;
    return static_cast<toff_t>(target);
}

int closeProc(thandle_t) { return 0; }
toff_t sizeProc(thandle_t handle) { return static_cast<toff_t>(static_cast<Stream*>(handle)->bytes->size()); }
// Returning 0 declines memory mapping, so libtiff reads everything through readProc.
int mapProc(thandle_t, void**, toff_t*) { return 0; }
void unmapProc(thandle_t, void*, toff_t) {}

// libtiff's messages would go to stderr; a damaged file is reported by the missing image instead.
int quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

class TiffCodec final : public ImageCodec {
public:
    static std::unique_ptr<TiffCodec> open(std::shared_ptr<ByteSource> bytes) {
        // The codec is built first so that stream_ has a fixed address to hand libtiff as its
        // handle, which stays valid as long as the codec does.
        auto codec = std::unique_ptr<TiffCodec>(new TiffCodec(std::move(bytes)));
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        TIFFOpenOptionsSetErrorHandlerExtR(options, quiet, nullptr);
        TIFFOpenOptionsSetWarningHandlerExtR(options, quiet, nullptr);
        // No single allocation by libtiff may exceed 1 << 31 bytes, that is 2 GiB.
        TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t{1} << 31);
        codec->tiff_ = TIFFClientOpenExt("image", "rm", &codec->stream_, readProc, writeProc, seekProc, closeProc,
                                         sizeProc, mapProc, unmapProc, options);
        TIFFOpenOptionsFree(options);
        // On failure the unique_ptr destroys the codec, whose destructor skips TIFFClose because
        // tiff_ is still null.
        if (!codec->tiff_) return nullptr;
        return codec;
    }

    ~TiffCodec() override {
        if (tiff_) TIFFClose(tiff_);
    }

    // Each directory is one image stored in the file.
    int count() override { return TIFFNumberOfDirectories(tiff_); }

    std::optional<ImageProperties> properties() override {
        // Only the first directory is described and decoded; it is selected again here because
        // another call may have left a different one current.
        if (!TIFFSetDirectory(tiff_, 0)) return std::nullopt;
        std::uint32_t width = 0, height = 0;
        std::uint16_t orientation = 0;
        ImageProperties properties;
        // A width of zero or above the int range leaves pixelWidth at its default; the same holds
        // for the height below.
        if (TIFFGetField(tiff_, TIFFTAG_IMAGEWIDTH, &width) && width > 0 && width <= 0x7FFFFFFF)
            properties.pixelWidth = static_cast<int>(width);
        if (TIFFGetField(tiff_, TIFFTAG_IMAGELENGTH, &height) && height > 0 && height <= 0x7FFFFFFF)
            properties.pixelHeight = static_cast<int>(height);
        if (TIFFGetField(tiff_, TIFFTAG_ORIENTATION, &orientation) && orientation >= 1 && orientation <= 8)
            properties.orientation = orientation;
        return properties;
    }

    std::optional<Decoded> decode(const DecodeRequest& request) override {
        if (!TIFFSetDirectory(tiff_, 0)) return std::nullopt;
        char message[1024] = {};
        // Files whose photometric kind or layout the RGBA reader cannot convert are refused here;
        // the message text is not used.
        if (!TIFFRGBAImageOK(tiff_, message)) return std::nullopt;
        TIFFRGBAImage rgba;
        if (!TIFFRGBAImageBegin(&rgba, tiff_, 0, message)) return std::nullopt;
        const std::int64_t pixels = static_cast<std::int64_t>(rgba.width) * rgba.height;
        Image image;
        // The image stays null when a side is zero or beyond the int range or the pixel count
        // passes Image::maxPixels; the read is then skipped and decode returns nothing.
        if (rgba.width > 0 && rgba.height > 0 && rgba.width <= 0x7FFFFFFF && rgba.height <= 0x7FFFFFFF && pixels <= Image::maxPixels)
            image = Image::allocate(static_cast<int>(rgba.width), static_cast<int>(rgba.height), rgba.alpha == 0);
        // Rows as stored, top first; the orientation is applied by the caller like every other format's.
        std::uint16_t stored = ORIENTATION_TOPLEFT;
        TIFFGetFieldDefaulted(tiff_, TIFFTAG_ORIENTATION, &stored);
        // Setting both the file's and the requested orientation to top-left makes TIFFRGBAImageGet
        // copy rows as stored without flipping; the stored value is returned separately.
        rgba.orientation = ORIENTATION_TOPLEFT;
        rgba.req_orientation = ORIENTATION_TOPLEFT;
        const bool ok = !image.isNull() &&
                        TIFFRGBAImageGet(&rgba, reinterpret_cast<std::uint32_t*>(image.data()), rgba.width, rgba.height);
        // The reader's state is released on both the success and the failure path.
        TIFFRGBAImageEnd(&rgba);
        if (!ok) return std::nullopt;
        // libtiff packs red in the low byte; the image wants blue there.
        for (int y = 0; y < image.height(); ++y) {
            std::uint8_t* p = image.row(y);
            // Bytes 0 and 2 of each pixel are swapped, turning RGBA order into BGRA.
            for (int x = 0; x < image.width(); ++x, p += 4) std::swap(p[0], p[2]);
        }
        // An orientation outside 1 to 8 falls back to 1, the unrotated one.
        const int orientation = stored >= 1 && stored <= 8 ? stored : 1;
        // The full image is decoded first and subsampled afterwards.
        return Decoded{subsampled(image, request.subsample), orientation};
    }

private:
    explicit TiffCodec(std::shared_ptr<ByteSource> bytes) { stream_.bytes = std::move(bytes); }

    Stream stream_;
    TIFF* tiff_ = nullptr;
};

}  // namespace

// Null when libtiff cannot open the bytes as TIFF.
std::unique_ptr<ImageCodec> makeTiffCodec(std::shared_ptr<ByteSource> bytes) {
    return TiffCodec::open(std::move(bytes));
}

}  // namespace corvane::platform::detail
