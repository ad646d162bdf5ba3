// SPDX-License-Identifier: LicenseRef-Proprietary
// A JPEG decoded, reduced and turned upright in one pass (libjpeg-turbo's scanline interface): the
// decoder's DCT scaling does the coarse reduction, rows then go through a row resampler for the exact
// size, and bands of rows that stay in the cache are written straight to their place in the turned
// image. No pass over the whole bitmap is made after the decode, and only the final image is held.
#include "platform/ImageCodec.h"
#include "platform/ImageOps.h"

#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace corvane::platform::detail {
namespace {

struct ErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void onError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
// Warnings (a stream that ends early, corrupt data) print nothing; they are counted, and a stream
// that gave any is damaged: a mostly grey picture must not pass for the photo.
void quiet(j_common_ptr info, int level) {
    if (level < 0) ++info->err->num_warnings;
}

constexpr int bandRows = 16;  // rows per band: small enough that the rows a band adds to a turned image stay in the cache

struct Geometry {
    int width = 0, height = 0;  // as decoded, before resampling and turning
    bool cmyk = false;
};

// The DCT scale n/8 for a decode: the subsample factor when one is asked, else the smallest scale
// (at most 1) that keeps the long side at least `minLongSide`.
int eighthsFor(int width, int height, const JpegDecode& request) {
    if (request.subsample == 2 || request.subsample == 4 || request.subsample == 8) return 8 / request.subsample;
    const int longSide = std::max(width, height);
    if (request.minLongSide <= 0) return 8;
    for (int n = 1; n < 8; ++n)
        if ((longSide * n + 7) / 8 >= request.minLongSide) return n;
    return 8;
}

// Only plain data lives in the functions that set a jump point: a jump skips no destructor.
bool readHeader(jpeg_decompress_struct* info, ErrorManager* errors, const std::string_view* bytes, const JpegDecode* request,
                Geometry* geometry) {
    if (setjmp(errors->jump)) return false;
    jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(bytes->data()), static_cast<unsigned long>(bytes->size()));
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
    geometry->cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    info->out_color_space = geometry->cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    info->scale_num = static_cast<unsigned>(
        eighthsFor(static_cast<int>(info->image_width), static_cast<int>(info->image_height), *request));
    info->scale_denom = 8;
    jpeg_calc_output_dimensions(info);
    geometry->width = static_cast<int>(info->output_width);
    geometry->height = static_cast<int>(info->output_height);
    return geometry->width > 0 && geometry->height > 0;
}

// The rows of the first band. A band of a turn that mirrors the columns (orientations 6 and 7)
// fills output rows from their end: when the first band takes the rows left over by whole bands,
// every later band fills whole cache lines of the turned image, which streaming stores write best.
int firstBandRows(int orientation, int height) {
    const int rest = height % bandRows;
    return (orientation == 6 || orientation == 7) && rest != 0 ? rest : bandRows;
}

// A band's first row 4 bytes past a cache line. libjpeg-turbo writes rows that start on a 32-byte
// boundary with streaming stores, which send them to memory just before they are turned; rows that
// start off such a boundary stay in the cache (all of them when the row's bytes are a multiple of 32).
std::uint8_t* offCacheLine(std::uint8_t* room) { return room + (68 - reinterpret_cast<std::uintptr_t>(room) % 64) % 64; }

// The resampled rows waiting in the output band to be turned.
struct OutBand {
    int first = 0, count = 0;
};

// Where decoded rows go. Plain pointers only (see above).
struct Plan {
    const Geometry* geometry;
    int outWidth, outHeight;       // after resampling, before turning
    int orientation;
    std::uint32_t* out;            // the final image's pixels
    std::uint8_t* band;            // bandRows rows of the decoded width, or null when rows go straight out
    std::uint8_t* outBand;         // bandRows rows of the output width, for resampled rows that are turned
    ImageOps::RowResampler* resampler;  // null: no resampling
    OutBand* outBandState;
    const std::function<std::uint8_t*(int)>* target;  // where the resampler writes output row y
};

bool readRows(jpeg_decompress_struct* info, ErrorManager* errors, const Plan* plan) {
    if (setjmp(errors->jump)) return false;
    jpeg_start_decompress(info);
    const Geometry& g = *plan->geometry;
    const bool turned = plan->orientation != 1;
    if (plan->resampler) {
        // Row by row into the resampler; its output rows gather in a band that is turned when full,
        // or go straight to their place in the image (see `resampledRow`).
        constexpr int ahead = ImageOps::RowResampler::rowsAhead;
        JSAMPROW rows[ahead];
        while (info->output_scanline < info->output_height) {
            for (int r = 0; r < ahead; ++r) rows[r] = plan->resampler->nextRow(r);
            const int count = static_cast<int>(jpeg_read_scanlines(info, rows, ahead));
            if (count <= 0) break;
            for (int r = 0; r < count; ++r) {
                if (g.cmyk) cmykToBgra(rows[r], g.width);
                plan->resampler->pushRow(*plan->target);
                OutBand& band = *plan->outBandState;
                const int full = band.first == 0 ? firstBandRows(plan->orientation, plan->outHeight) : bandRows;
                if (turned && band.count > 0 && (band.count >= full || plan->resampler->rowsMade() == plan->outHeight)) {
                    ImageOps::turnRows(reinterpret_cast<const std::uint32_t*>(plan->outBand), plan->outWidth, plan->outHeight,
                                       band.first, band.count, plan->orientation, plan->out);
                    band.count = 0;
                }
            }
        }
    } else {
        const int w = g.width;
        JSAMPROW rows[bandRows];
        while (info->output_scanline < info->output_height) {
            const int first = static_cast<int>(info->output_scanline);
            // Upright rows are decoded in place; turned ones into the band first.
            for (int r = 0; r < bandRows; ++r)
                rows[r] = turned ? plan->band + static_cast<std::ptrdiff_t>(r) * w * 4
                                 : reinterpret_cast<std::uint8_t*>(plan->out + static_cast<std::ptrdiff_t>(std::min(first + r, g.height - 1)) * w);
            const int wanted = turned && first == 0 ? firstBandRows(plan->orientation, g.height) : bandRows;
            int count = 0;
            while (count < wanted && info->output_scanline < info->output_height)
                count += static_cast<int>(jpeg_read_scanlines(info, rows + count, static_cast<JDIMENSION>(wanted - count)));
            if (g.cmyk)
                for (int r = 0; r < count; ++r) cmykToBgra(rows[r], w);
            if (turned)
                ImageOps::turnRows(reinterpret_cast<const std::uint32_t*>(plan->band), w, g.height, first, count, plan->orientation,
                                   plan->out);
        }
    }
    jpeg_finish_decompress(info);
    return true;
}

}  // namespace

std::optional<Image> decodeJpeg(std::string_view bytes, const JpegDecode& request) {
    if (bytes.empty()) return std::nullopt;
    const int orientation = request.orientation >= 1 && request.orientation <= 8 ? request.orientation : 1;
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onError;
    errors.manager.emit_message = quiet;
    jpeg_create_decompress(&info);
    Geometry geometry;
    std::optional<Image> result;
    if (readHeader(&info, &errors, &bytes, &request, &geometry)) {
        const ImageOps::Size size = ImageOps::fitted(geometry.width, geometry.height, request.maxLongSide);
        const ImageOps::Size turnedSize = ImageOps::orientedSize(size.width, size.height, orientation);
        Image image = Image::allocate(turnedSize.width, turnedSize.height, true);
        std::unique_ptr<ImageOps::RowResampler> resampler;
        std::vector<std::uint8_t> band, outBand;
        if (!image.isNull()) {
            if (size.width != geometry.width || size.height != geometry.height) {
                resampler = std::make_unique<ImageOps::RowResampler>(geometry.width, geometry.height, size.width, size.height);
                // A row pushed makes at most one output row of a reduction; a band holds a few more.
                if (orientation != 1) outBand.resize(static_cast<std::size_t>(size.width) * 4 * (bandRows + 2));
            } else if (orientation != 1) {
                band.resize(static_cast<std::size_t>(geometry.width) * 4 * bandRows + 64);
            }
            OutBand bandState;
            std::uint32_t* pixels = reinterpret_cast<std::uint32_t*>(image.data());
            const std::ptrdiff_t outRowPixels = size.width;
            const std::function<std::uint8_t*(int)> resampledRow = [&](int y) -> std::uint8_t* {
                if (orientation == 1) return reinterpret_cast<std::uint8_t*>(pixels + y * outRowPixels);
                if (bandState.count == 0) bandState.first = y;
                return outBand.data() + static_cast<std::ptrdiff_t>(bandState.count++) * outRowPixels * 4;
            };
            const Plan plan{&geometry,
                            size.width,
                            size.height,
                            orientation,
                            reinterpret_cast<std::uint32_t*>(image.data()),
                            band.empty() ? nullptr : offCacheLine(band.data()),
                            outBand.empty() ? nullptr : outBand.data(),
                            resampler.get(),
                            &bandState,
                            &resampledRow};
            if (readRows(&info, &errors, &plan) && errors.manager.num_warnings == 0) result = std::move(image);
        }
    }
    jpeg_destroy_decompress(&info);
    return result;
}

std::optional<Image> decodeJpegTurned(std::string_view bytes, int subsample, int orientation) {
    JpegDecode request;
    request.subsample = subsample;
    request.orientation = orientation;
    return decodeJpeg(bytes, request);
}

}  // namespace corvane::platform::detail
