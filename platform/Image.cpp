// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Image.h"

#include <sys/mman.h>

#include <bit>
#include <cstdlib>
#include <cstring>

namespace corvane::platform {

static_assert(std::endian::native == std::endian::little, "pixels are laid out for little-endian machines");

Image Image::allocate(int width, int height, bool opaque) {
    if (width <= 0 || height <= 0) return {};
    const std::int64_t count = static_cast<std::int64_t>(width) * height;
    if (count > maxPixels) return {};
    // Not zero-filled: every decoder writes each pixel, and clearing hundreds of megabytes first
    // would cost as much as a small decode. Large images go on huge pages: faulting in a fresh
    // 100 MB buffer page by page costs about as much as decoding into it.
    const std::size_t bytes = static_cast<std::size_t>(count) * 4;
    constexpr std::size_t hugePage = std::size_t{2} << 20;
    const bool huge = bytes >= 2 * hugePage;
    const std::size_t alignment = huge ? hugePage : 64;
    const std::size_t rounded = (bytes + alignment - 1) / alignment * alignment;
    void* memory = std::aligned_alloc(alignment, rounded);
    if (!memory) return {};
    if (huge) ::madvise(memory, rounded, MADV_HUGEPAGE);
    Image image;
    image.pixels_ = std::shared_ptr<std::uint8_t>(static_cast<std::uint8_t*>(memory), [](std::uint8_t* p) { std::free(p); });
    image.width_ = width;
    image.height_ = height;
    image.opaque_ = opaque;
    return image;
}

std::uint32_t Image::pixel(int x, int y) const {
    std::uint32_t value = 0;
    std::memcpy(&value, row(y) + static_cast<std::ptrdiff_t>(x) * 4, 4);
    return value;
}

}  // namespace corvane::platform
