// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Image.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace corvane::platform::ImageOps {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// The size of an image of `width` × `height` scaled so that its long side is at most `maxSide`
// (never enlarged; a `maxSide` of 0 or less leaves the size as it is). The short side is rounded
// to the nearest pixel and is at least 1.
Size fitted(int width, int height, int maxSide);

// The image resampled to `width` × `height` with an area (box) filter, the right filter for the
// reductions every preview needs; the same image when the size is unchanged. Null on a null image
// or a size that is not positive.
Image resized(const Image& image, int width, int height);

// Resamples an image that arrives row by row, top to bottom (a decoder's output), by the same area
// average as `resized`: each output row is made as soon as the input rows it covers have arrived, the
// vertical pass first, from a ring of the few input rows it needs. The image at its input size is
// never held, so the reduction costs no pass over memory of its own.
class RowResampler {
public:
    RowResampler(int inWidth, int inHeight, int outWidth, int outHeight);
    ~RowResampler();
    RowResampler(const RowResampler&) = delete;
    RowResampler& operator=(const RowResampler&) = delete;

    // Rows that may be written ahead of the next push.
    static constexpr int rowsAhead = 16;
    // Where the input row `ahead` rows after the next one to push is to be written (inWidth pixels).
    std::uint8_t* nextRow(int ahead = 0);
    // Takes the row written at `nextRow` and makes every output row it completes, each written to
    // `target(y)` (outWidth pixels). Returns how many output rows were made.
    int pushRow(const std::function<std::uint8_t*(int y)>& target);
    int rowsMade() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// `resized` to `fitted` of `maxSide`.
Image scaledToFit(const Image& image, int maxSide);

// The image turned upright for an EXIF orientation (1 to 8; other values return it unchanged).
// Orientations 5 to 8 swap width and height. The quarter turns walk the image in tiles, so that
// both the reads and the writes stay within the cache.
Image oriented(const Image& image, int orientation);

// Writes rows [firstRow, firstRow + count) of a width × height image, given at `rows` (count rows of
// width pixels), to their places in `out`, the pixels of the image turned for `orientation`. The step
// of `oriented`, and of decoders that turn bands of rows as they arrive.
void turnRows(const std::uint32_t* rows, int width, int height, int firstRow, int count, int orientation, std::uint32_t* out);

// Width and height after `oriented` with that orientation.
Size orientedSize(int width, int height, int orientation);

}  // namespace corvane::platform::ImageOps
