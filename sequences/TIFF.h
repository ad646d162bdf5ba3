// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/ByteSource.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace corvane {

// A view of a TIFF structure somewhere inside a byte source: a TIFF-based RAW file itself, the Exif
// segment of a JPEG, or a maker note with its own byte order. Every read goes through the source
// and checks the number of bytes it got, so offsets in a damaged file never read past its end.
// Offsets inside the structure are relative to `base`.
struct TIFF {
    struct Entry {
        int type = 0;                       // the TIFF field type (1 to 13 for the standard ones)
        std::int64_t count = 0;             // the number of values
        std::array<std::uint8_t, 4> raw{};  // the value-or-offset field as stored

        bool operator==(const Entry&) const = default;
    };
    // Tag → entry; when a tag occurs twice, the later entry wins.
    using Directory = std::map<std::uint16_t, Entry>;

    enum Type : int { byte = 1, ascii = 2, shortType = 3, longType = 4, undefined = 7, sshort = 8, slong = 9, ifd = 13 };

    std::shared_ptr<platform::ByteSource> file;  // shared with the other views of the same file
    std::int64_t base = 0;
    bool bigEndian = false;
    std::int64_t firstIFD = 0;

    // The header at `base`: "II" or "MM", a 16-bit magic number that is not checked (RW2 and ORF use
    // their own), the first directory's offset. Nothing when `base` is outside the source or the
    // eight bytes are not there.
    static std::optional<TIFF> open(std::shared_ptr<platform::ByteSource> file, std::int64_t base);
    // The TIFF structure of a JPEG stream at `offset` whose first segment is an Exif APP1.
    static std::optional<TIFF> fromJPEG(std::shared_ptr<platform::ByteSource> file, std::int64_t offset);

    // The byte size of one value of `type` (1 for an unknown type).
    static int typeSize(int type);

    // The directory at `offset` (above 0), of 1 to 999 entries; its link to a next one is not followed.
    std::optional<Directory> directory(std::int64_t offset) const;
    // Where the entry's data lies relative to `base`: 0 when it fits inside the entry itself.
    std::int64_t dataOffset(const Entry& entry) const;
    // LONG, SLONG and IFD as 32 bits; BYTE and UNDEFINED the first byte; SHORT and SSHORT the first
    // 16 bits; signed types read as unsigned; nothing for other types.
    std::optional<std::int64_t> integer(const Entry& entry) const;
    // An ASCII entry of 1 to 255 bytes up to its first zero byte, invalid UTF-8 repaired, spaces and
    // tabs trimmed at both ends.
    std::optional<std::string> string(const Entry& entry) const;

    std::uint32_t u16(const std::uint8_t* bytes) const;
    std::uint32_t u32(const std::uint8_t* bytes) const;
};

}  // namespace corvane
