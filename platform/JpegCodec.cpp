// SPDX-License-Identifier: LicenseRef-Proprietary
// JPEG through TurboJPEG: DCT scaling gives reduced sizes (1/8 to 1) for the cost of a smaller decode.
#include "platform/Exif.h"
#include "platform/ImageCodec.h"
#include "platform/ImageOps.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstring>

namespace corvane::platform::detail {
namespace {

// One decompressor per thread: cheap to keep, and TurboJPEG handles are not shared between threads.
// A handle that failed on damaged data may be left mid-stream, so it is replaced after any failure.
struct Decompressor {
    // The handle may be null if initialisation fails; `decodeScaled` checks for that before use.
    tjhandle handle = tjInitDecompress();
    ~Decompressor() {
        if (handle) tjDestroy(handle);
    }
    // Destroys the handle and makes a new one. `decodeScaled` calls this after any failure, so the
    // next decode on this thread starts clean.
    void renew() {
        if (handle) tjDestroy(handle);
        handle = tjInitDecompress();
    }
};

Decompressor& threadDecompressor() {
    // Made on first use in each thread and destroyed when that thread exits.
    thread_local Decompressor decompressor;
    return decompressor;
}

struct Scale {
    int num = 1;
    int denom = 1;
    // Rounds up, as TurboJPEG does: 1001 pixels at 1/8 give (1001 + 7) / 8 = 126.
    int apply(int size) const { return (size * num + denom - 1) / denom; }  // TJSCALED
};

// The smallest scaling factor (at most 1) that keeps the long side at least `minLongSide`.
Scale scaleFor(int width, int height, int minLongSide) {
    Scale best;
    // The starting factor is 1/1, so a `minLongSide` of 0 or less keeps the full size.
    if (minLongSide <= 0) return best;
    const int longSide = std::max(width, height);
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    for (int i = 0; i < count; ++i) {
        const Scale s{factors[i].num, factors[i].denom};
        // Factors above 1 would enlarge the image, so they are skipped.
        if (s.num > s.denom) continue;
        // The factors are compared by cross-multiplying. For a 4000-pixel long side and a minimum
        // of 600, 1/8 gives 500 and is rejected, while 1/4 gives 1000 and beats every larger
        // factor that also passes.
        if (s.apply(longSide) >= minLongSide && s.num * best.denom < best.num * s.denom) best = s;
    }
    return best;
}


// Decodes JPEG bytes at a scale, or nothing when TurboJPEG cannot. A stream that ends early or that
// the decoder reports as corrupt (a warning) is damaged and gives nothing: its missing part would
// come out grey, and a mostly grey picture must not pass for the photo.
std::optional<Image> decodeScaled(std::string_view bytes, const DecodeRequest& request) {
    Decompressor& decompressor = threadDecompressor();
    tjhandle handle = decompressor.handle;
    if (!handle || bytes.empty()) return std::nullopt;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle, data, size, &width, &height, &subsampling, &colorspace) != 0) {
        decompressor.renew();
        return std::nullopt;
    }
    if (width <= 0 || height <= 0) return std::nullopt;
    Scale scale = scaleFor(width, height, request.minLongSide);
    // An explicit subsample factor overrides the size-based choice and becomes the scale
    // 1/subsample.
    if (request.subsample == 2 || request.subsample == 4 || request.subsample == 8) scale = {1, request.subsample};
    const int outW = scale.apply(width);
    const int outH = scale.apply(height);
    Image image = Image::allocate(outW, outH, true);
    if (image.isNull()) return std::nullopt;
    // CMYK and YCCK files are decoded as CMYK and then converted in place to BGRA.
    const bool cmyk = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
    const int rc = tjDecompress2(handle, data, size, image.data(), outW, static_cast<int>(image.stride()), outH,
                                 cmyk ? TJPF_CMYK : TJPF_BGRX, 0);
    if (rc != 0) {
        decompressor.renew();
        return std::nullopt;
    }
    if (cmyk) cmykToBgra(image.data(), static_cast<std::int64_t>(outW) * outH);
    return image;
}

class JpegCodec final : public ImageCodec {
public:
    explicit JpegCodec(std::shared_ptr<ByteSource> bytes) : bytes_(std::move(bytes)) {}

    int count() override { return 1; }

    // Reads only the head, never the whole file.
    std::optional<ImageProperties> properties() override {
        const auto head = this->head();
        if (!head) return std::nullopt;
        ImageProperties properties;
        // Walk the marker segments to the frame header.
        std::size_t at = 2;
        // Keeps the reads of `at + 8` inside the head.
        while (at + 9 < head->size()) {
            const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>((*head)[i]); };
            // A byte other than 0xFF is not a marker, so the walk stops there.
            if (b(at) != 0xFF) break;
            const std::uint8_t marker = b(at + 1);
            // Fill bytes of 0xFF before a marker are skipped one at a time.
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            // The big-endian length counts its own two bytes but not the marker's, hence the `2 +
            // length` step.
            const std::size_t length = (static_cast<std::size_t>(b(at + 2)) << 8) | b(at + 3);
            // SOF markers are 0xC0 to 0xCF, except 0xC4 (DHT), 0xC8 (JPG) and 0xCC (DAC). After
            // the length and the precision byte come the height, then the width.
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                properties.pixelHeight = (b(at + 5) << 8) | b(at + 6);
                properties.pixelWidth = (b(at + 7) << 8) | b(at + 8);
                break;
            }
            // Stops at the start of scan, where the entropy-coded data begins, or at an impossible
            // length.
            if (marker == 0xDA || length < 2) break;
            at += 2 + length;
        }
        // The orientation is looked up even when no frame header was found, in which case width
        // and height stay unset.
        properties.orientation = Exif::jpegOrientation(*head, 0);
        return properties;
    }

    std::optional<Decoded> decode(const DecodeRequest& request) override {
        // The first call reads the whole file into `storage_`; later calls reuse it.
        const auto bytes = wholeBytes(*bytes_, storage_);
        if (!bytes) return std::nullopt;
        auto image = decodeScaled(*bytes, request);
        if (!image) return std::nullopt;
        // The orientation is reported here, not applied.
        return Decoded{std::move(*image), orientation()};
    }

    std::optional<Image> decodeTurned(int subsample, int orientation) override {
        const auto bytes = wholeBytes(*bytes_, storage_);
        if (!bytes) return std::nullopt;
        return decodeJpegTurned(*bytes, subsample, orientation);
    }

    std::optional<Image> decodeFitted(const DecodeRequest& request, int maxSide, std::optional<int> orientation) override {
        const auto bytes = wholeBytes(*bytes_, storage_);
        if (!bytes) return std::nullopt;
        JpegDecode jpeg;
        jpeg.minLongSide = request.minLongSide;
        jpeg.maxLongSide = std::max(0, maxSide);
        // An explicit orientation comes first, then the file's EXIF orientation when upright
        // output is asked, else 1 (no turn).
        jpeg.orientation = orientation ? *orientation : request.upright ? this->orientation() : 1;
        return decodeJpeg(*bytes, jpeg);
    }

    std::optional<Decoded> embeddedThumbnail(bool) override {
        const auto head = this->head();
        if (!head) return std::nullopt;
        const auto span = Exif::jpegThumbnail(*head, 0);
        if (!span) return std::nullopt;
        // The EXIF thumbnail is decoded at full scale from inside the head, and it is paired with
        // the main image's orientation.
        auto image = decodeScaled(head->substr(static_cast<std::size_t>(span->offset), static_cast<std::size_t>(span->length)), {});
        if (!image) return std::nullopt;
        return Decoded{std::move(*image), orientation()};
    }

private:
    // The first bytes, which hold the frame header and the EXIF segment of every ordinary JPEG.
    std::optional<std::string_view> head() {
        // The lookup order is a contiguous source as it is, then a whole copy already read by
        // `wholeBytes`, then the first 256 KiB read once into `head_`. A frame header or EXIF
        // segment beyond that limit is not seen.
        if (auto all = bytes_->contiguous()) return all;
        if (!storage_.empty()) return std::string_view(storage_);
        if (head_.empty()) {
            auto bytes = bytes_->read(0, 256 * 1024);
            if (!bytes) return std::nullopt;
            head_ = std::move(*bytes);
        }
        return std::string_view(head_);
    }

    int orientation() {
        const auto head = this->head();
        // Falls back to 1 when the head cannot be read or has no EXIF orientation.
        return head ? Exif::jpegOrientation(*head, 0).value_or(1) : 1;
    }

    std::shared_ptr<ByteSource> bytes_;
    std::string storage_;
    std::string head_;
};

}  // namespace

std::unique_ptr<ImageCodec> makeJpegCodec(std::shared_ptr<ByteSource> bytes) {
    return std::make_unique<JpegCodec>(std::move(bytes));
}

// Works in place on 4 bytes per pixel. Each ink is scaled by k/255, with y written to blue, m to
// green and c to red, and alpha set to 255. For example, c = 200 and k = 255 give a red of 200,
// while k = 0 gives black.
void cmykToBgra(std::uint8_t* p, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i, p += 4) {
        const int c = p[0], m = p[1], y = p[2], k = p[3];
        p[0] = static_cast<std::uint8_t>(y * k / 255);
        p[1] = static_cast<std::uint8_t>(m * k / 255);
        p[2] = static_cast<std::uint8_t>(c * k / 255);
        p[3] = 255;
    }
}

// A full-scale decode unless `minLongSide` allows a smaller DCT scale.
std::optional<Image> decodeJpegBytes(std::string_view bytes, int minLongSide) {
    DecodeRequest request;
    request.minLongSide = minLongSide;
    return decodeScaled(bytes, request);
}

// `storage` is filled once. An unreadable or empty source gives nothing, and an empty `storage`
// makes the next call try the read again.
std::optional<std::string_view> wholeBytes(ByteSource& bytes, std::string& storage) {
    if (auto all = bytes.contiguous()) return all;
    if (storage.empty()) {
        auto read = bytes.read(0, bytes.size());
        if (!read || read->empty()) return std::nullopt;
        storage = std::move(*read);
    }
    return std::string_view(storage);
}

// Each side is divided and rounded up: 1001 pixels at factor 8 give 126. A factor of 1 or less
// returns the image unchanged.
Image subsampled(const Image& image, int factor) {
    if (factor <= 1 || image.isNull()) return image;
    return ImageOps::resized(image, (image.width() + factor - 1) / factor, (image.height() + factor - 1) / factor);
}

}  // namespace corvane::platform::detail
