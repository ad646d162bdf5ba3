// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// Small photo containers built byte by byte for the tests and the fuzz seeds: TIFF-based RAW files
// in either byte order (everything at explicit offsets, so a test states its layout), ISO base
// media boxes for CR3 files, and RAF headers.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::testing {

// TIFF types used by the builders.
enum : std::uint16_t { tiffByte = 1, tiffShort = 3, tiffLong = 4, tiffUndefined = 7, tiffIFD = 13 };

struct TiffEntry {
    std::uint16_t tag = 0;
    std::uint16_t type = tiffLong;
    std::uint32_t count = 1;
    std::uint32_t value = 0;  // a SHORT with count 1 is stored in the first two bytes of the field
};

// A file image that grows (zero-filled) as things are put at offsets.
class TiffFile {
public:
    explicit TiffFile(bool bigEndian = false, std::uint16_t magic = 42, std::uint32_t ifd0 = 8);

    // A directory at `offset` with its entries and the offset of the next directory.
    TiffFile& ifd(std::uint32_t offset, std::initializer_list<TiffEntry> entries, std::uint32_t next = 0);
    TiffFile& ifd(std::uint32_t offset, const std::vector<TiffEntry>& entries, std::uint32_t next = 0);
    TiffFile& put(std::uint32_t offset, std::string_view bytes);
    TiffFile& u16(std::uint32_t offset, std::uint32_t value);
    TiffFile& u32(std::uint32_t offset, std::uint32_t value);

    bool bigEndian() const { return bigEndian_; }
    const std::string& bytes() const { return bytes_; }

private:
    void grow(std::size_t size);

    bool bigEndian_;
    std::string bytes_;
};

// A JPEG stand-in for container tests that never decode it: SOI, padding, EOI, `length` bytes.
std::string fakeJpeg(std::size_t length);

// ISO base media boxes (big-endian sizes).
std::string box(std::string_view type, std::string_view payload);
std::string box64(std::string_view type, std::string_view payload);  // with a 64-bit size
std::string uuidBox(std::string_view identifier, std::string_view payload);
std::string be32(std::uint32_t value);
std::string be64(std::uint64_t value);

// The boxes of a CR3 file: "ftyp" with brand "crx ", then `rest`.
std::string cr3File(std::string_view rest);
// A "moov" with an optional metadata uuid (holding a CMT1 TIFF header with that orientation, 0 for
// none, and a THMB box with `thumbnail` when one is given) and a first track whose sample table
// gives a JPEG's size and offset.
struct Cr3Track {
    std::uint32_t sampleSize = 0;       // "stsz" value (0 means the table's first entry is used)
    std::uint32_t firstTableEntry = 0;  // "stsz" table entry 0
    std::uint32_t stco = 0;             // 0: no "stco" box
    std::uint64_t co64 = 0;             // 0: no "co64" box
};
std::string cr3Moov(int orientation, const Cr3Track& track, std::string_view thumbnail = {});
// The top-level preview uuid box holding a PRVW box whose JPEG has `jpeg` as its bytes.
std::string cr3PreviewBox(std::string_view jpeg);

// A RAF file: the header pointing at `jpegOffset`/`jpegLength`, `jpeg` placed at its offset.
std::string rafFile(std::uint32_t jpegOffset, std::uint32_t jpegLength, std::string_view jpeg);

}  // namespace corvane::testing
