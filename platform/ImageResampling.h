// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once
// The image layer's own resampling pieces, shared by the whole-image resize and the streaming row
// resampler: the taps of one axis and the plain (SSE2 at most) row passes. Not part of the API.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvane::platform::ImageOps::resampling {

constexpr int weightBits = 14;

// For each output position along one axis: the first input position and the fixed-point weights
// of the input pixels it covers: an exact area average, or for mild reductions the nearest pixel
// (`picksNearest`) or the two nearest (`interpolates`).
struct Taps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<std::int32_t> weights;  // `stride` per output position
    int stride = 0;
};

// Whether a reduction from `in` to `out` pixels takes the nearest pixel instead of an average: one
// that leaves out at most one pixel in a hundred. Averaging there would blend most pixels about half
// and half with a neighbour, softening the whole photo to lose a few pixels of its size.
inline bool picksNearest(int in, int out) { return out < in && static_cast<std::int64_t>(out) * 100 >= static_cast<std::int64_t>(in) * 99; }

// Whether a reduction takes the two input pixels nearest each output pixel's centre, weighted by
// distance, instead of an average over its area: one that keeps at least nine pixels in ten (and
// is not one of `picksNearest`), where the two give the same sharpness and the average needs three
// input pixels for many output pixels.
inline bool interpolates(int in, int out) { return out < in && !picksNearest(in, out) && static_cast<std::int64_t>(out) * 10 >= static_cast<std::int64_t>(in) * 9; }

Taps makeTaps(int in, int out);

inline std::uint8_t clamp8(std::int32_t accumulated) {
    const std::int32_t v = (accumulated + (1 << (weightBits - 1))) >> weightBits;
    return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// One row through the horizontal taps: `out` gets width pixels from the source row.
void horizontalRow(const std::uint8_t* src, std::uint8_t* out, int width, const Taps& taps);
// One output row from `count` source rows with their weights, byte by byte.
void verticalRow(const std::uint8_t* const* rows, const std::int32_t* w, int count, std::uint8_t* out, std::size_t bytes);

}  // namespace corvane::platform::ImageOps::resampling
