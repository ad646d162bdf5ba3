// SPDX-License-Identifier: LicenseRef-Proprietary
// HEIF through libheif, read through a ByteSource; libheif applies the file's rotation and mirroring
// itself, so decoded images come out upright unless asked otherwise.
#include "platform/ImageCodec.h"

#include <libheif/heif.h>

#include <algorithm>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <cmath>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace corvane::platform::detail {
namespace {

struct Reader {
    std::shared_ptr<ByteSource> bytes;
    std::int64_t position = 0;
};

std::int64_t getPosition(void* userdata) { return static_cast<Reader*>(userdata)->position; }

int readBytes(void* data, size_t size, void* userdata) {
    auto* reader = static_cast<Reader*>(userdata);
    const std::int64_t n = reader->bytes->readInto(reader->position, static_cast<std::int64_t>(size), data);
    if (n != static_cast<std::int64_t>(size)) return 1;
    reader->position += n;
    return 0;
}

int seekTo(std::int64_t position, void* userdata) {
    auto* reader = static_cast<Reader*>(userdata);
    if (position < 0 || position > reader->bytes->size()) return 1;
    reader->position = position;
    return 0;
}

heif_reader_grow_status waitForSize(std::int64_t target, void* userdata) {
    return target <= static_cast<Reader*>(userdata)->bytes->size() ? heif_reader_grow_status_size_reached
                                                                   : heif_reader_grow_status_size_beyond_eof;
}

const heif_reader readerFunctions = {1, getPosition, readBytes, seekTo, waitForSize};

int decodingThreads() {
    static const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
    return threads;
}

// One row of RGB bytes to opaque blue-green-red-alpha pixels: with SSSE3, four pixels a shuffle.
#if defined(__x86_64__)
// Returns the pixels it did; 16 bytes are read for the 12 of four pixels, so the last pixels are
// left to the plain way.
__attribute__((target("ssse3"))) int rgbRowToBgraFast(const std::uint8_t* src, std::uint8_t* dst, int width) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int x = 0;
    for (; x + 6 <= width; x += 4, src += 12, dst += 16) {
        const __m128i rgb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_or_si128(_mm_shuffle_epi8(rgb, order), opaque));
    }
    return x;
}
#endif

void rgbRowToBgra(const std::uint8_t* src, std::uint8_t* dst, int width) {
    int x = 0;
#if defined(__x86_64__)
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3) {
        x = rgbRowToBgraFast(src, dst, width);
        src += static_cast<std::ptrdiff_t>(x) * 3;
        dst += static_cast<std::ptrdiff_t>(x) * 4;
    }
#endif
    for (; x < width; ++x, src += 3, dst += 4) {
        dst[0] = src[2];
        dst[1] = src[1];
        dst[2] = src[0];
        dst[3] = 255;
    }
}

std::optional<Image> decodeHandle(const heif_image_handle* handle, bool upright) {
    const bool alpha = heif_image_handle_has_alpha_channel(handle) != 0;
    const bool premultiplied = heif_image_handle_is_premultiplied_alpha(handle) != 0;
    heif_decoding_options* options = heif_decoding_options_alloc();
    options->ignore_transformations = upright ? 0 : 1;
    options->convert_hdr_to_8bit = 1;
    heif_image* decoded = nullptr;
    const heif_error error = heif_decode_image(handle, &decoded, heif_colorspace_RGB,
                                               alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options);
    heif_decoding_options_free(options);
    if (error.code != heif_error_Ok || !decoded) {
        if (decoded) heif_image_release(decoded);
        return std::nullopt;
    }
    int width = heif_image_get_width(decoded, heif_channel_interleaved);
    int height = heif_image_get_height(decoded, heif_channel_interleaved);
    // Coded images are padded to whole coding blocks (a 320 × 214 thumbnail item comes out
    // 320 × 320): the picture is the top left of the stated size. Turned by a quarter, the padding
    // would lie elsewhere; such an image is not guessed at.
    const int ispeWidth = heif_image_handle_get_ispe_width(handle), ispeHeight = heif_image_handle_get_ispe_height(handle);
    const int wantedWidth = upright ? heif_image_handle_get_width(handle) : ispeWidth;
    const int wantedHeight = upright ? heif_image_handle_get_height(handle) : ispeHeight;
    if (wantedWidth > 0 && wantedHeight > 0 && (width > wantedWidth || height > wantedHeight)) {
        if (upright && wantedWidth != ispeWidth) {
            heif_image_release(decoded);
            return std::nullopt;
        }
        width = std::min(width, wantedWidth);
        height = std::min(height, wantedHeight);
    }
    int stride = 0;
    const std::uint8_t* plane = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    Image image;
    if (plane && width > 0 && height > 0 && static_cast<std::int64_t>(width) * height <= Image::maxPixels)
        image = Image::allocate(width, height, !alpha);
    if (!image.isNull()) {
        const int channels = alpha ? 4 : 3;
        const auto convertRows = [&](int from, int to) {
            for (int y = from; y < to; ++y) {
                const std::uint8_t* src = plane + static_cast<std::ptrdiff_t>(y) * stride;
                std::uint8_t* dst = image.row(y);
                if (!alpha) {
                    rgbRowToBgra(src, dst, width);
                    continue;
                }
                for (int x = 0; x < width; ++x, src += channels, dst += 4) {
                    const unsigned a = src[3];
                    if (!premultiplied && a != 255) {
                        dst[0] = static_cast<std::uint8_t>((src[2] * a + 127) / 255);
                        dst[1] = static_cast<std::uint8_t>((src[1] * a + 127) / 255);
                        dst[2] = static_cast<std::uint8_t>((src[0] * a + 127) / 255);
                    } else {
                        dst[0] = src[2];
                        dst[1] = src[1];
                        dst[2] = src[0];
                    }
                    dst[3] = static_cast<std::uint8_t>(a);
                }
            }
        };
        // A camera's frame is hundreds of megabytes of fresh memory: the kernel clears (and may first
        // have to gather) each of its pages as it is first written, which on one thread can take
        // longer than libheif's decode on all of them. The rows are shared out among the decoding threads.
        constexpr std::int64_t pixelsPerThread = 4'000'000;
        const std::int64_t pixels = static_cast<std::int64_t>(width) * height;
        const int threads = static_cast<int>(std::clamp<std::int64_t>(pixels / pixelsPerThread, 1, decodingThreads()));
        std::vector<std::thread> helpers;
        helpers.reserve(static_cast<std::size_t>(threads));  // so that only starting a thread can fail below
        for (int t = 1; t < threads; ++t) {
            const int from = static_cast<int>(static_cast<std::int64_t>(height) * t / threads);
            const int to = static_cast<int>(static_cast<std::int64_t>(height) * (t + 1) / threads);
            try {
                helpers.emplace_back(convertRows, from, to);
            } catch (const std::system_error&) {
                convertRows(from, to);  // no thread to be had: this one does the rows
            }
        }
        convertRows(0, height / threads);
        for (auto& helper : helpers) helper.join();
    }
    heif_image_release(decoded);
    if (image.isNull()) return std::nullopt;
    return image;
}

class HeifCodec final : public ImageCodec {
public:
    static std::unique_ptr<HeifCodec> open(std::shared_ptr<ByteSource> bytes) {
        static std::once_flag once;
        std::call_once(once, [] { heif_init(nullptr); });
        auto codec = std::unique_ptr<HeifCodec>(new HeifCodec(std::move(bytes)));
        codec->context_ = heif_context_alloc();
        if (!codec->context_) return nullptr;
        // Large images are grids of tiles, which libheif decodes in parallel.
        heif_context_set_max_decoding_threads(codec->context_, decodingThreads());
        heif_error error = heif_context_read_from_reader(codec->context_, &readerFunctions, &codec->reader_, nullptr);
        if (error.code != heif_error_Ok) return nullptr;
        error = heif_context_get_primary_image_handle(codec->context_, &codec->primary_);
        if (error.code != heif_error_Ok || !codec->primary_) return nullptr;
        return codec;
    }

    ~HeifCodec() override {
        if (primary_) heif_image_handle_release(primary_);
        if (context_) heif_context_free(context_);
    }

    int count() override { return heif_context_get_number_of_top_level_images(context_); }

    std::optional<ImageProperties> properties() override {
        ImageProperties properties;
        const int width = heif_image_handle_get_width(primary_);
        const int height = heif_image_handle_get_height(primary_);
        if (width > 0) properties.pixelWidth = width;
        if (height > 0) properties.pixelHeight = height;
        return properties;
    }

    std::optional<Decoded> decode(const DecodeRequest& request) override {
        // A thumbnail item is the camera's own reduction of the image: for a size it covers, it
        // spares decoding the whole image (a camera's 45-megapixel frame takes seconds).
        if (request.minLongSide > 0 && request.subsample == 1)
            if (auto thumbnail = coveringThumbnail(request.minLongSide)) {
                auto image = decodeHandle(thumbnail, request.upright);
                heif_image_handle_release(thumbnail);
                if (image) return Decoded{std::move(*image), 1};
            }
        auto image = decodeHandle(primary_, request.upright);
        if (!image) return std::nullopt;
        return Decoded{subsampled(*image, request.subsample), 1};
    }

    std::optional<Decoded> embeddedThumbnail(bool upright) override {
        heif_item_id id = 0;
        if (heif_image_handle_get_list_of_thumbnail_IDs(primary_, &id, 1) < 1) return std::nullopt;
        heif_image_handle* thumbnail = nullptr;
        if (heif_image_handle_get_thumbnail(primary_, id, &thumbnail).code != heif_error_Ok || !thumbnail) return std::nullopt;
        auto image = decodeHandle(thumbnail, upright);
        heif_image_handle_release(thumbnail);
        if (!image) return std::nullopt;
        return Decoded{std::move(*image), 1};
    }

private:
    explicit HeifCodec(std::shared_ptr<ByteSource> bytes) { reader_.bytes = std::move(bytes); }

    // The smallest thumbnail item whose long side is at least `side` and whose shape is the image's
    // (within 1%: items of 320 × 214 for 2400 × 1600 are common); null when none covers it.
    heif_image_handle* coveringThumbnail(int side) {
        const int count = heif_image_handle_get_number_of_thumbnails(primary_);
        if (count <= 0) return nullptr;
        std::vector<heif_item_id> ids(static_cast<std::size_t>(count));
        const int listed = heif_image_handle_get_list_of_thumbnail_IDs(primary_, ids.data(), count);
        const double width = heif_image_handle_get_width(primary_), height = heif_image_handle_get_height(primary_);
        if (width <= 0 || height <= 0) return nullptr;
        heif_image_handle* best = nullptr;
        int bestSide = 0;
        for (int i = 0; i < listed; ++i) {
            heif_image_handle* thumbnail = nullptr;
            if (heif_image_handle_get_thumbnail(primary_, ids[static_cast<std::size_t>(i)], &thumbnail).code != heif_error_Ok || !thumbnail)
                continue;
            const int w = heif_image_handle_get_width(thumbnail), h = heif_image_handle_get_height(thumbnail);
            const int longSide = std::max(w, h);
            const bool sameShape = w > 0 && h > 0 && std::abs(w / static_cast<double>(h) / (width / height) - 1) <= 0.01;
            if (sameShape && longSide >= side && (!best || longSide < bestSide)) {
                if (best) heif_image_handle_release(best);
                best = thumbnail;
                bestSide = longSide;
            } else {
                heif_image_handle_release(thumbnail);
            }
        }
        return best;
    }

    Reader reader_;
    heif_context* context_ = nullptr;
    heif_image_handle* primary_ = nullptr;
};

}  // namespace

std::unique_ptr<ImageCodec> makeHeifCodec(std::shared_ptr<ByteSource> bytes) {
    return HeifCodec::open(std::move(bytes));
}

}  // namespace corvane::platform::detail
