// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/RafHeader.h"

#include <unistd.h>

#include <cstring>
#include <vector>

namespace corvane::platform::RafHeader {
namespace {

// A big-endian unsigned value of `bytes` bytes (2 or 4 here).
std::uint32_t be(const unsigned char* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

}  // namespace

std::optional<std::pair<int, int>> pixelSize(int fd, std::uint64_t fileSize) {
    // "FUJIFILMCCD-RAW ", then at 84 the JPEG's and at 92 the raw header's offset and length.
    unsigned char head[100];
    // The file must hold the whole 100-byte head, and the read must return all of it.
    if (fileSize < sizeof head || ::pread(fd, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head)) return std::nullopt;
    if (std::memcmp(head, "FUJIFILMCCD-RAW", 15) != 0) return std::nullopt;
    // Offset and length of the raw header directory.
    const std::uint64_t offset = be(head + 92, 4), length = be(head + 96, 4);
    // The checks run in this order so that `fileSize - offset` never wraps. The directory must
    // hold at least its 4-byte count and may be at most 1 MiB.
    if (length < 4 || offset > fileSize || length > fileSize - offset || length > (1u << 20)) return std::nullopt;
    std::vector<unsigned char> directory(length);
    if (::pread(fd, directory.data(), length, static_cast<off_t>(offset)) != static_cast<ssize_t>(length)) return std::nullopt;

    // A count, then records of (tag, size, data); sizes are stored height first.
    std::optional<std::pair<int, int>> cropped, image, full;
    const std::uint32_t count = be(directory.data(), 4);
    std::size_t at = 4;
    // Stops at the stated count or at the end of the directory, whichever comes first, so a
    // damaged count cannot read past the buffer.
    for (std::uint32_t i = 0; i < count && at + 4 <= directory.size(); ++i) {
        const std::uint32_t tag = be(&directory[at], 2), size = be(&directory[at + 2], 2);
        // A record whose data runs past the directory ends the parse; sizes found so far still
        // count.
        if (at + 4 + size > directory.size()) break;
        if (size >= 4) {
            // Height comes at +4, then width at +6. A record with tag 0x111, size 4 and data
            // 0x0FA0 0x1770 gives height 4000 and width 6000, so the pair is (6000, 4000).
            const int height = static_cast<int>(be(&directory[at + 4], 2)), width = static_cast<int>(be(&directory[at + 6], 2));
            if (width > 0 && height > 0) {
                // A later record with the same tag overwrites an earlier one.
                if (tag == 0x111) cropped = std::make_pair(width, height);
                else if (tag == 0x121) image = std::make_pair(width, height);
                else if (tag == 0x100) full = std::make_pair(width, height);
            }
        }
        at += 4 + size;
    }
    // Order of preference: cropped size, then image size, then full size; nothing when no record
    // had a usable size.
    if (cropped) return cropped;
    if (image) return image;
    return full;
}

}  // namespace corvane::platform::RafHeader
