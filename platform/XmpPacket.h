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
// packet with an XML parser of the reader's own (expat), on many threads at once.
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
//   BMFF   top-level "uuid" boxes with the XMP identifier (CR3), and HEIF items of type "mime".
//          The packet read is the photo's XMP item (content type "application/rdf+xml"): the one
//          whose "cdsc" reference names the primary item, else the last one without any "cdsc"
//          reference, which describes the whole file. An item describing only another image (a
//          gain map, a thumbnail, a depth map) is never read: with no other, there is no packet.
// Nothing for other files, or when there is no packet to hide. A packet in a TIFF block inside
// another container (the Exif block of a JPEG, a HEIF or a CR3) is not looked for: cameras don't
// put one there.
std::optional<Location> locate(int fd, std::uint64_t fileSize);

// The exif "aux" properties in a packet, by local name, in the order written: those that stand
// directly in an rdf:Description of rdf:RDF, whatever prefix binds the namespace, as an attribute
// (<rdf:Description aux:SerialNumber="123">), as an element (<aux:Lens>RF35mm</aux:Lens>), or as
// the rdf:value (or rdf:resource) of a qualified property. References and CDATA are decoded.
// Comments, processing instructions, the fields of structures, the items of arrays and the text of
// other properties give nothing. What comes before the first "<" and NULs after the packet are
// passed over. A packet that is not well-formed XML, that has a document type declaration, or
// whose names read on the way to the aux properties use a prefix nothing binds gives nothing.
// Callable from any thread.
std::vector<std::pair<std::string, std::string>> auxProperties(std::string_view packet);

}  // namespace corvane::platform::XmpPacket
