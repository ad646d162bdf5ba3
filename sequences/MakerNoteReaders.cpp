// SPDX-License-Identifier: LicenseRef-Proprietary
// The maker readers: where each camera family records the bracket frame in its maker note.
#include "sequences/MakerNoteBracket.h"

namespace corvane::MakerNoteBracket {

namespace {

// Views the string's bytes as unsigned so the TIFF u16 and u32 readers can take them; the pointer
// is valid only while the string lives.
const std::uint8_t* bytesOf(const std::string& text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

std::optional<std::int64_t> integerOf(const TIFF& view, const TIFF::Directory& directory, std::uint16_t tag) {
    const auto found = directory.find(tag);
    if (found == directory.end()) return std::nullopt;
    return view.integer(found->second);
}

// What Sony's 0x9400 block says, by its layout version.
struct SonyBlock {
    // Each value comes from the deciphered bytes; sequenceImageNumber counts from zero, since sony
    // adds one to it.
    std::int64_t releaseMode2 = 0;
    std::int64_t sequenceImageNumber = 0;
    std::int64_t sequenceLength = 0;
};

std::optional<SonyBlock> sonyBlock(const TIFF& view, const TIFF::Directory& directory) {
    const auto entry = directory.find(0x9400);
    // Forty bytes cover every field any layout reads, the farthest being byte 34; at most 64 bytes
    // are read.
    if (entry == directory.end() || entry->second.count < 40) return std::nullopt;
    const auto read = view.file->read(view.base + view.dataOffset(entry->second), std::min<std::int64_t>(entry->second.count, 64));
    if (!read || read->size() < 40) return std::nullopt;
    // Zero-filled, so bytes past a short read stay zero; the size check above already keeps each
    // offset read below inside what came back.
    std::array<std::uint8_t, 64> block{};
    const auto& table = sonyTable();
    for (std::size_t i = 0; i < read->size(); ++i) block[i] = table[static_cast<std::uint8_t>((*read)[i])];
    // The little-endian 32-bit value of the four deciphered bytes starting at `at`.
    const auto le32 = [&](std::size_t at) {
        return std::int64_t{block[at]} | (std::int64_t{block[at + 1]} << 8) | (std::int64_t{block[at + 2]} << 16) |
               (std::int64_t{block[at + 3]} << 24);
    };
    // The layout version is the first byte as stored, before the substitution is undone: the
    // deciphered byte of a real camera's block (0x26 stored, 0xD7 deciphered on an RX100 VI) names
    // no layout.
    switch (static_cast<std::uint8_t>((*read)[0])) {
    case 7:
    case 9:
    case 10:
        return SonyBlock{block[16], le32(8), block[34]};
    case 12:
        return SonyBlock{block[16], le32(8), block[30]};
    case 35:
    case 36:
    case 38:
    case 40:
    case 49:
    case 50:
    case 51:
        return SonyBlock{block[9], le32(18), block[22]};
    default:
        return std::nullopt;
    }
}

}  // namespace

const std::array<std::uint8_t, 256>& sonyTable() {
    // Built once on first call, which static initialization makes thread-safe, and shared
    // afterwards.
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> t{};
        // Bytes 249 to 255 are never substitutes and map to themselves.
        for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        // Cubing is one-to-one modulo 249 (it is so modulo 3 and modulo 83), so each stored value
        // below 249 gets exactly one entry: b = 2 is stored as 8, so t[8] = 2.
        for (int b = 0; b < 249; ++b) t[static_cast<std::size_t>((b * b * b) % 249)] = static_cast<std::uint8_t>(b);
        return t;
    }();
    return table;
}

std::optional<BracketTag> sony(const TIFF& view, std::int64_t offset) {
    const auto header = view.file->read(view.base + offset, 12);
    if (!header) return std::nullopt;
    // A maker note starting with "SONY" has a 12-byte header before its directory; otherwise the
    // directory starts right at the offset.
    const auto directory = view.directory(header->starts_with("SONY") ? offset + 12 : offset);
    if (!directory) return std::nullopt;
    const auto releaseMode = integerOf(view, *directory, 0xB049);
    const auto sequenceNumber = integerOf(view, *directory, 0xB04A);
    const auto block = sonyBlock(view, *directory);

    // Either source alone marks a bracket: tag 0xB049 equal to 5, or the block's release mode 2 or
    // 23.
    const bool bracket = releaseMode == 5 || (block && (block->releaseMode2 == 2 || block->releaseMode2 == 23));
    if (!bracket) return std::nullopt;
    std::int64_t position = 0;
    // Tag 0xB04A wins when it lies in 1 to 65534; otherwise the block's zero-based number plus
    // one, so block number 2 gives frame 3. With neither, no frame is known.
    if (sequenceNumber && *sequenceNumber >= 1 && *sequenceNumber <= 65534) {
        position = *sequenceNumber;
    } else if (block) {
        position = block->sequenceImageNumber + 1;
    } else {
        return std::nullopt;
    }
    // Only frames 1 to 64 are accepted.
    if (position < 1 || position > 64) return std::nullopt;
    // The last field is false here and true in every other reader; detectBody makes a run certain
    // only when none of its frames is experimental.
    BracketTag tag{position, std::nullopt, false};
    // A length is kept only from 2 to 16 frames; otherwise it stays unknown.
    if (block && block->sequenceLength >= 2 && block->sequenceLength <= 16) tag.length = static_cast<int>(block->sequenceLength);
    return tag;
}

std::optional<BracketTag> panasonic(const TIFF& view, std::int64_t offset) {
    const auto header = view.file->read(view.base + offset, 12);
    // Only a note starting with "Panasonic" is read; its directory follows a 12-byte header.
    if (!header || !header->starts_with("Panasonic")) return std::nullopt;
    const auto directory = view.directory(offset + 12);
    if (!directory) return std::nullopt;
    const auto burstMode = integerOf(view, *directory, 0x002A);
    const auto sequenceNumber = integerOf(view, *directory, 0x002B);
    const auto settings = integerOf(view, *directory, 0x0045);
    // Burst mode 2 marks a bracket; the number in 0x002B must be positive.
    if (burstMode != 2 || !sequenceNumber || *sequenceNumber <= 0) return std::nullopt;
    BracketTag tag{*sequenceNumber, std::nullopt, true};
    // Integer division maps the settings in pairs: 1 and 2 give 3, 3 and 4 give 5, 5 and 6 give 7;
    // any other value leaves the length unknown.
    if (settings && *settings >= 1 && *settings <= 6) tag.length = static_cast<int>((*settings + 1) / 2 * 2 + 1);
    return tag;
}

std::optional<BracketTag> canon(const TIFF& view, std::int64_t offset) {
    // The directory starts right at the offset, with no header before it.
    const auto directory = view.directory(offset);
    if (!directory) return std::nullopt;
    const auto fileInfo = directory->find(0x0093);
    // Tag 0x0093 must be at least six shorts; only the first six (12 bytes) are read.
    if (fileInfo == directory->end() || fileInfo->second.type != TIFF::shortType || fileInfo->second.count < 6) return std::nullopt;
    const auto values = view.file->read(view.base + view.dataOffset(fileInfo->second), 12);
    if (!values || values->size() != 12) return std::nullopt;
    // The fourth short (byte 6) is the bracket mode and the sixth (byte 10) the shot number, in
    // the view's byte order.
    const std::uint32_t bracketMode = view.u16(bytesOf(*values) + 6);
    const std::uint32_t shotNumber = view.u16(bytesOf(*values) + 10);
    if (bracketMode != 1 || shotNumber == 0) return std::nullopt;
    return BracketTag{shotNumber, std::nullopt, true};
}

std::optional<BracketTag> fujifilm(const std::shared_ptr<platform::ByteSource>& file, std::int64_t start) {
    const auto header = file->read(start, 12);
    // The 12-byte header is "FUJIFILM" followed by a 32-bit directory offset.
    if (!header || header->size() < 12 || !header->starts_with("FUJIFILM")) return std::nullopt;
    TIFF note;
    note.file = file;
    // Offsets in the note count from its own start, and it is read little-endian whatever the
    // file's order.
    note.base = start;
    note.bigEndian = false;
    note.firstIFD = note.u32(bytesOf(*header) + 8);
    const auto directory = note.directory(note.firstIFD);
    if (!directory) return std::nullopt;
    const auto autoBracketing = integerOf(note, *directory, 0x1100);
    const auto sequenceNumber = integerOf(note, *directory, 0x1101);
    if (autoBracketing != 1 || !sequenceNumber || *sequenceNumber <= 0) return std::nullopt;
    return BracketTag{*sequenceNumber, std::nullopt, true};
}

std::optional<BracketTag> olympus(const std::shared_ptr<platform::ByteSource>& file, std::int64_t start) {
    const auto header = file->read(start, 16);
    if (!header || header->size() != 16) return std::nullopt;
    std::int64_t headerLength = 0;
    // An OLYMPUS header is 12 bytes and an OM SYSTEM one 16; in both the directory follows the
    // header, offsets counting from the note's start.
    if (header->compare(0, 8, std::string_view("OLYMPUS\0", 8)) == 0) {
        headerLength = 12;
    } else if (header->compare(0, 10, std::string_view("OM SYSTEM\0", 10)) == 0) {
        headerLength = 16;
    } else {
        return std::nullopt;
    }
    TIFF note;
    note.file = file;
    note.base = start;
    // The byte four before the header's end sets the order: 'M' is big-endian, anything else
    // little-endian.
    note.bigEndian = (*header)[static_cast<std::size_t>(headerLength - 4)] == 'M';
    note.firstIFD = headerLength;
    const auto directory = note.directory(headerLength);
    if (!directory) return std::nullopt;

    const auto settingsEntry = directory->find(0x2020);
    if (settingsEntry == directory->end()) return std::nullopt;
    std::optional<std::int64_t> pointer;
    // With the undefined type, only data longer than four bytes is accepted, and the entry's raw
    // four bytes are taken as the settings directory's offset; any other type gives the offset as
    // its integer value.
    if (settingsEntry->second.type == TIFF::undefined) {
        if (TIFF::typeSize(settingsEntry->second.type) * settingsEntry->second.count < 5) return std::nullopt;
        pointer = note.u32(settingsEntry->second.raw.data());
    } else {
        pointer = note.integer(settingsEntry->second);
    }
    if (!pointer) return std::nullopt;
    const auto settings = note.directory(*pointer);
    if (!settings) return std::nullopt;

    const auto drive = settings->find(0x0600);
    // At least three shorts (more than four bytes) are required; only the first two are read, the
    // drive mode and the shot.
    if (drive == settings->end() || drive->second.type != TIFF::shortType || drive->second.count < 2 ||
        TIFF::typeSize(drive->second.type) * drive->second.count < 5)
        return std::nullopt;
    const auto values = file->read(start + note.dataOffset(drive->second), 4);
    if (!values || values->size() != 4) return std::nullopt;
    const std::uint32_t driveMode = note.u16(bytesOf(*values));
    const std::uint32_t driveShot = note.u16(bytesOf(*values) + 2);
    // Drive mode 2 marks a bracket; shot 0 is rejected.
    if (driveMode != 2 || driveShot == 0) return std::nullopt;
    return BracketTag{driveShot, std::nullopt, true};
}

}  // namespace corvane::MakerNoteBracket
