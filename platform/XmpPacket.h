// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The XMP packet of a JPEG or an ISO base media file (CR3), found by walking the container without
// exiv2. The metadata layer uses it to keep exiv2 from handing the packet to the XMP toolkit, which
// runs one parse at a time for the whole process and would serialise reading on many threads; the
// few XMP properties the layer needs are read from the packet text directly.
namespace corvane::platform::XmpPacket {

struct Location {
    std::uint64_t signatureOffset = 0;  // where the bytes that identify the packet's container begin
    std::uint64_t packetOffset = 0;
    std::uint64_t packetLength = 0;
};

// The packet of the JPEG (an APP1 segment before the image data) or of the ISO base media file (a
// top-level "uuid" box with the XMP identifier) open as `fd`; nothing for other files.
std::optional<Location> locate(int fd, std::uint64_t fileSize);

// The exif "aux" properties in a packet, by local name, written as attributes or as elements:
// <rdf:Description aux:SerialNumber="123"> or <aux:Lens>RF35mm</aux:Lens>. Entities are decoded.
std::vector<std::pair<std::string, std::string>> auxProperties(std::string_view packet);

}  // namespace corvane::platform::XmpPacket
