// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/RawContainers.h"

#include "MediaPreview/HeadBytes.h"
#include "platform/Exif.h"

#include <algorithm>

namespace corvane::RawContainers {

// Compared, through `isUUID` in `cr3Previews`, with the first 16 bytes of the payload of each
// "uuid" box inside "moov". The matching box's children begin after those 16 bytes and are
// searched for "CMT1" and "THMB".
const std::string_view cr3MetadataIdentifier("\x85\xc0\xb6\x87\x82\x0f\x11\xe0\x81\x11\xf4\xce\x46\x2b\x6a\x48", 16);
// Compared with the first 16 bytes of each top-level "uuid" payload. In the matching box, the
// children begin 24 bytes into the payload and are searched for "PRVW".
const std::string_view cr3PreviewIdentifier("\xea\xf4\x2b\x5e\x1c\x98\x4b\x88\xb9\xfb\xb7\xdc\x40\x6e\x4d\x16", 16);

namespace {

// Caps the boxes listed by one call to `boxes` and the top-level boxes walked by `cr3DataCut`,
// which bounds the work on a file made of many small boxes.
constexpr std::size_t maxBoxes = 256;

// The type bytes as UTF-8; a byte that starts no valid sequence becomes U+FFFD.
std::string repairedUTF8(std::string_view bytes) {
    std::string text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        // Sequence length from the lead byte: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives
        // 3, 11110xxx gives 4. A continuation byte (10xxxxxx), or 0xF8 and above, gives 0, which
        // never counts as valid.
        const std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        bool valid = length > 0 && i + length <= bytes.size();
        // Each following byte must be a continuation byte. Example: "ab\xC3" gives "ab" plus
        // U+FFFD, because the two-byte sequence would run past the end. A repaired type can
        // therefore be longer than four bytes, and it then equals none of the ASCII types looked
        // for.
        for (std::size_t k = 1; valid && k < length; ++k) valid = (static_cast<std::uint8_t>(bytes[i + k]) >> 6) == 0x2;
        if (valid) {
            text.append(bytes.substr(i, length));
            i += length;
        } else {
            // Only the bad byte is replaced and skipped, so decoding resumes at the very next
            // byte.
            text.append("\xEF\xBF\xBD");
            ++i;
        }
    }
    return text;
}

// Returns a copy of the first box of that type in list order, so a later box of the same type is
// never seen.
std::optional<Box> first(const std::vector<Box>& list, std::string_view type) {
    for (const auto& box : list)
        if (box.type == type) return box;
    return std::nullopt;
}

// Lists the boxes inside `box`, starting `skip` bytes into its payload (for example, past a uuid
// box's identifier). The range ends at the box's end or the head's end, whichever comes first. So,
// unlike top-level boxes, every child listed lies whole in the head.
std::vector<Box> children(std::string_view head, const Box& box, std::int64_t skip = 0) {
    return boxes(head, box.payload + skip, std::min<std::int64_t>(static_cast<std::int64_t>(head.size()), box.end));
}

}  // namespace

std::vector<Box> boxes(std::string_view headBytes, std::int64_t rangeStart, std::int64_t rangeEnd) {
    // The second argument is the byte order, as `tiffDataCut` passes `true` for "MM". Box sizes
    // are read big-endian.
    const HeadBytes head(headBytes, true);
    std::vector<Box> list;
    std::int64_t start = rangeStart;
    // The eight-byte header must lie both in the head and in the range, so the 32-bit size read
    // below always succeeds.
    while (list.size() < maxBoxes && std::min(head.size(), rangeEnd) >= start + 8) {
        const std::uint32_t size32 = *head.u32(start);
        std::int64_t header = 8;
        std::int64_t size = size32;
        // Size 0 means the box runs to the end of the range; for a top-level call, that is the end
        // of the file.
        if (size32 == 0) {
            size = rangeEnd - start;
        } else if (size32 == 1) {
            const auto high = head.u32(start + 8);
            const auto low = head.u32(start + 12);
            if (!high || !low || *high > 255) break;
            header = 16;
            size = (static_cast<std::int64_t>(*high) << 32) | *low;
            if (size == 0) size = rangeEnd - start;
        } else if (size32 < 8) {
            break;
        }
        // The list also ends at a size smaller than its own header or at a box that would overrun
        // the range; boxes listed before it stay. Example: size 24 at start 0 gives payload 8 and
        // end 24, and the next box is read at 24.
        if (size < header || rangeEnd - start < size) break;
        // The four type bytes lie in the head, because the loop checked start + 8 against the
        // head's size.
        list.push_back({repairedUTF8(headBytes.substr(static_cast<std::size_t>(start) + 4, 4)), start, start + header, start + size});
        start += size;
    }
    return list;
}

namespace {

// A track's first sample, from its sample table: its size and its chunk's offset, each 0 when the
// table does not say. An offset of 2^40 bytes or more, which no file reaches, reads as `farAway`.
struct TrackSample {
    std::int64_t offset = 0;
    std::int64_t size = 0;
    // Equals 2^40. `cr3Previews` rejects an offset at or beyond it, while in `cr3DataCut` it
    // counts as past the end of any file under 2^40 bytes.
    static constexpr std::int64_t farAway = std::int64_t{1} << 40;
};

// Follows trak, then mdia, then minf, then stbl, taking the first box of each type. If any of them
// is missing or does not lie whole in the head, both fields stay 0.
TrackSample firstSample(const HeadBytes& head, std::string_view headBytes, const Box& trak) {
    TrackSample sample;
    std::optional<Box> stbl;
    if (auto mdia = first(children(headBytes, trak), "mdia"))
        if (auto minf = first(children(headBytes, *mdia), "minf")) stbl = first(children(headBytes, *minf), "stbl");
    if (!stbl) return sample;
    const std::vector<Box> table = children(headBytes, *stbl);
    if (const auto stsz = first(table, "stsz")) {
        // The stsz payload holds version and flags, then the common sample size at +4, the count
        // at +8, and per-sample sizes from +12. A common size of 0 means the sizes are listed, so
        // the first listed size is read instead. A read outside the head gives 0.
        sample.size = head.u32(stsz->payload + 4).value_or(0);
        if (sample.size == 0) sample.size = head.u32(stsz->payload + 12).value_or(0);
    }
    // co64 is used in preference to stco when both are present. Its first 64-bit offset is read as
    // two big-endian words at +8 and +12.
    if (const auto co64 = first(table, "co64")) {
        const auto high = head.u32(co64->payload + 8);
        const auto low = head.u32(co64->payload + 12);
        // A high word of 256 or more makes the offset at least 2^40 and yields `farAway`. An
        // unreadable word leaves the offset at 0.
        if (high && low) sample.offset = *high < 256 ? (static_cast<std::int64_t>(*high) << 32) | *low : TrackSample::farAway;
    } else if (const auto stco = first(table, "stco")) {
        // stco holds 32-bit chunk offsets; the first is at +8.
        sample.offset = head.u32(stco->payload + 8).value_or(0);
    }
    return sample;
}

}  // namespace

// Gathers up to three JPEG candidates in this order: the THMB thumbnail of the first metadata uuid
// box in "moov", the first sample of the first track, and the PRVW JPEG of the first preview uuid
// box at the top level.
Outcome<EmbeddedPreviews> cr3Previews(std::string_view headBytes, std::int64_t fileSize) {
    const HeadBytes head(headBytes, true);
    int orientation = 1;
    std::vector<EmbeddedJPEG> candidates;
    bool truncated = false;
    // A candidate is kept only when it ends within the file. One that runs past the end is dropped
    // but remembered, so an empty result can tell a cut file apart from a file with no preview.
    auto offer = [&](std::int64_t offset, std::int64_t length) {
        if (offset + length <= fileSize) candidates.push_back({offset, length});
        else truncated = true;
    };
    auto isUUID = [&](const Box& box, std::string_view identifier) {
        return box.type == "uuid" && head.matches(box.payload, identifier);
    };

    // Top-level boxes are bounded by the file size and may extend past the head; only their
    // headers need to lie in it.
    const std::vector<Box> top = boxes(headBytes, 0, fileSize);
    if (const auto moov = first(top, "moov")) {
        const std::vector<Box> inMoov = children(headBytes, *moov);
        for (const auto& box : inMoov) {
            if (!isUUID(box, cr3MetadataIdentifier)) continue;
            const std::vector<Box> metadata = children(headBytes, box, 16);
            // Orientation comes from the TIFF structure in CMT1, or is 1 when that gives none.
            if (const auto cmt1 = first(metadata, "CMT1")) orientation = tiffOrientation(headBytes, cmt1->payload).value_or(1);
            // The small thumbnail (160 × 120): version and flags, width and height, the JPEG's
            // length at +8, the JPEG at +16. What is left to show when the larger JPEGs are cut off.
            if (const auto thmb = first(metadata, "THMB")) {
                const auto length = head.u32(thmb->payload + 8);
                if (length && *length > 0) offer(thmb->payload + 16, *length);
            }
            // Only the first metadata box is examined, whether or not it held CMT1 or THMB.
            break;
        }
        // The first track carries the full-size JPEG; its sample table gives its size and place.
        if (auto trak = first(inMoov, "trak")) {
            const TrackSample sample = firstSample(head, headBytes, *trak);
            // A size or offset of 0 means the sample table did not give it, and `farAway` marks an
            // offset no file reaches; in either case nothing is offered.
            if (sample.size > 0 && sample.offset > 0 && sample.offset < TrackSample::farAway) offer(sample.offset, sample.size);
        }
    }
    for (const auto& box : top) {
        if (!isUUID(box, cr3PreviewIdentifier)) continue;
        // The preview box's children start 24 bytes into its payload. PRVW holds its JPEG length
        // at +12 and the JPEG itself at +16.
        if (const auto prvw = first(children(headBytes, box, 24), "PRVW")) {
            const auto length = head.u32(prvw->payload + 12);
            if (length && *length > 0) offer(prvw->payload + 16, *length);
        }
        // Only the first matching preview box is searched, whether or not it holds a PRVW.
        break;
    }
    // The result is `truncated` only when candidates were offered and every one ran past the file;
    // if even one fitted, previews are returned.
    if (candidates.empty()) return truncated ? PreviewError::truncated : PreviewError::noPreview;
    return EmbeddedPreviews::from(std::move(candidates), orientation);
}

// The RAF header holds the JPEG's offset at byte 84 and its length at 88, both as big-endian
// 32-bit words. A missing or zero field means no preview, and a JPEG ending past the file means
// truncated. The orientation is read from the JPEG itself, or is 1 when that gives none.
Outcome<EmbeddedPreviews> rafPreview(std::string_view headBytes, std::int64_t fileSize) {
    const HeadBytes head(headBytes, true);
    const auto offset = head.u32(84);
    const auto length = head.u32(88);
    if (!offset || !length || *offset == 0 || *length == 0) return PreviewError::noPreview;
    if (static_cast<std::int64_t>(*offset) + *length > fileSize) return PreviewError::truncated;
    return EmbeddedPreviews{{{*offset, *length}}, jpegOrientation(headBytes, *offset).value_or(1)};
}

// Each entry is 12 bytes long and follows the 2-byte count: the tag is at +0 and the value field
// at +8, read as one 32-bit word whatever the entry's type. Example: a directory at 100 with count
// 3 has entries at 102, 114 and 126. If only the first two fit in the head, two entries are
// returned.
std::vector<IFDEntry> ifdEntries(std::string_view headBytes, std::int64_t position, bool bigEndian) {
    const HeadBytes head(headBytes, bigEndian);
    std::vector<IFDEntry> entries;
    const auto count = head.u16(position);
    if (!count || *count < 1 || *count > 999) return entries;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::int64_t entry = position + 2 + 12 * static_cast<std::int64_t>(i);
        // The whole entry was checked against the head, so both reads below succeed.
        if (!head.fits(entry, 12)) break;
        entries.push_back({*head.u16(entry), *head.u32(entry + 8)});
    }
    return entries;
}

// The signature places the first directory 12 or 16 bytes past the maker note's start. The byte
// four before that directory sets the byte order: 'M' means big-endian, and any other byte,
// including one outside the head, means little-endian.
std::optional<EmbeddedJPEG> olympusPreview(std::string_view headBytes, std::int64_t m) {
    // Only byte comparisons go through this reader, so its byte order plays no part.
    const HeadBytes head(headBytes, false);
    std::int64_t directory = 0;
    if (head.matches(m, std::string_view("OLYMPUS\0", 8))) directory = m + 12;
    else if (head.matches(m, std::string_view("OM SYSTEM\0", 10))) directory = m + 16;
    else return std::nullopt;
    const bool bigEndian = head.u8(directory - 4) == std::uint8_t{'M'};

    auto firstValue = [](const std::vector<IFDEntry>& entries, std::uint32_t tag) -> std::optional<std::uint32_t> {
        for (const auto& entry : entries)
            if (entry.tag == tag) return entry.value;
        return std::nullopt;
    };
    // Tag 0x2020's value is an offset, counted from the maker note's start, to a second directory.
    // In that directory, tags 0x0101 and 0x0102 give the JPEG's start (also counted from the maker
    // note) and its length.
    const auto settings = firstValue(ifdEntries(headBytes, directory, bigEndian), 0x2020);
    if (!settings) return std::nullopt;
    const auto entries = ifdEntries(headBytes, m + *settings, bigEndian);
    const auto start = firstValue(entries, 0x0101);
    const auto length = firstValue(entries, 0x0102);
    // A missing or zero start or length gives no preview.
    if (!start || !length || *start == 0 || *length == 0) return std::nullopt;
    return EmbeddedJPEG{m + *start, *length};
}

namespace {

// Bounds how many directories one `tiffDataCut` call inspects; after that many, it reports no cut.
constexpr std::size_t maxCutDirectories = 32;
constexpr std::uint32_t maxDataBlocks = 65536;  // strips or tiles of one directory that are checked

// The values of a SHORT or LONG array entry at `entry`, inline or at the offset its field gives;
// none when they do not lie whole in the head.
std::optional<std::vector<std::uint32_t>> entryValues(const HeadBytes& head, std::int64_t entry) {
    // The caller has checked that all 12 bytes of the entry lie in the head, so these reads
    // succeed.
    const std::uint32_t type = *head.u16(entry + 2);
    const std::uint32_t count = *head.u32(entry + 4);
    // Anything other than a SHORT or LONG array of 1 to `maxDataBlocks` values gives none.
    if ((type != 3 && type != 4) || count == 0 || count > maxDataBlocks) return std::nullopt;
    const std::int64_t size = type == 3 ? 2 : 4;
    std::int64_t at = entry + 8;
    // Arrays of four bytes or fewer sit in the value field itself; larger arrays sit at the offset
    // that field holds. Example: two SHORTs (4 bytes) are read inline at entry + 8, while two
    // LONGs (8 bytes) are read at the pointer.
    if (size * count > 4) {
        const auto pointer = head.u32(entry + 8);
        if (!pointer) return std::nullopt;
        at = *pointer;
    }
    // The whole array must lie in the head. Otherwise nothing is returned, and that block list
    // goes unjudged.
    if (!head.fits(at, size * count)) return std::nullopt;
    std::vector<std::uint32_t> values;
    values.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) values.push_back(size == 2 ? *head.u16(at + 2 * i) : *head.u32(at + 4 * i));
    return values;
}

// Some block of `offsets` with its `lengths` ends past the file.
bool blocksRunPast(const std::optional<std::vector<std::uint32_t>>& offsets, const std::optional<std::vector<std::uint32_t>>& lengths,
                   std::int64_t fileSize) {
    // A list that is missing or unreadable cannot show a cut.
    if (!offsets || !lengths) return false;
    // Offsets and lengths are paired by index up to the shorter list's length, and a block of
    // length 0 never counts.
    for (std::size_t i = 0; i < std::min(offsets->size(), lengths->size()); ++i)
        if ((*lengths)[i] > 0 && static_cast<std::int64_t>((*offsets)[i]) + (*lengths)[i] > fileSize) return true;
    return false;
}

// Walks the directories breadth-first from IFD0, queuing each directory's SubIFDs and its next
// pointer. It reports a cut as soon as a directory starts past the file, or one of its strips,
// tiles or JPEG blocks ends past it.
bool tiffDataCut(std::string_view headBytes, std::int64_t fileSize) {
    // Requires the eight-byte header and a known byte-order mark. An "MM" first byte selects
    // big-endian.
    if (headBytes.size() < 8 || (headBytes.substr(0, 2) != "II" && headBytes.substr(0, 2) != "MM")) return false;
    const HeadBytes head(headBytes, headBytes[0] == 'M');
    // The 16-bit magic must be one of those `EmbeddedPreviews` accepts.
    if (!EmbeddedPreviews::tiffMagics().contains(*head.u16(2))) return false;
    // The image directories: IFD0, the chain after it and the SubIFDs (where RAW files keep their
    // sensor data); the Exif directory holds no image.
    // A directory that lies past the end was cut off with the data it describes.
    std::vector<std::int64_t> queue = {*head.u32(4)};
    std::vector<std::int64_t> visited;
    for (std::size_t cursor = 0; cursor < queue.size() && visited.size() < maxCutDirectories; ++cursor) {
        const std::int64_t o = queue[cursor];
        // An offset of 0 ends a chain. An offset already visited is skipped, so a loop of
        // directories is walked only once.
        if (o <= 0 || std::find(visited.begin(), visited.end(), o) != visited.end()) continue;
        // Even the directory's entry count would lie past the file, so the file was cut before
        // this directory.
        if (o + 2 > fileSize) return true;
        const auto count = head.u16(o);
        // The count lies beyond the head but within the file, so nothing here can be read or
        // judged.
        if (!count) continue;
        visited.push_back(o);
        std::optional<std::vector<std::uint32_t>> stripOffsets, stripLengths, tileOffsets, tileLengths, jpegOffset, jpegLength;
        for (std::uint32_t i = 0; i < *count; ++i) {
            const std::int64_t e = o + 2 + 12 * static_cast<std::int64_t>(i);
            // An entry running past the head ends this directory's scan; the entries read before
            // it still count.
            if (!head.fits(e, 12)) break;
            // By the variables filled, tags 273/279, 324/325 and 513/514 are the offset and length
            // lists of strips, tiles and a JPEG, and 330 lists SubIFD offsets.
            switch (*head.u16(e)) {
            case 273: stripOffsets = entryValues(head, e); break;
            case 279: stripLengths = entryValues(head, e); break;
            case 324: tileOffsets = entryValues(head, e); break;
            case 325: tileLengths = entryValues(head, e); break;
            case 513: jpegOffset = entryValues(head, e); break;
            case 514: jpegLength = entryValues(head, e); break;
            case 330:
                if (const auto subs = entryValues(head, e))
                    for (std::size_t k = 0; k < std::min<std::size_t>(subs->size(), 32); ++k) queue.push_back((*subs)[k]);
                break;
            default: break;
            }
        }
        if (blocksRunPast(stripOffsets, stripLengths, fileSize) || blocksRunPast(tileOffsets, tileLengths, fileSize) ||
            blocksRunPast(jpegOffset, jpegLength, fileSize))
            return true;
        // The next-directory pointer follows the last entry. An offset of 0 is queued and then
        // skipped; a pointer whose read falls outside the head is not queued.
        if (const auto next = head.u32(o + 2 + 12 * static_cast<std::int64_t>(*count))) queue.push_back(*next);
    }
    return false;
}

// A top-level box that ends past the file (a cut "mdat"), or a track whose first sample does.
bool cr3DataCut(std::string_view headBytes, std::int64_t fileSize) {
    const HeadBytes head(headBytes, true);
    // Box headers are read only where they lie within both the head and the file.
    const std::int64_t reach = std::min<std::int64_t>(static_cast<std::int64_t>(headBytes.size()), fileSize);
    std::int64_t start = 0;
    for (std::size_t n = 0; n < maxBoxes && start + 8 <= reach; ++n) {
        std::int64_t size = *head.u32(start);
        if (size == 1) {
            const auto high = head.u32(start + 8);
            const auto low = head.u32(start + 12);
            // If the 64-bit size lies outside the head, the walk stops without a verdict.
            if (!high || !low) break;
            size = (static_cast<std::int64_t>(*high) << 32) | *low;
        }
        if (size == 0) break;  // runs to the end of the file, whatever its size
        if (size < 8) break;
        // Example: in a 1000-byte file, a box starting at 600 with size 900 would end at 1500, so
        // the file is cut.
        if (start + size > fileSize) return true;
        start += size;
    }
    const std::vector<Box> top = boxes(headBytes, 0, fileSize);
    const auto moov = first(top, "moov");
    if (!moov) return false;
    for (const Box& trak : children(headBytes, *moov)) {
        if (trak.type != "trak") continue;
        const TrackSample sample = firstSample(head, headBytes, trak);
        // A `farAway` offset counts as past any file under 2^40 bytes. An offset or size of 0
        // means unknown and is skipped.
        if (sample.size > 0 && sample.offset > 0 && sample.offset + sample.size > fileSize) return true;
    }
    return false;
}

// The header's JPEG, CFA header and CFA blocks (offset and length each).
bool rafDataCut(std::string_view headBytes, std::int64_t fileSize) {
    const HeadBytes head(headBytes, true);
    // Visits three offset-and-length pairs, big-endian, at 84/88, 92/96 and 100/104. An unreadable
    // word or a zero length is not judged.
    for (std::int64_t at = 84; at <= 100; at += 8) {
        const auto offset = head.u32(at);
        const auto length = head.u32(at + 4);
        if (offset && length && *length > 0 && static_cast<std::int64_t>(*offset) + *length > fileSize) return true;
    }
    return false;
}

}  // namespace

// Picks the container by its signature: the RAF magic at byte 0, then a first box "ftyp" with
// brand "crx ". Anything else goes to the TIFF check, which answers false for data that is not
// TIFF.
bool imageDataCut(std::string_view head, std::int64_t fileSize) {
    if (head.substr(0, 15) == "FUJIFILMCCD-RAW") return rafDataCut(head, fileSize);
    if (head.size() >= 12 && head.substr(4, 4) == "ftyp" && head.substr(8, 4) == "crx ") return cr3DataCut(head, fileSize);
    return tiffDataCut(head, fileSize);
}

// Both orientation readers delegate to the platform's Exif reader with the same head and position.
std::optional<int> tiffOrientation(std::string_view head, std::int64_t position) {
    return platform::Exif::tiffOrientation(head, position);
}

std::optional<int> jpegOrientation(std::string_view head, std::int64_t position) {
    return platform::Exif::jpegOrientation(head, position);
}

}  // namespace corvane::RawContainers
