// SPDX-License-Identifier: LicenseRef-Proprietary
// A JPEG decoded and turned upright in one pass (libjpeg-turbo's scanline interface): rows arrive in
// bands that stay in the cache and each band is written straight to its place in the turned image,
// instead of a second pass over the whole bitmap.
#include "platform/ImageCodec.h"
#include "platform/ImageOps.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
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

constexpr int bandRows = 64;  // rows per band: turned in tiles of 64 × 128 pixels

struct Geometry {
    int width = 0, height = 0;  // as decoded, before turning
    bool cmyk = false;
};

// Only plain data lives in the functions that set a jump point: a jump skips no destructor.
bool readHeader(jpeg_decompress_struct* info, ErrorManager* errors, const std::string_view* bytes, int subsample, Geometry* geometry) {
    if (setjmp(errors->jump)) return false;
    jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(bytes->data()), static_cast<unsigned long>(bytes->size()));
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
    geometry->cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    info->out_color_space = geometry->cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    info->scale_num = 1;
    info->scale_denom = static_cast<unsigned>(subsample);
    jpeg_calc_output_dimensions(info);
    geometry->width = static_cast<int>(info->output_width);
    geometry->height = static_cast<int>(info->output_height);
    return geometry->width > 0 && geometry->height > 0;
}

bool readTurned(jpeg_decompress_struct* info, ErrorManager* errors, const Geometry* g, int orientation, std::uint32_t* out,
                std::uint8_t* band) {
    if (setjmp(errors->jump)) return false;
    jpeg_start_decompress(info);
    const int w = g->width, h = g->height;
    JSAMPROW rows[bandRows];
    for (int r = 0; r < bandRows; ++r) rows[r] = band + static_cast<std::ptrdiff_t>(r) * w * 4;
    while (info->output_scanline < info->output_height) {
        const int first = static_cast<int>(info->output_scanline);
        int count = 0;
        while (count < bandRows && info->output_scanline < info->output_height)
            count += static_cast<int>(jpeg_read_scanlines(info, rows + count, static_cast<JDIMENSION>(bandRows - count)));
        if (g->cmyk) cmykToBgra(band, static_cast<std::int64_t>(count) * w);
        ImageOps::turnRows(reinterpret_cast<const std::uint32_t*>(band), w, h, first, count, orientation, out);
    }
    jpeg_finish_decompress(info);
    return true;
}

}  // namespace

std::optional<Image> decodeJpegTurned(std::string_view bytes, int subsample, int orientation) {
    if (bytes.empty()) return std::nullopt;
    if (subsample != 2 && subsample != 4 && subsample != 8) subsample = 1;
    if (orientation < 1 || orientation > 8) orientation = 1;
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onError;
    errors.manager.emit_message = quiet;
    jpeg_create_decompress(&info);
    Geometry geometry;
    std::optional<Image> result;
    if (readHeader(&info, &errors, &bytes, subsample, &geometry)) {
        const bool swapped = orientation >= 5;
        Image image = Image::allocate(swapped ? geometry.height : geometry.width, swapped ? geometry.width : geometry.height, true);
        std::vector<std::uint8_t> band;
        if (!image.isNull()) band.resize(static_cast<std::size_t>(geometry.width) * 4 * bandRows);
        if (!image.isNull() && readTurned(&info, &errors, &geometry, orientation, reinterpret_cast<std::uint32_t*>(image.data()), band.data()))
            if (errors.manager.num_warnings == 0) result = std::move(image);
    }
    jpeg_destroy_decompress(&info);
    return result;
}

}  // namespace corvane::platform::detail
