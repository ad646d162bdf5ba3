// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The XMP packet of a photo, found by walking its container without exiv2. The metadata layer uses
// it to keep exiv2 from handing the packet to the XMP toolkit: the toolkit decodes one packet at a
// time for the whole process, which would serialise reading on many threads, and a decode outside
// that lock reads wrong beside another. The few XMP properties the layer needs are read from the
// packet text directly.
namespace corvane::platform::XmpPacket {

struct Location {
    // The bytes that, read with bit 0x20 flipped, keep exiv2 from finding any packet: the first
    // byte of a JPEG segment's or a "uuid" box's XMP signature, the low byte of a TIFF directory
    // entry's tag 700, the "m" of a HEIF item of type "mime". In file order.
    std::vector<std::uint64_t> hiddenBytes;
    std::uint64_t packetOffset = 0;
    std::uint64_t packetLength = 0;  // 0 when the packet can't be read as one run of the file
    bool operator==(const Location&) const = default;
};

// Where exiv2 would find a packet in the file open as `fd`, and the packet it would decode:
//   JPEG   every APP1 segment with the XMP signature before the image data (the first one's packet)
//   TIFF   tag 700 of the first directory, in TIFF files and the RAWs built on TIFF (DNG, CR2, NEF,
//          ARW, ORF, GPR...), and in the two TIFF blocks of a Fujifilm RAF
//   BMFF   top-level "uuid" boxes with the XMP identifier (CR3), and HEIF items of type "mime"
//          (the packet of the one whose content type is "application/rdf+xml")
// Nothing for other files, or when there is no packet to hide. A packet in a TIFF block inside
// another container (the Exif block of a JPEG, a HEIF or a CR3) is not looked for: cameras don't
// put one there.
std::optional<Location> locate(int fd, std::uint64_t fileSize);

// The exif "aux" properties in a packet, by local name, written as attributes or as elements:
// <rdf:Description aux:SerialNumber="123"> or <aux:Lens>RF35mm</aux:Lens>. Entities are decoded.
std::vector<std::pair<std::string, std::string>> auxProperties(std::string_view packet);

}  // namespace corvane::platform::XmpPacket
