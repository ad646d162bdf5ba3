// SPDX-License-Identifier: LicenseRef-Proprietary
// Camera RAW files through LibRaw (the thread-safe libraw_r), reading through a ByteSource: its
// embedded thumbnail, and development with dcraw_process for an image made from the sensor data.
#include "platform/ImageCodec.h"

#include <libraw/libraw.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace corvane::platform::detail {
namespace {

// LibRaw reads metadata two and four bytes at a time; a small window turns those into few reads
// (small, because LibRaw also peeks at the header of the sensor data, and a large window would read
// into the sensor data itself). While a budget is set, reads beyond it answer end of file: opening a
// file only reads metadata, and a damaged or odd file must not make it crawl through megabytes.
class SourceStream final : public LibRaw_abstract_datastream {
public:
    explicit SourceStream(std::shared_ptr<ByteSource> bytes) : bytes_(std::move(bytes)), size_(bytes_->size()) {}

    void setBudget(std::int64_t bytes) { budget_ = bytes; }
    // Whether a read or a seek went past the end of the file since the last reset: a decoder that
    // looks for sensor data the file does not hold (a copy cut short, data stripped out).
    void resetPastEnd() { pastEnd_ = 0; }
    bool wentPastEnd() const { return pastEnd_ > pastEndSlack; }

    int valid() override { return 1; }

    int read(void* out, size_t size, size_t count) override {
        if (size == 0 || count == 0) return 0;
        if (count > static_cast<size_t>(INT32_MAX) / size) return 0;
        const std::int64_t wanted = static_cast<std::int64_t>(size * count);
        const std::int64_t got = copy(out, wanted);
        return static_cast<int>(got / static_cast<std::int64_t>(size));
    }

    int seek(INT64 offset, int whence) override {
        std::int64_t base = 0;
        if (whence == SEEK_CUR) base = position_;
        if (whence == SEEK_END) base = size_;
        if (base + offset > size_) pastEnd_ += pastEndSlack + 1;
        position_ = std::clamp<std::int64_t>(base + offset, 0, size_);
        return 0;
    }

    INT64 tell() override { return position_; }
    INT64 size() override { return size_; }

    int get_char() override {
        unsigned char c = 0;
        return copy(&c, 1) == 1 ? c : -1;
    }

    char* gets(char* out, int n) override {
        if (n <= 0) return nullptr;
        int i = 0;
        while (i < n - 1) {
            const int c = get_char();
            if (c < 0) break;
            out[i++] = static_cast<char>(c);
            if (c == '\n') break;
        }
        out[i] = '\0';
        return i > 0 ? out : nullptr;
    }

    int scanf_one(const char* format, void* value) override {
        // A number as text: skip blanks, take what follows up to the next blank.
        char text[32] = {};
        int c = get_char();
        while (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = get_char();
        int i = 0;
        while (c >= 0 && c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != 0 && i < 31) {
            text[i++] = static_cast<char>(c);
            c = get_char();
        }
        return std::sscanf(text, format, value);
    }

    int eof() override { return position_ >= size_; }
    void* make_jas_stream() override { return nullptr; }

private:
    // Reads from the source, within the budget.
    std::int64_t fetch(std::int64_t offset, std::int64_t length, void* out) {
        if (budget_ >= 0) {
            length = std::min(length, budget_);
            if (length <= 0) return 0;
        }
        const std::int64_t n = bytes_->readInto(offset, length, out);
        if (budget_ >= 0 && n > 0) budget_ -= n;
        return n;
    }

    std::int64_t copy(void* out, std::int64_t wanted) {
        if (budget_ == 0) {
            // The header was read up to its budget and the parser still asks for more: a header cut
            // short can give a count of entries in the billions, each read finding nothing. LibRaw's
            // own streams end such a parse by throwing this; it returns it as a failed opening.
            throw LIBRAW_EXCEPTION_IO_EOF;
        }
        if (position_ + wanted > size_) {
            pastEnd_ += position_ + wanted - size_;
            // Reading nothing past the end costs the opening's budget as well, or it never runs out.
            if (budget_ > 0) budget_ = std::max<std::int64_t>(0, budget_ - (position_ + wanted - size_));
            if (position_ >= size_) return 0;
        }
        auto* bytes = static_cast<char*>(out);
        std::int64_t done = 0;
        if (wanted >= static_cast<std::int64_t>(windowSize)) {
            const std::int64_t n = fetch(position_, wanted, bytes);
            if (n <= 0) return 0;
            position_ += n;
            return n;
        }
        while (done < wanted) {
            if (position_ < windowStart_ || position_ >= windowStart_ + static_cast<std::int64_t>(window_.size())) {
                window_.resize(windowSize);
                const std::int64_t n = fetch(position_, windowSize, window_.data());
                window_.resize(n > 0 ? static_cast<size_t>(n) : 0);
                windowStart_ = position_;
                if (n <= 0) break;
            }
            const std::int64_t inWindow = windowStart_ + static_cast<std::int64_t>(window_.size()) - position_;
            const std::int64_t n = std::min(wanted - done, inWindow);
            std::memcpy(bytes + done, window_.data() + (position_ - windowStart_), static_cast<size_t>(n));
            done += n;
            position_ += n;
        }
        return done;
    }

    static constexpr size_t windowSize = 1024;
    // Bit readers may look a few bytes ahead of the last code; more than this is missing data.
    static constexpr std::int64_t pastEndSlack = 64;
    std::int64_t budget_ = -1;  // none
    std::int64_t pastEnd_ = 0;
    std::shared_ptr<ByteSource> bytes_;
    std::int64_t size_;
    std::int64_t position_ = 0;
    std::vector<char> window_;
    std::int64_t windowStart_ = 0;
};

// LibRaw's flip (bit 2 transposes, bit 1 mirrors rows, bit 0 mirrors columns) as an EXIF orientation.
int orientationOfFlip(int flip) {
    switch (flip) {
    case 1: return 2;
    case 3: return 3;
    case 2: return 4;
    case 4: return 5;
    case 6: return 6;
    case 7: return 7;
    case 5: return 8;
    default: return 1;
    }
}

std::optional<Image> fromBitmap(const libraw_processed_image_t& bitmap) {
    if (bitmap.type != LIBRAW_IMAGE_BITMAP || bitmap.bits != 8 || (bitmap.colors != 3 && bitmap.colors != 1)) return std::nullopt;
    const std::int64_t needed = static_cast<std::int64_t>(bitmap.width) * bitmap.height * bitmap.colors;
    if (needed > static_cast<std::int64_t>(bitmap.data_size)) return std::nullopt;
    Image image = Image::allocate(bitmap.width, bitmap.height, true);
    if (image.isNull()) return std::nullopt;
    const std::uint8_t* src = bitmap.data;
    for (int y = 0; y < image.height(); ++y) {
        std::uint8_t* dst = image.row(y);
        for (int x = 0; x < image.width(); ++x, dst += 4, src += bitmap.colors) {
            dst[0] = src[bitmap.colors == 3 ? 2 : 0];
            dst[1] = src[bitmap.colors == 3 ? 1 : 0];
            dst[2] = src[0];
            dst[3] = 255;
        }
    }
    return image;
}

class RawCodec final : public ImageCodec {
public:
    static std::unique_ptr<RawCodec> open(std::shared_ptr<ByteSource> bytes) {
        auto codec = std::unique_ptr<RawCodec>(new RawCodec(std::move(bytes)));
        if (!codec->reopen()) return nullptr;
        return codec;
    }

    int count() override { return 1; }

    std::optional<ImageProperties> properties() override {
        return properties_;
    }

    std::optional<Decoded> decode(const DecodeRequest& request) override {
        if (!fresh()) return std::nullopt;
        auto& params = raw_->imgdata.params;
        const int longSide = std::max(*properties_.pixelWidth, *properties_.pixelHeight);
        // Half size skips demosaicing and quarters the work; worth it whenever the asked side allows.
        const int wanted = request.subsample > 1 ? (longSide + request.subsample - 1) / request.subsample : request.minLongSide;
        params.half_size = wanted > 0 && wanted * 2 <= longSide ? 1 : 0;
        // The camera's white balance and no automatic brightening (which stretches every frame until
        // its brightest percent clips): the developed image keeps the camera's exposure, as its own
        // rendering (the embedded preview) shows it, so switching to 100% does not look like another
        // photo. Like the camera's tone curve, a fixed one stop lifts the mid-tones while the
        // highlights are kept from clipping, and the output carries sRGB's transfer curve (LibRaw's
        // default is BT.709's), since the image is shown as sRGB.
        params.use_camera_wb = 1;
        params.no_auto_bright = 1;
        params.exp_correc = 1;
        params.exp_shift = 2.0f;
        params.exp_preser = 0.8f;
        params.gamm[0] = 1 / 2.4;
        params.gamm[1] = 12.92;
        params.output_bps = 8;
        params.user_flip = 0;  // the caller turns the image upright
        if (!unpackWhole() || raw_->dcraw_process() != LIBRAW_SUCCESS) return std::nullopt;
        int error = 0;
        libraw_processed_image_t* processed = raw_->dcraw_make_mem_image(&error);
        if (!processed) return std::nullopt;
        auto image = fromBitmap(*processed);
        LibRaw::dcraw_clear_mem(processed);
        if (!image) return std::nullopt;
        if (request.subsample > 1) *image = subsampled(*image, params.half_size ? request.subsample / 2 : request.subsample);
        return Decoded{std::move(*image), *properties_.orientation};
    }

    std::optional<Decoded> embeddedThumbnail(bool) override {
        if (!fresh()) return std::nullopt;
        if (raw_->unpack_thumb() != LIBRAW_SUCCESS) return std::nullopt;
        int error = 0;
        libraw_processed_image_t* thumbnail = raw_->dcraw_make_mem_thumb(&error);
        if (!thumbnail) return std::nullopt;
        std::optional<Image> image;
        if (thumbnail->type == LIBRAW_IMAGE_JPEG)
            image = decodeJpegBytes(std::string_view(reinterpret_cast<const char*>(thumbnail->data), thumbnail->data_size), 0);
        else
            image = fromBitmap(*thumbnail);
        LibRaw::dcraw_clear_mem(thumbnail);
        if (!image) return std::nullopt;
        return Decoded{std::move(*image), *properties_.orientation};
    }

private:
    explicit RawCodec(std::shared_ptr<ByteSource> bytes) : stream_(std::move(bytes)) {}

    bool reopen() {
        raw_ = std::make_unique<LibRaw>(LIBRAW_OPTIONS_NONE);
        raw_->set_dataerror_handler(nullptr, nullptr);  // no messages on stderr for damaged data
        stream_.seek(0, SEEK_SET);
        used_ = false;
        stream_.setBudget(openBudget);
        bool opened = false;
        {
            // LibRaw's header parsing writes data shared between instances without a lock of its own,
            // so openings take turns; unpacking and development run in parallel.
            static std::mutex identifying;
            std::lock_guard turn(identifying);
            try {
                opened = raw_->open_datastream(&stream_) == LIBRAW_SUCCESS;
            } catch (LibRaw_exceptions) {
                opened = false;  // in case a parse lets the stream's end of budget through
            }
        }
        stream_.setBudget(-1);
        if (!opened) return false;
        // Taken now: half-size development changes LibRaw's sizes.
        const auto& sizes = raw_->imgdata.sizes;
        if (sizes.width == 0 || sizes.height == 0) return false;
        properties_.pixelWidth = sizes.width;
        properties_.pixelHeight = sizes.height;
        properties_.orientation = orientationOfFlip(sizes.flip);
        return true;
    }

    // Unpacks the sensor data, and refuses a file that does not hold all of it: data recorded
    // beyond the file's end, a decoder that read or sought past it, or data errors LibRaw counted.
    // LibRaw fills what it could not read with zeros or noise, which would pass for the photo.
    bool unpackWhole() {
        const auto& unpacker = raw_->get_internal_data_pointer()->unpacker_data;
        const std::int64_t size = stream_.size();
        if (unpacker.data_offset >= size || unpacker.data_offset + static_cast<std::int64_t>(unpacker.data_size) > size) return false;
        stream_.resetPastEnd();
        if (raw_->unpack() != LIBRAW_SUCCESS) return false;
        return !stream_.wentPastEnd() && raw_->error_count() == 0;
    }

    // LibRaw unpacks once per opening, and forgets the file after a failed unpack: each unpack
    // after the first starts from a new opening.
    bool fresh() {
        if (used_ && !reopen()) return false;
        used_ = true;
        return true;
    }

    // Far more than the metadata of any camera's file (a few to a few hundred kilobytes).
    static constexpr std::int64_t openBudget = 2 << 20;

    SourceStream stream_;
    std::unique_ptr<LibRaw> raw_;
    bool used_ = false;
    ImageProperties properties_;
};

}  // namespace

std::unique_ptr<ImageCodec> makeRawCodec(std::shared_ptr<ByteSource> bytes) {
    return RawCodec::open(std::move(bytes));
}

}  // namespace corvane::platform::detail
