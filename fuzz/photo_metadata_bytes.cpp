// SPDX-License-Identifier: LicenseRef-Proprietary
// The metadata layer walks photo containers, reads colour profiles and parses XMP packets before
// exiv2 sees them: a damaged photo must never make it read out of bounds, loop, or crash.
#include "platform/IccProfile.h"
#include "platform/RafHeader.h"
#include "platform/XmpPacket.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)corvane::platform::IccProfile::description(bytes);
    for (const auto& [name, value] : corvane::platform::XmpPacket::auxProperties(bytes))
        if (name.empty()) std::abort();  // a property always has its local name

    static const int fd = ::memfd_create("photo", 0);
    if (fd < 0) return 0;
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
    if (const auto raf = corvane::platform::RafHeader::pixelSize(fd, size); raf && (raf->first <= 0 || raf->second <= 0))
        std::abort();
    if (const auto found = corvane::platform::XmpPacket::locate(fd, size)) {
        if (found->packetOffset + found->packetLength > size || found->hiddenBytes.empty()) std::abort();
        for (const std::uint64_t hidden : found->hiddenBytes)
            if (hidden >= size) std::abort();
    }
    return 0;
}
