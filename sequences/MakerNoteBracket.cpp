// SPDX-License-Identifier: LicenseRef-Proprietary
// The containers: which structure of the file holds the maker note, and which reader reads it.
#include "sequences/MakerNoteBracket.h"

#include "platform/Unicode.h"

#include <algorithm>

namespace corvane::MakerNoteBracket {

namespace {

// Reads four bytes at `at` as a big-endian number, for example 00 00 01 00 as 256; the caller must
// make sure those four bytes exist.
std::uint32_t be32(const std::string& bytes, std::size_t at) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(bytes.data()) + at;
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

// Only ASCII letters are folded, which is enough for the prefix checks in dispatch, for example
// "SONY" to "sony".
std::string lowercaseASCII(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::optional<Box> firstOfType(const std::vector<Box>& list, std::string_view type) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const Box& box) { return box.type == type; });
    if (found == list.end()) return std::nullopt;
    return *found;
}

// A file must be longer than 84 bytes. The big-endian word at byte 84 is taken as the offset of
// the embedded JPEG, whose Exif then goes through dispatch like any TIFF.
std::optional<BracketTag> raf(const std::shared_ptr<platform::ByteSource>& file) {
    if (file->size() <= 84) return std::nullopt;
    const auto offset = file->read(84, 4);
    if (!offset || offset->size() != 4) return std::nullopt;
    const auto view = TIFF::fromJPEG(file, be32(*offset, 0));
    if (!view) return std::nullopt;
    return dispatch(*view);
}

// Searches the top-level boxes for moov, then the uuid box inside it whose first 16 payload bytes
// equal cr3MetadataIdentifier, then the CMT3 box after those 16 bytes.
std::optional<BracketTag> cr3(const std::shared_ptr<platform::ByteSource>& file) {
    const std::int64_t length = file->size();
    const auto moov = firstOfType(boxes(*file, 0, length), "moov");
    if (!moov) return std::nullopt;
    std::optional<Box> metadata;
    for (const Box& box : boxes(*file, moov->payload, moov->end)) {
        // A uuid box whose payload starts outside the file is skipped before its identifier is
        // read.
        if (box.type != "uuid" || box.payload < 0 || box.payload >= length) continue;
        const auto identifier = file->read(box.payload, 16);
        if (identifier && *identifier == cr3MetadataIdentifier) {
            metadata = box;
            break;
        }
    }
    if (!metadata) return std::nullopt;
    const auto cmt3 = firstOfType(boxes(*file, metadata->payload + 16, metadata->end), "CMT3");
    if (!cmt3) return std::nullopt;
    // CMT3 is the Canon maker-note directory itself, with a TIFF header of its own.
    const auto view = TIFF::open(file, cmt3->payload);
    if (!view) return std::nullopt;
    // The Canon reader starts at the directory's own first IFD, since no Exif maker-note tag
    // points to it here.
    return canon(*view, view->firstIFD);
}

}  // namespace

std::optional<BracketTag> read(const std::string& path) {
    auto file = platform::ByteSource::openFile(path);
    if (!file) return std::nullopt;
    return read(std::move(file));
}

std::optional<BracketTag> read(std::shared_ptr<platform::ByteSource> file) {
    if (!file || file->size() <= 0) return std::nullopt;
    // A file shorter than 16 bytes gives a shorter head, so the CR3 check first makes sure 12
    // bytes are there.
    const auto head = file->read(0, std::min<std::int64_t>(file->size(), 16));
    if (!head) return std::nullopt;
    if (head->starts_with("FUJIFILMCCD-RAW")) return raf(file);
    // Bytes 4 to 11 hold the box type "ftyp" and the brand "crx ". Anything that is neither RAF
    // nor CR3 is tried as a TIFF at offset 0.
    if (head->size() >= 12 && head->compare(4, 8, "ftypcrx ") == 0) return cr3(file);
    const auto view = TIFF::open(file, 0);
    if (!view) return std::nullopt;
    return dispatch(*view);
}

std::optional<BracketTag> dispatch(const TIFF& view) {
    const auto ifd0 = view.directory(view.firstIFD);
    if (!ifd0) return std::nullopt;
    std::string make;
    // A missing or unreadable Make leaves `make` empty, which matches no maker below, so the
    // result is nothing.
    if (const auto entry = ifd0->find(0x010F); entry != ifd0->end()) make = lowercaseASCII(view.string(entry->second).value_or(""));

    // An RW2 keeps its camera's full Exif block, maker note included, in the JPEG it embeds. Only a
    // file's own structure is searched for it, so a JPEG's Exif never leads to a further JPEG.
    if (view.base == 0) {
        if (const auto embedded = ifd0->find(0x002E); embedded != ifd0->end() && embedded->second.type == TIFF::undefined) {
            // When the embedded JPEG yields no tag, the search falls through to the file's own
            // Exif.
            if (const auto inner = TIFF::fromJPEG(view.file, view.dataOffset(embedded->second))) {
                if (auto tag = dispatch(*inner)) return tag;
            }
        }
    }

    const auto exifPointer = ifd0->find(0x8769);
    if (exifPointer == ifd0->end()) return std::nullopt;
    const auto exifOffset = view.integer(exifPointer->second);
    if (!exifOffset) return std::nullopt;
    const auto exif = view.directory(*exifOffset);
    if (!exif) return std::nullopt;
    const auto makerNote = exif->find(0x927C);
    if (makerNote == exif->end()) return std::nullopt;
    // The offset is relative to the view's base. The Sony, Panasonic and Canon readers take the
    // view itself, while the Fujifilm and Olympus readers get the absolute file position view.base
    // + offset.
    const std::int64_t offset = view.dataOffset(makerNote->second);

    if (make.starts_with("sony")) return sony(view, offset);
    if (make.starts_with("panasonic") || make.starts_with("leica")) return panasonic(view, offset);
    if (make.starts_with("canon")) return canon(view, offset);
    if (make.starts_with("fujifilm")) return fujifilm(view.file, view.base + offset);
    if (make.starts_with("olympus") || make.starts_with("om digital")) return olympus(view.file, view.base + offset);
    return std::nullopt;
}

// Walks consecutive boxes between start and end and stops at the first malformed header, keeping
// the boxes found before it. For example, a header 00 00 00 10 "moov" at 100 gives payload 108 and
// end 116, and the next box starts at 116.
std::vector<Box> boxes(platform::ByteSource& file, std::int64_t start, std::int64_t end) {
    std::vector<Box> list;
    // The cap of 64 bounds both the list and the number of reads.
    while (start + 8 <= end && list.size() < 64) {
        const auto header = file.read(start, 16);
        if (!header || header->size() < 8) break;
        std::uint64_t size = be32(*header, 0);
        std::int64_t headerLength = 8;
        // A size of 1 means a 64-bit size follows in the next 8 bytes. Sizes of 2^40 or more stop
        // the walk.
        if (size == 1) {
            if (header->size() < 16) break;
            size = (std::uint64_t{be32(*header, 8)} << 32) | be32(*header, 12);
            if (size >= (std::uint64_t{1} << 40)) break;
            headerLength = 16;
        }
        // A size of 0 means the box runs to `end`.
        if (size == 0) size = static_cast<std::uint64_t>(end - start);
        if (size < static_cast<std::uint64_t>(headerLength) || size > static_cast<std::uint64_t>(end - start)) break;
        std::string type = header->substr(4, 4);
        // Type bytes that are not valid UTF-8 are converted, so every stored type is valid UTF-8.
        if (!platform::Unicode::isValidUtf8(type)) type = platform::Unicode::utf8(platform::Unicode::scalars(type));
        list.push_back({std::move(type), start + headerLength, start + static_cast<std::int64_t>(size)});
        start += static_cast<std::int64_t>(size);
    }
    return list;
}

}  // namespace corvane::MakerNoteBracket
