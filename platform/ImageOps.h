// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Image.h"

#include <cstdint>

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
