// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Image.h"

#include <sys/mman.h>

#include <bit>
#include <cstdint>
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
    Image image;
    if (bytes >= 2 * hugePage) {
        // Mapped by hand rather than through malloc: the mapping ends at the last small page the
        // pixels use, and only whole huge pages get the huge-page advice. A huge page at the end
        // would hold up to 2 MB that no pixel uses, and a cache of hundreds of previews would pay
        // that hundreds of times; and unmapping gives the memory back the moment the image goes,
        // where freed malloc blocks of this size can linger in the allocator's arenas.
        constexpr std::size_t smallPage = 4096;
        const std::size_t length = (bytes + smallPage - 1) / smallPage * smallPage;
        void* reserved = ::mmap(nullptr, length + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (reserved == MAP_FAILED) return {};
        const auto base = reinterpret_cast<std::uintptr_t>(reserved);
        const std::uintptr_t start = (base + hugePage - 1) / hugePage * hugePage;
        const std::size_t head = start - base;
        if (head > 0) ::munmap(reserved, head);
        if (hugePage - head > 0) ::munmap(reinterpret_cast<void*>(start + length), hugePage - head);
        auto* memory = reinterpret_cast<std::uint8_t*>(start);
        ::madvise(memory, bytes / hugePage * hugePage, MADV_HUGEPAGE);
        image.pixels_ = std::shared_ptr<std::uint8_t>(memory, [length](std::uint8_t* p) { ::munmap(p, length); });
    } else {
        void* memory = std::aligned_alloc(64, (bytes + 63) / 64 * 64);
        if (!memory) return {};
        image.pixels_ = std::shared_ptr<std::uint8_t>(static_cast<std::uint8_t*>(memory), [](std::uint8_t* p) { std::free(p); });
    }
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
