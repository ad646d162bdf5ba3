// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/tests/ContainerBuilder.h"

#include "MediaPreview/RawContainers.h"

namespace corvane::testing {

// Writes the 8-byte header: the byte-order mark, the magic at 2 and the IFD0 offset at 4. The
// default ifd0 of 8 places the first directory right after it. bigEndian_ is set in the
// initializer before u16 and u32 run, so those calls already use the chosen order.
TiffFile::TiffFile(bool bigEndian, std::uint16_t magic, std::uint32_t ifd0) : bigEndian_(bigEndian) {
    put(0, bigEndian ? "MM" : "II");
    u16(2, magic);
    u32(4, ifd0);
}

void TiffFile::grow(std::size_t size) {
    // Only ever enlarges the image, so a later put at a lower offset keeps the bytes past it, and
    // any gap stays zero-filled.
    if (bytes_.size() < size) bytes_.resize(size, '\0');
}

TiffFile& TiffFile::put(std::uint32_t offset, std::string_view bytes) {
    grow(offset + bytes.size());
    bytes_.replace(offset, bytes.size(), bytes);
    return *this;
}

TiffFile& TiffFile::u16(std::uint32_t offset, std::uint32_t value) {
    // b holds the little-endian order and be the swapped one. For example, 0x1234 becomes 34 12 or
    // 12 34. Bits above 16 are dropped.
    const char b[2] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
    const char be[2] = {b[1], b[0]};
    return put(offset, std::string_view(bigEndian_ ? be : b, 2));
}

TiffFile& TiffFile::u32(std::uint32_t offset, std::uint32_t value) {
    char b[4];
    // Byte i counts from the low end and goes to position i, or 3 - i when big-endian. For
    // example, 0x01020304 is written as 01 02 03 04 in big-endian order.
    for (int i = 0; i < 4; ++i) b[bigEndian_ ? 3 - i : i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return put(offset, std::string_view(b, 4));
}

TiffFile& TiffFile::ifd(std::uint32_t offset, std::initializer_list<TiffEntry> entries, std::uint32_t next) {
    return ifd(offset, std::vector<TiffEntry>(entries), next);
}

TiffFile& TiffFile::ifd(std::uint32_t offset, const std::vector<TiffEntry>& entries, std::uint32_t next) {
    // Each entry takes 12 bytes after the 2-byte count, so the next-directory pointer lands at
    // offset + 2 + 12n. With three entries at offset 8, that is 46.
    u16(offset, static_cast<std::uint32_t>(entries.size()));
    std::uint32_t at = offset + 2;
    for (const auto& e : entries) {
        u16(at, e.tag);
        u16(at + 2, e.type);
        u32(at + 4, e.count);
        // A single SHORT sits in the first two bytes of the 4-byte field. In big-endian order, u32
        // would put it in the last two instead.
        if (e.type == tiffShort && e.count == 1) {
            u16(at + 8, e.value);
            u16(at + 10, 0);
        } else {
            u32(at + 8, e.value);
        }
        at += 12;
    }
    u32(at, next);
    return *this;
}

std::string fakeJpeg(std::size_t length) {
    // At least 4 bytes, so SOI and EOI never overlap. A length below 4 still yields 4 bytes.
    std::string bytes(length < 4 ? 4 : length, '\x55');
    bytes[0] = '\xFF';
    bytes[1] = '\xD8';
    bytes[bytes.size() - 2] = '\xFF';
    bytes[bytes.size() - 1] = '\xD9';
    return bytes;
}

std::string be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string be64(std::uint64_t v) { return be32(static_cast<std::uint32_t>(v >> 32)) + be32(static_cast<std::uint32_t>(v)); }

std::string box(std::string_view type, std::string_view payload) {
    // The size counts the 8-byte header of size plus a type that must be 4 characters.
    return be32(static_cast<std::uint32_t>(8 + payload.size())) + std::string(type) + std::string(payload);
}

std::string box64(std::string_view type, std::string_view payload) {
    // A size field of 1 means a 64-bit size follows the type, making a 16-byte header.
    return be32(1) + std::string(type) + be64(16 + payload.size()) + std::string(payload);
}

std::string uuidBox(std::string_view identifier, std::string_view payload) {
    return box("uuid", std::string(identifier) + std::string(payload));
}

std::string cr3File(std::string_view rest) {
    return box("ftyp", "crx " + be32(1) + "crx isom") + std::string(rest);
}

std::string cr3Moov(int orientation, const Cr3Track& track, std::string_view thumbnail) {
    std::string moov;
    // The metadata uuid box is emitted only when there is an orientation or a thumbnail to hold.
    if (orientation > 0 || !thumbnail.empty()) {
        std::string metadata;
        if (orientation > 0) {
            TiffFile cmt1(false);
            // A little-endian TIFF whose IFD at 8 holds tag 274 as one SHORT.
            cmt1.ifd(8, {{274, tiffShort, 1, static_cast<std::uint32_t>(orientation)}});
            metadata += box("CMT1", cmt1.bytes());
        }
        // THMB: version and flags, 160 × 120, the JPEG's length, two fields of 16 bits, the JPEG.
        if (!thumbnail.empty())
            metadata += box("THMB", be32(0) + std::string("\0\xA0\0\x78", 4) + be32(static_cast<std::uint32_t>(thumbnail.size())) +
                                        be32(0x00010000) + std::string(thumbnail));
        moov += uuidBox(RawContainers::cr3MetadataIdentifier, metadata);
    }
    const std::string fullBoxHeader = be32(0);  // version and flags
    // Contents: the full-box header, the sample size, an entry count of 1, and the single table
    // entry.
    std::string table = box("stsz", fullBoxHeader + be32(track.sampleSize) + be32(1) + be32(track.firstTableEntry));
    // When both are set, co64 is written before stco.
    if (track.co64) table += box("co64", fullBoxHeader + be32(1) + be64(track.co64));
    if (track.stco) table += box("stco", fullBoxHeader + be32(1) + be32(track.stco));
    moov += box("trak", box("mdia", box("minf", box("stbl", table))));
    return box("moov", moov);
}

std::string cr3PreviewBox(std::string_view jpeg) {
    // PRVW: 12 bytes of its own fields, the JPEG length at +12, the JPEG at +16.
    const std::string prvw = box("PRVW", std::string(12, '\0') + be32(static_cast<std::uint32_t>(jpeg.size())) + std::string(jpeg));
    return uuidBox(RawContainers::cr3PreviewIdentifier, std::string(8, '\0') + prvw);
}

std::string rafFile(std::uint32_t jpegOffset, std::uint32_t jpegLength, std::string_view jpeg) {
    std::string bytes = "FUJIFILMCCD-RAW 0201FF383501";
    // The name is padded to 84 bytes, so the big-endian offset lands at 84 and the length at 88.
    bytes.resize(84, '\0');
    bytes += be32(jpegOffset) + be32(jpegLength);
    // jpegLength is written as given, independent of jpeg.size(). With no JPEG the result is the
    // 92-byte header alone, even if the offset points past it.
    if (!jpeg.empty()) {
        if (bytes.size() < jpegOffset + jpeg.size()) bytes.resize(jpegOffset + jpeg.size(), '\0');
        bytes.replace(jpegOffset, jpeg.size(), jpeg);
    }
    return bytes;
}

}  // namespace corvane::testing
