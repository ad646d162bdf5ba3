// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sequences/TIFF.h"

#include "platform/Unicode.h"

#include <algorithm>

namespace corvane {

namespace {

// Lets u16/u32 decode straight from a read buffer. The string must outlive the pointer.
const std::uint8_t* bytesOf(const std::string& text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

}  // namespace

int TIFF::typeSize(int type) {
    // The table is indexed by type directly, so slot 0 is never reached. Type 3 gives 2 and type 5
    // gives 8, and any type outside 1..13 counts as one byte.
    static constexpr std::array<int, 14> sizes = {1, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
    return type >= 1 && type <= 13 ? sizes[static_cast<std::size_t>(type)] : 1;
}

std::uint32_t TIFF::u16(const std::uint8_t* b) const {
    // The result is returned in 32 bits so callers can widen it without a sign step. Bytes 0x12
    // 0x34 read as 0x1234 big-endian and as 0x3412 little-endian.
    return bigEndian ? (std::uint32_t{b[0]} << 8) | b[1] : (std::uint32_t{b[1]} << 8) | b[0];
}

std::uint32_t TIFF::u32(const std::uint8_t* b) const {
    return bigEndian ? (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3]
                     : (std::uint32_t{b[3]} << 24) | (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[1]} << 8) | b[0];
}

std::optional<TIFF> TIFF::open(std::shared_ptr<platform::ByteSource> file, std::int64_t base) {
    if (!file || base < 0 || base >= file->size()) return std::nullopt;
    // At most eight bytes are requested, so a source shorter than a header is never asked past its
    // end. Getting fewer than eight bytes back gives nothing.
    const auto header = file->read(base, std::min<std::int64_t>(file->size() - base, 8));
    if (!header || header->size() != 8) return std::nullopt;
    TIFF view;
    if (header->compare(0, 2, "II") == 0) {
        view.bigEndian = false;
    } else if (header->compare(0, 2, "MM") == 0) {
        view.bigEndian = true;
    } else {
        return std::nullopt;
    }
    view.file = std::move(file);
    view.base = base;
    // The first directory's offset is read in the byte order just chosen and stays relative to
    // `base`. It is not checked here; directory() refuses bad offsets.
    view.firstIFD = view.u32(bytesOf(*header) + 4);
    return view;
}

std::optional<TIFF> TIFF::fromJPEG(std::shared_ptr<platform::ByteSource> file, std::int64_t offset) {
    if (!file || offset < 0 || offset >= file->size()) return std::nullopt;
    const auto head = file->read(offset, std::min<std::int64_t>(file->size() - offset, 12));
    if (!head || head->size() != 12) return std::nullopt;
    // The four marker bytes, the two-byte segment length and the six-byte identifier are skipped,
    // so the TIFF header starts at offset + 12. Only "Exif" is compared; the segment length is not
    // read.
    if (head->compare(0, 4, "\xFF\xD8\xFF\xE1") != 0 || head->compare(6, 4, "Exif") != 0) return std::nullopt;
    return open(std::move(file), offset + 12);
}

std::optional<TIFF::Directory> TIFF::directory(std::int64_t offset) const {
    // Offset 0 is what an absent directory link holds, so it is refused rather than read as the
    // header.
    if (offset <= 0 || !file) return std::nullopt;
    const auto countBytes = file->read(base + offset, 2);
    if (!countBytes || countBytes->size() != 2) return std::nullopt;
    const std::int64_t count = u16(bytesOf(*countBytes));
    // The cap keeps a damaged count from requesting a huge read. Each entry is 12 bytes, so 3
    // entries are 36 bytes, fetched in one read just after the count.
    if (count < 1 || count > 999) return std::nullopt;
    const auto entries = file->read(base + offset + 2, count * 12);
    if (!entries || static_cast<std::int64_t>(entries->size()) != count * 12) return std::nullopt;
    Directory directory;
    const std::uint8_t* b = bytesOf(*entries);
    // Each entry holds the tag (2 bytes), type (2), count (4), then the value-or-offset field.
    // That field is kept raw so its meaning can follow the type.
    for (std::int64_t i = 0; i < count; ++i, b += 12) {
        Entry entry;
        entry.type = static_cast<int>(u16(b + 2));
        entry.count = u32(b + 4);
        std::copy(b + 8, b + 12, entry.raw.begin());
        directory[static_cast<std::uint16_t>(u16(b))] = entry;
    }
    return directory;
}

std::int64_t TIFF::dataOffset(const Entry& entry) const {
    // Values of up to four bytes sit in the raw field itself. Two SHORTs are 4 bytes, stored
    // inline, and give 0; three SHORTs are 6 bytes, so the field holds the offset.
    if (typeSize(entry.type) * entry.count < 5) return 0;
    return u32(entry.raw.data());
}

std::optional<std::int64_t> TIFF::integer(const Entry& entry) const {
    // Values are left-aligned in the raw field, so its first bytes give the first value in either
    // byte order; a BYTE needs no order at all. Signed types come back unsigned, so SLONG
    // 0xFFFFFFFF gives 4294967295.
    switch (entry.type) {
    case longType:
    case slong:
    case ifd:
        return u32(entry.raw.data());
    case byte:
    case undefined:
        return entry.raw[0];
    case shortType:
    case sshort:
        return u16(entry.raw.data());
    default:
        return std::nullopt;
    }
}

std::optional<std::string> TIFF::string(const Entry& entry) const {
    if (entry.type != ascii || entry.count < 1 || entry.count > 255) return std::nullopt;
    std::string text;
    // Texts of up to four bytes come from the entry itself, and longer ones from dataOffset
    // relative to `base`. The read must return exactly `count` bytes.
    if (entry.count < 5) {
        text.assign(reinterpret_cast<const char*>(entry.raw.data()), static_cast<std::size_t>(std::min<std::int64_t>(entry.count, 4)));
    } else {
        auto read = file->read(base + dataOffset(entry), entry.count);
        if (!read || static_cast<std::int64_t>(read->size()) != entry.count) return std::nullopt;
        text = std::move(*read);
    }
    // The text is cut at the first zero before the UTF-8 repair. The tests show "Canon\xFF"
    // becoming "Canon" followed by U+FFFD.
    if (const auto zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
    if (!platform::Unicode::isValidUtf8(text)) text = platform::Unicode::utf8(platform::Unicode::scalars(text));
    const auto first = text.find_first_not_of(" \t");
    // A text of only spaces and tabs gives an empty string, not nothing.
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace corvane
