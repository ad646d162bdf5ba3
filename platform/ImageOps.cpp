// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/ImageOps.h"
#include "platform/ImageResampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace corvane::platform::ImageOps {
// Named rather than anonymous: the row resampler's state holds taps.
namespace resampling {

Taps makeTaps(int in, int out) {
    Taps taps;
    const double scale = static_cast<double>(in) / out;
    if (picksNearest(in, out)) {
        // Each output pixel is the input pixel at its centre: a few rows or columns are left out,
        // spread evenly, and every other pixel keeps its value.
        taps.stride = 1;
        taps.first.resize(out);
        taps.count.assign(out, 1);
        taps.weights.assign(out, 1 << weightBits);
        for (int i = 0; i < out; ++i) taps.first[i] = std::min(in - 1, static_cast<int>((i + 0.5) * scale));
        return taps;
    }
    if (interpolates(in, out)) {
        // Each output pixel between the two input pixels nearest its centre, by its distance to
        // each. An area average of a little over one pixel would often touch three.
        taps.stride = 2;
        taps.first.resize(out);
        taps.count.resize(out);
        taps.weights.assign(static_cast<std::size_t>(out) * 2, 0);
        for (int i = 0; i < out; ++i) {
            const double center = std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(in - 1));
            const int first = std::min(in - 2, static_cast<int>(center));
            const auto second = static_cast<std::int32_t>(std::lround((center - first) * (1 << weightBits)));
            taps.first[i] = first;
            taps.count[i] = 2;
            taps.weights[static_cast<std::size_t>(i) * 2] = (1 << weightBits) - second;
            taps.weights[static_cast<std::size_t>(i) * 2 + 1] = second;
        }
        return taps;
    }
    const double half = std::max(scale, 1.0) / 2;
    taps.stride = static_cast<int>(std::ceil(half * 2)) + 2;
    taps.first.resize(out);
    taps.count.resize(out);
    taps.weights.assign(static_cast<std::size_t>(out) * taps.stride, 0);
    std::vector<double> raw(taps.stride);
    for (int i = 0; i < out; ++i) {
        const double center = (i + 0.5) * scale;
        const double lo = center - half;
        const double hi = center + half;
        const int first = std::max(0, static_cast<int>(std::floor(lo)));
        const int last = std::min(in, static_cast<int>(std::ceil(hi)));  // exclusive
        int n = std::min(last - first, taps.stride);
        double total = 0;
        for (int k = 0; k < n; ++k) {
            const double a = std::max(lo, static_cast<double>(first + k));
            const double b = std::min(hi, static_cast<double>(first + k + 1));
            raw[k] = std::max(0.0, b - a);
            total += raw[k];
        }
        if (total <= 0) {  // cannot happen for a valid size; keep the nearest pixel
            raw[0] = 1;
            total = 1;
            n = 1;
        }
        // Fixed-point weights that add up exactly to one, so flat areas keep their value.
        std::int32_t* w = &taps.weights[static_cast<std::size_t>(i) * taps.stride];
        std::int32_t sum = 0;
        int biggest = 0;
        for (int k = 0; k < n; ++k) {
            w[k] = static_cast<std::int32_t>(std::lround(raw[k] / total * (1 << weightBits)));
            sum += w[k];
            if (w[k] > w[biggest]) biggest = k;
        }
        w[biggest] += (1 << weightBits) - sum;
        taps.first[i] = first;
        taps.count[i] = n;
    }
    return taps;
}


}  // namespace resampling
using namespace resampling;

Size fitted(int width, int height, int maxSide) {
    if (width <= 0 || height <= 0) return {std::max(width, 0), std::max(height, 0)};
    const int longSide = std::max(width, height);
    if (maxSide <= 0 || longSide <= maxSide) return {width, height};
    const double scale = static_cast<double>(maxSide) / longSide;
    if (width >= height)
        return {maxSide, std::max(1, static_cast<int>(std::lround(height * scale)))};
    return {std::max(1, static_cast<int>(std::lround(width * scale))), maxSide};
}

namespace resampling {

// One row through the horizontal taps: `out` gets width pixels from the source row.
void horizontalRow(const std::uint8_t* src, std::uint8_t* out, int width, const Taps& taps) {
    for (int x = 0; x < width; ++x) {
        const std::int32_t* w = &taps.weights[static_cast<std::size_t>(x) * taps.stride];
        const std::uint8_t* p = src + static_cast<std::ptrdiff_t>(taps.first[x]) * 4;
        const int n = taps.count[x];
#if defined(__SSE2__)
        // Two taps at a time: the two pixels' channels interleaved as 16-bit pairs, multiplied by
        // their two weights and summed pairwise into four 32-bit channel sums.
        const __m128i zero = _mm_setzero_si128();
        __m128i sum = _mm_set1_epi32(1 << (weightBits - 1));
        int k = 0;
        for (; k + 1 < n; k += 2, p += 8) {
            std::int32_t a, b;
            std::memcpy(&a, p, 4);
            std::memcpy(&b, p + 4, 4);
            const __m128i pair = _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128(a), _mm_cvtsi32_si128(b)), zero);
            const __m128i weights = _mm_set1_epi32((w[k + 1] << 16) | (w[k] & 0xFFFF));
            sum = _mm_add_epi32(sum, _mm_madd_epi16(pair, weights));
        }
        if (k < n) {
            std::int32_t a;
            std::memcpy(&a, p, 4);
            const __m128i single = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(a), zero), zero);
            sum = _mm_add_epi32(sum, _mm_madd_epi16(single, _mm_set1_epi32(w[k] & 0xFFFF)));
        }
        const __m128i packed = _mm_srai_epi32(sum, weightBits);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(packed, packed), zero);
        const std::int32_t pixel = _mm_cvtsi128_si32(bytes);
        std::memcpy(out + x * 4, &pixel, 4);
#else
        std::int32_t b = 0, g = 0, r = 0, a = 0;
        for (int k = 0; k < n; ++k, p += 4) {
            b += w[k] * p[0];
            g += w[k] * p[1];
            r += w[k] * p[2];
            a += w[k] * p[3];
        }
        out[x * 4 + 0] = clamp8(b);
        out[x * 4 + 1] = clamp8(g);
        out[x * 4 + 2] = clamp8(r);
        out[x * 4 + 3] = clamp8(a);
#endif
    }
}

// One output row from `count` source rows with their weights, byte by byte.
void verticalRow(const std::uint8_t* const* rows, const std::int32_t* w, int count, std::uint8_t* out, std::size_t bytes) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes of two rows at a time, interleaved into 16-bit pairs as in the horizontal pass.
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi32(1 << (weightBits - 1));
    for (; i + 16 <= bytes; i += 16) {
        __m128i s0 = half, s1 = half, s2 = half, s3 = half;
        for (int k = 0; k < count; k += 2) {
            const bool pair = k + 1 < count;
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + i));
            const __m128i b = pair ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k + 1] + i)) : zero;
            const __m128i weights = _mm_set1_epi32(((pair ? w[k + 1] : 0) << 16) | (w[k] & 0xFFFF));
            const __m128i lo = _mm_unpacklo_epi8(a, b);
            const __m128i hi = _mm_unpackhi_epi8(a, b);
            s0 = _mm_add_epi32(s0, _mm_madd_epi16(_mm_unpacklo_epi8(lo, zero), weights));
            s1 = _mm_add_epi32(s1, _mm_madd_epi16(_mm_unpackhi_epi8(lo, zero), weights));
            s2 = _mm_add_epi32(s2, _mm_madd_epi16(_mm_unpacklo_epi8(hi, zero), weights));
            s3 = _mm_add_epi32(s3, _mm_madd_epi16(_mm_unpackhi_epi8(hi, zero), weights));
        }
        const __m128i low = _mm_packs_epi32(_mm_srai_epi32(s0, weightBits), _mm_srai_epi32(s1, weightBits));
        const __m128i high = _mm_packs_epi32(_mm_srai_epi32(s2, weightBits), _mm_srai_epi32(s3, weightBits));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < bytes; ++i) {
        std::int32_t sum = 0;
        for (int k = 0; k < count; ++k) sum += w[k] * rows[k][i];
        out[i] = clamp8(sum);
    }
}

}  // namespace resampling

Image resized(const Image& image, int width, int height) {
    if (image.isNull() || width <= 0 || height <= 0) return {};
    if (width == image.width() && height == image.height()) return image;
    const int inW = image.width();
    const int inH = image.height();

    // Horizontal pass into an intermediate of width × inH, then the vertical pass.
    const Taps h = makeTaps(inW, width);
    const Taps v = makeTaps(inH, height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::unique_ptr<std::uint8_t[]> middle(new std::uint8_t[rowBytes * static_cast<std::size_t>(inH)]);
    for (int y = 0; y < inH; ++y) horizontalRow(image.row(y), middle.get() + rowBytes * static_cast<std::size_t>(y), width, h);

    Image out = Image::allocate(width, height, image.opaque());
    if (out.isNull()) return {};
    std::vector<const std::uint8_t*> rows(static_cast<std::size_t>(v.stride));
    for (int y = 0; y < height; ++y) {
        for (int k = 0; k < v.count[y]; ++k) rows[k] = middle.get() + rowBytes * static_cast<std::size_t>(v.first[y] + k);
        verticalRow(rows.data(), &v.weights[static_cast<std::size_t>(y) * v.stride], v.count[y], out.row(y), rowBytes);
    }
    return out;
}

Image scaledToFit(const Image& image, int maxSide) {
    if (image.isNull()) return {};
    const Size size = fitted(image.width(), image.height(), maxSide);
    return resized(image, size.width, size.height);
}

Size orientedSize(int width, int height, int orientation) {
    if (orientation >= 5 && orientation <= 8) return {height, width};
    return {width, height};
}

#if defined(__x86_64__)
namespace {

// Eight source rows of eight pixels from `top` turned into eight columns, in the order of the rows
// read (bottom-up when `upward`).
__attribute__((target("avx2"))) inline void turnBlock(const std::uint32_t* top, std::ptrdiff_t w, bool upward, __m256i* column) {
    __m256i r[8];
    for (int k = 0; k < 8; ++k) r[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + (upward ? 7 - k : k) * w));
    const __m256i t0 = _mm256_unpacklo_epi32(r[0], r[1]), t1 = _mm256_unpackhi_epi32(r[0], r[1]);
    const __m256i t2 = _mm256_unpacklo_epi32(r[2], r[3]), t3 = _mm256_unpackhi_epi32(r[2], r[3]);
    const __m256i t4 = _mm256_unpacklo_epi32(r[4], r[5]), t5 = _mm256_unpackhi_epi32(r[4], r[5]);
    const __m256i t6 = _mm256_unpacklo_epi32(r[6], r[7]), t7 = _mm256_unpackhi_epi32(r[6], r[7]);
    const __m256i u0 = _mm256_unpacklo_epi64(t0, t2), u1 = _mm256_unpackhi_epi64(t0, t2);
    const __m256i u2 = _mm256_unpacklo_epi64(t1, t3), u3 = _mm256_unpackhi_epi64(t1, t3);
    const __m256i u4 = _mm256_unpacklo_epi64(t4, t6), u5 = _mm256_unpackhi_epi64(t4, t6);
    const __m256i u6 = _mm256_unpacklo_epi64(t5, t7), u7 = _mm256_unpackhi_epi64(t5, t7);
    column[0] = _mm256_permute2x128_si256(u0, u4, 0x20);
    column[1] = _mm256_permute2x128_si256(u1, u5, 0x20);
    column[2] = _mm256_permute2x128_si256(u2, u6, 0x20);
    column[3] = _mm256_permute2x128_si256(u3, u7, 0x20);
    column[4] = _mm256_permute2x128_si256(u0, u4, 0x31);
    column[5] = _mm256_permute2x128_si256(u1, u5, 0x31);
    column[6] = _mm256_permute2x128_si256(u2, u6, 0x31);
    column[7] = _mm256_permute2x128_si256(u3, u7, 0x31);
}

// A quarter turn of a band with AVX2, in blocks of 8 × 8 pixels turned in registers; the source
// rows are taken bottom-up when the columns mirror, so that each turned column comes out in its
// final order. With `streamed` (16 rows a band, each output row starting on a cache line), the two
// blocks of a column of 16 rows make one whole cache line of an output row, written by two streaming
// stores one after the other. Leaves the rows and columns beyond whole blocks to the caller;
// returns the columns it did.
__attribute__((target("avx2,prfchw"))) int turnBlocksAvx2(const std::uint32_t* rows, int w, int h, int firstRow, int blockRows,
                                                   bool mirrorRows, bool mirrorColumns, bool streamed, std::uint32_t* out) {
    const int columns = w / 8 * 8;
    const std::ptrdiff_t outW = h;
    auto rowOut = [&](int x) { return out + (mirrorRows ? w - 1 - x : x) * outW; };
    for (int xi = 0; xi < columns; xi += 8) {
        if (streamed) {
            // The line's first half comes from the band's first 8 rows, or its last when mirrored.
            __m256i first[8], second[8];
            const std::uint32_t* top = rows + xi;
            turnBlock(mirrorColumns ? top + 8 * static_cast<std::ptrdiff_t>(w) : top, w, mirrorColumns, first);
            turnBlock(mirrorColumns ? top : top + 8 * static_cast<std::ptrdiff_t>(w), w, mirrorColumns, second);
            const std::ptrdiff_t xo = mirrorColumns ? h - 16 - firstRow : firstRow;
            for (int j = 0; j < 8; ++j) {
                auto* line = reinterpret_cast<__m256i*>(rowOut(xi + j) + xo);
                _mm256_stream_si256(line, first[j]);
                _mm256_stream_si256(line + 1, second[j]);
            }
            continue;
        }
        for (int yi = firstRow; yi < firstRow + blockRows; yi += 8) {
            __m256i column[8];
            turnBlock(rows + static_cast<std::ptrdiff_t>(yi - firstRow) * w + xi, w, mirrorColumns, column);
            const std::ptrdiff_t xo = mirrorColumns ? h - 8 - yi : yi;
            for (int j = 0; j < 8; ++j) _mm256_storeu_si256(reinterpret_cast<__m256i*>(rowOut(xi + j) + xo), column[j]);
        }
        // The line of each of these output rows that the next band starts, fetched for writing now:
        // rows far apart defeat the hardware's own prefetching, and each store would wait for its line.
        const std::ptrdiff_t ahead = mirrorColumns ? h - firstRow - blockRows - 16 : firstRow + blockRows + 15;
        if (ahead >= 0 && ahead < h)
            for (int j = 0; j < 8; ++j) __builtin_prefetch(rowOut(xi + j) + ahead, 1, 3);
    }
    if (streamed) _mm_sfence();
    return columns;
}

bool turnsWithAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

}  // namespace
#endif

#if defined(__SSE2__)
namespace {

// Four source rows of four pixels from `top` turned into four columns, each read bottom-up when
// `mirrored`.
inline void turnBlock4(const std::uint32_t* top, std::ptrdiff_t w, bool mirrored, __m128i* column) {
    const __m128i r0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top));
    const __m128i r1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + w));
    const __m128i r2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 2 * w));
    const __m128i r3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 3 * w));
    const __m128i t0 = _mm_unpacklo_epi32(r0, r1), t1 = _mm_unpacklo_epi32(r2, r3);
    const __m128i t2 = _mm_unpackhi_epi32(r0, r1), t3 = _mm_unpackhi_epi32(r2, r3);
    column[0] = _mm_unpacklo_epi64(t0, t1);
    column[1] = _mm_unpackhi_epi64(t0, t1);
    column[2] = _mm_unpacklo_epi64(t2, t3);
    column[3] = _mm_unpackhi_epi64(t2, t3);
    if (mirrored)
        for (int j = 0; j < 4; ++j) column[j] = _mm_shuffle_epi32(column[j], 0x1B);
}

}  // namespace
#endif

void turnRows(const std::uint32_t* rows, int w, int h, int firstRow, int count, int orientation, std::uint32_t* out) {
    if (orientation < 5 || orientation > 8) {
        // Rows stay rows: copied, mirrored, or both, to their place.
        for (int r = 0; r < count; ++r) {
            const int y = firstRow + r;
            const std::uint32_t* src = rows + static_cast<std::ptrdiff_t>(r) * w;
            const int yo = orientation == 3 || orientation == 4 ? h - 1 - y : y;
            std::uint32_t* dst = out + static_cast<std::ptrdiff_t>(yo) * w;
            if (orientation == 2 || orientation == 3) {
                for (int x = 0; x < w; ++x) dst[x] = src[w - 1 - x];
            } else {
                std::memcpy(dst, src, static_cast<std::size_t>(w) * 4);
            }
        }
        return;
    }

    // Quarter turns and transpositions: in(xi, yi) goes to out(xo, yo) with
    //   5: (yi, xi)   6: (h-1-yi, xi)   7: (h-1-yi, w-1-xi)   8: (yi, w-1-xi)
    // walked in square tiles so that a tile's source rows and target rows both stay cached, and
    // inside a tile in blocks of 4 × 4 pixels turned in registers.
    const bool mirrorRows = orientation == 7 || orientation == 8;     // yo runs backwards along xi
    const bool mirrorColumns = orientation == 6 || orientation == 7;  // xo runs backwards along yi
    const std::ptrdiff_t outW = h;
#if defined(__x86_64__)
    if (turnsWithAvx2()) {
        // Streaming stores when every output row starts on a cache line and a band fills whole lines
        // of it (see below); the rows and columns left over by whole blocks one by one.
        const bool streamed = static_cast<std::int64_t>(w) * h * 4 >= (std::int64_t{4} << 20) && h % 16 == 0 &&
                              (mirrorColumns ? (h - firstRow - count) : firstRow) % 16 == 0 && count == 16 &&
                              reinterpret_cast<std::uintptr_t>(out) % 64 == 0;
        const int blockRows = count / 8 * 8;
        const int columns = turnBlocksAvx2(rows, w, h, firstRow, blockRows, mirrorRows, mirrorColumns, streamed, out);
        for (int yi = firstRow; yi < firstRow + count; ++yi)
            for (int xi = yi < firstRow + blockRows ? columns : 0; xi < w; ++xi) {
                const std::ptrdiff_t xo = mirrorColumns ? h - 1 - yi : yi;
                const std::ptrdiff_t yo = mirrorRows ? w - 1 - xi : xi;
                out[yo * outW + xo] = rows[static_cast<std::ptrdiff_t>(yi - firstRow) * w + xi];
            }
        return;
    }
#endif
#if defined(__SSE2__)
    // A large image turned in bands of a few rows: each band adds a short piece to every output row,
    // far apart in memory. Ordinary stores would first read every such cache line from memory; the
    // pieces are written with streaming stores instead, the four blocks that fill one output line one
    // after the other, which the write-combining buffers send out as whole lines.
    constexpr std::int64_t streamedBytes = std::int64_t{4} << 20;
    if (static_cast<std::int64_t>(w) * h * 4 >= streamedBytes && h % 4 == 0 && firstRow % 4 == 0 && count % 4 == 0 &&
        reinterpret_cast<std::uintptr_t>(out) % 16 == 0) {
        const int columns = w / 4 * 4;
        for (int xi = 0; xi < columns; xi += 4) {
            for (int yi = firstRow; yi < firstRow + count; yi += 4) {
                __m128i columnsOf[4];
                turnBlock4(&rows[static_cast<std::ptrdiff_t>(yi - firstRow) * w + xi], w, mirrorColumns, columnsOf);
                const int xo = mirrorColumns ? h - 4 - yi : yi;
                for (int j = 0; j < 4; ++j) {
                    const int yo = mirrorRows ? w - 1 - (xi + j) : xi + j;
                    _mm_stream_si128(reinterpret_cast<__m128i*>(out + yo * outW + xo), columnsOf[j]);
                }
            }
        }
        for (int yi = firstRow; yi < firstRow + count; ++yi)
            for (int xi = columns; xi < w; ++xi) {
                const int xo = mirrorColumns ? h - 1 - yi : yi;
                const int yo = mirrorRows ? w - 1 - xi : xi;
                out[yo * outW + xo] = rows[static_cast<std::ptrdiff_t>(yi - firstRow) * w + xi];
            }
        _mm_sfence();
        return;
    }
#endif
    auto source = [&](int xi, int yi) { return rows[static_cast<std::ptrdiff_t>(yi - firstRow) * w + xi]; };
    auto target = [&](int xi, int yi) -> std::uint32_t& {
        const int xo = mirrorColumns ? h - 1 - yi : yi;
        const int yo = mirrorRows ? w - 1 - xi : xi;
        return out[yo * outW + xo];
    };
    constexpr int tile = 128;
    const int rowEnd = firstRow + count;
    for (int ty = firstRow; ty < rowEnd; ty += tile) {
        const int yEnd = std::min(rowEnd, ty + tile);
        const int yBlocks = ty + (yEnd - ty) / 4 * 4;
        for (int tx = 0; tx < w; tx += tile) {
            const int xEnd = std::min(w, tx + tile);
            const int xBlocks = tx + (xEnd - tx) / 4 * 4;
            for (int yi = ty; yi < yBlocks; yi += 4) {
                for (int xi = tx; xi < xBlocks; xi += 4) {
#if defined(__SSE2__)
                    __m128i columns[4];
                    turnBlock4(&rows[static_cast<std::ptrdiff_t>(yi - firstRow) * w + xi], w, mirrorColumns, columns);
                    const int xo = mirrorColumns ? h - 4 - yi : yi;
                    for (int j = 0; j < 4; ++j) {
                        const int yo = mirrorRows ? w - 1 - (xi + j) : xi + j;
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + yo * outW + xo), columns[j]);
                    }
#else
                    for (int r = 0; r < 4; ++r)
                        for (int c = 0; c < 4; ++c) target(xi + c, yi + r) = source(xi + c, yi + r);
#endif
                }
                for (int r = 0; r < 4; ++r)
                    for (int xi = xBlocks; xi < xEnd; ++xi) target(xi, yi + r) = source(xi, yi + r);
            }
            for (int yi = yBlocks; yi < yEnd; ++yi)
                for (int xi = tx; xi < xEnd; ++xi) target(xi, yi) = source(xi, yi);
        }
    }
}

Image oriented(const Image& image, int orientation) {
    if (image.isNull() || orientation < 2 || orientation > 8) return image;
    const Size size = orientedSize(image.width(), image.height(), orientation);
    Image out = Image::allocate(size.width, size.height, image.opaque());
    if (out.isNull()) return image;  // no memory for the turn: show the photo as stored
    turnRows(reinterpret_cast<const std::uint32_t*>(image.data()), image.width(), image.height(), 0, image.height(), orientation,
             reinterpret_cast<std::uint32_t*>(out.data()));
    return out;
}

}  // namespace corvane::platform::ImageOps
