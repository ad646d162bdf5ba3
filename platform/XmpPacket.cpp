// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/XmpPacket.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace corvane::platform::XmpPacket {
namespace {

constexpr std::string_view jpegSignature{"http://ns.adobe.com/xap/1.0/\0", 29};
constexpr unsigned char bmffXmpUuid[16] = {0xbe, 0x7a, 0xcf, 0xcb, 0x97, 0xa9, 0x42, 0xe8,
                                           0x9c, 0x71, 0x99, 0x94, 0x91, 0xe3, 0xaf, 0xac};
constexpr int maxSteps = 1000;

bool readAt(int fd, std::uint64_t offset, void* buffer, std::size_t size) {
    auto* out = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t got = ::pread(fd, out, size, static_cast<off_t>(offset));
        if (got <= 0) return false;
        out += got;
        offset += static_cast<std::uint64_t>(got);
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

std::uint64_t be(const unsigned char* p, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

// The big-endian number of `size` bytes at `at` in bytes already read, which the caller has checked.
std::uint64_t be(std::string_view bytes, std::size_t at, std::size_t size) {
    return be(reinterpret_cast<const unsigned char*>(bytes.data()) + at, static_cast<int>(size));
}

std::uint64_t le(const unsigned char* p, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

// Adds a packet's place: the first packet found is the one read.
void add(Location& location, std::uint64_t hidden, std::uint64_t packetOffset, std::uint64_t packetLength) {
    if (location.hiddenBytes.empty()) {
        location.packetOffset = packetOffset;
        location.packetLength = packetLength;
    }
    location.hiddenBytes.push_back(hidden);
}

std::optional<Location> found(Location location, std::uint64_t fileSize) {
    if (location.hiddenBytes.empty()) return std::nullopt;
    std::sort(location.hiddenBytes.begin(), location.hiddenBytes.end());
    if (location.packetOffset > fileSize || location.packetLength > fileSize - location.packetOffset)
        location.packetOffset = location.packetLength = 0;  // an item's extent outside the file
    return location;
}

void inJpeg(int fd, std::uint64_t fileSize, Location& location) {
    std::uint64_t at = 2;
    for (int step = 0; step < maxSteps && at + 4 <= fileSize; ++step) {
        unsigned char head[4];
        if (!readAt(fd, at, head, 4) || head[0] != 0xFF) return;
        const unsigned char marker = head[1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return;  // the image data: no packet after it
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const std::uint64_t length = be(head + 2, 2);
        if (length < 2 || at + 2 + length > fileSize) return;
        if (marker == 0xE1 && length >= 2 + jpegSignature.size()) {
            char signature[29];
            if (!readAt(fd, at + 4, signature, sizeof signature)) return;
            // exiv2 decodes every such segment, so each is hidden.
            if (std::memcmp(signature, jpegSignature.data(), jpegSignature.size()) == 0)
                add(location, at + 4, at + 4 + jpegSignature.size(), length - 2 - jpegSignature.size());
        }
        at += 2 + length;
    }
}

// The size of one value of a TIFF field type; exiv2 takes an unknown type for bytes.
std::uint64_t tiffTypeSize(std::uint64_t type) {
    switch (type) {
        case 3: case 8: return 2;                   // SHORT, SSHORT
        case 4: case 9: case 11: case 13: return 4;  // LONG, SLONG, FLOAT, IFD
        case 5: case 10: case 12: return 8;          // RATIONAL, SRATIONAL, DOUBLE
        default: return 1;
    }
}

// Tag 700 in the first directory of the TIFF structure at `base`, whose offsets count from `base`:
// the only place exiv2 decodes a TIFF's packet from. Its bounds are exiv2's: a directory of more
// than 256 entries is not read, and a value outside the structure reads as empty.
void inTiff(int fd, std::uint64_t base, std::uint64_t end, Location& location) {
    unsigned char header[8];
    if (end < base + 8 || !readAt(fd, base, header, 8)) return;
    const bool little = header[0] == 'I' && header[1] == 'I';
    if (!little && !(header[0] == 'M' && header[1] == 'M')) return;
    const auto number = [little](const unsigned char* p, int bytes) { return little ? le(p, bytes) : be(p, bytes); };
    // TIFF's 42, and the two an Olympus ORF has instead ("IIRO", "IIRS", "MMOR").
    const std::uint64_t magic = number(header + 2, 2);
    if (magic != 42 && magic != 0x4F52 && magic != 0x5352) return;
    const std::uint64_t directory = base + number(header + 4, 4);
    unsigned char countBytes[2];
    if (directory + 2 > end || !readAt(fd, directory, countBytes, 2)) return;
    const std::uint64_t count = number(countBytes, 2);
    if (count > 256) return;
    // The entries that lie inside the structure, read at once.
    unsigned char entries[256 * 12];
    const std::uint64_t whole = std::min<std::uint64_t>(count, (end - directory - 2) / 12);
    if (!readAt(fd, directory + 2, entries, whole * 12)) return;
    for (std::uint64_t i = 0; i < whole; ++i) {
        const std::uint64_t entryAt = directory + 2 + 12 * i;
        const unsigned char* entry = entries + 12 * i;
        if (number(entry, 2) != 700) continue;
        const std::uint64_t size = number(entry + 4, 4) * tiffTypeSize(number(entry + 2, 2));
        const std::uint64_t valueAt = size <= 4 ? entryAt + 8 : base + number(entry + 8, 4);
        const bool inside = valueAt < end && size <= end - valueAt;
        add(location, entryAt + (little ? 0 : 1), valueAt, inside ? size : 0);
        return;
    }
}

// A Fujifilm RAF: exiv2 decodes the TIFF block of its embedded JPEG's Exif segment and the TIFF
// block the header points to.
void inRaf(int fd, std::uint64_t fileSize, Location& location) {
    unsigned char header[108];
    if (fileSize < sizeof header || !readAt(fd, 0, header, sizeof header)) return;
    const std::uint64_t jpeg = be(header + 84, 4), jpegLength = be(header + 88, 4);
    if (jpegLength >= 12 && jpeg + jpegLength <= fileSize) inTiff(fd, jpeg + 12, jpeg + jpegLength, location);
    const std::uint64_t tiff = be(header + 100, 4), tiffLength = be(header + 104, 4);
    if (tiff + tiffLength <= fileSize) inTiff(fd, tiff, tiff + tiffLength, location);
}

struct Box {
    std::uint64_t at = 0, payload = 0, end = 0;
    char type[4] = {};
    bool is(const char* name) const { return std::memcmp(type, name, 4) == 0; }
};

// The box at `at`, when it lies inside `end`; `read(at, buffer, size)` gives the bytes.
template <typename Read>
std::optional<Box> boxAt(const Read& read, std::uint64_t at, std::uint64_t end) {
    unsigned char head[16];
    if (at + 8 > end || !read(at, head, 8)) return std::nullopt;
    Box box;
    box.at = at;
    std::memcpy(box.type, head + 4, 4);
    std::uint64_t size = be(head, 4);
    box.payload = at + 8;
    if (size == 1) {
        if (at + 16 > end || !read(at + 8, head + 8, 8)) return std::nullopt;
        size = be(head + 8, 8);
        box.payload = at + 16;
    } else if (size == 0) {
        size = end - at;
    }
    if (size < box.payload - at || size > end - at) return std::nullopt;
    box.end = at + size;
    return box;
}

// The file extent of item `id` in an "iloc" box: one extent, or several that follow each other, of
// an item stored in the file itself.
std::optional<std::pair<std::uint64_t, std::uint64_t>> itemExtent(std::string_view iloc, std::uint64_t id) {
    std::size_t at = 0;
    const auto take = [&](std::size_t bytes) -> std::optional<std::uint64_t> {
        if (bytes > iloc.size() - at) return std::nullopt;
        const std::uint64_t value = be(iloc, at, bytes);
        at += bytes;
        return value;
    };
    const auto version = take(1);
    if (!version || *version > 2 || !take(3)) return std::nullopt;
    const auto sizes = take(1), moreSizes = take(1);
    if (!sizes || !moreSizes) return std::nullopt;
    const std::size_t offsetSize = *sizes >> 4, lengthSize = *sizes & 0xF, baseSize = *moreSizes >> 4;
    const std::size_t indexSize = *version >= 1 ? (*moreSizes & 0xF) : 0;
    const auto validSize = [](std::size_t size) { return size == 0 || size == 4 || size == 8; };
    if (!validSize(offsetSize) || !validSize(lengthSize) || !validSize(baseSize) || !validSize(indexSize)) return std::nullopt;
    if (lengthSize == 0) return std::nullopt;  // extents "to the end of the file": none is a packet's
    const auto items = take(*version < 2 ? 2 : 4);
    if (!items) return std::nullopt;
    for (std::uint64_t item = 0; item < *items; ++item) {
        const auto itemId = take(*version < 2 ? 2 : 4);
        const auto method = *version >= 1 ? take(2) : std::optional<std::uint64_t>(0);
        const auto reference = take(2), baseOffset = take(baseSize), extents = take(2);
        if (!itemId || !method || !reference || !baseOffset || !extents) return std::nullopt;
        std::optional<std::pair<std::uint64_t, std::uint64_t>> extent;
        bool inFile = (*method & 0xF) == 0 && *reference == 0 && *extents > 0;
        for (std::uint64_t e = 0; e < *extents; ++e) {
            const auto index = take(indexSize), offset = take(offsetSize), length = take(lengthSize);
            if (!index || !offset || !length) return std::nullopt;
            if (*length == 0) inFile = false;  // to the end of the file
            const std::uint64_t from = *baseOffset + *offset;
            if (!extent)
                extent = std::make_pair(from, *length);
            else if (extent->first + extent->second == from)
                extent->second += *length;
            else
                inFile = false;
        }
        if (*itemId == id) return inFile ? extent : std::nullopt;
    }
    return std::nullopt;
}

// The packet of a HEIF holding `xmpItems` (its XMP items, in file order): the one that describes the
// primary item (a "cdsc" reference to it), else the last one that describes the whole file (no "cdsc"
// reference at all). An item that describes only another image (a gain map, a thumbnail, a depth
// map) is never the photo's.
std::optional<std::uint64_t> photoXmpItem(const std::vector<std::uint64_t>& xmpItems, std::optional<std::uint64_t> primary,
                                          std::vector<std::pair<std::uint64_t, std::uint64_t>> describes) {
    std::sort(describes.begin(), describes.end());  // by item, then by the item it describes
    std::optional<std::uint64_t> ofPrimary, ofFile;
    for (const std::uint64_t item : xmpItems) {
        const auto [first, last] = std::equal_range(describes.begin(), describes.end(), std::make_pair(item, std::uint64_t{0}),
                                                    [](const auto& a, const auto& b) { return a.first < b.first; });
        if (first == last) ofFile = item;
        if (primary && std::binary_search(first, last, std::make_pair(item, *primary))) ofPrimary = item;
    }
    return ofPrimary ? ofPrimary : ofFile;
}

// How many bytes number an item in a full box of the "meta" box ("pitm", "iref", "iinf"'s count):
// two in version 0, four after.
std::size_t itemNumberBytes(std::string_view fullBox) { return fullBox[0] == 0 ? 2 : 4; }

// Adds the "cdsc" references of an "iref" box to `describes`, as (item, item it describes) pairs.
template <typename Read>
void addContentDescriptions(const Read& read, const Box& iref, std::string_view payload,
                            std::vector<std::pair<std::uint64_t, std::uint64_t>>& describes) {
    if (payload.empty()) return;
    const std::size_t idBytes = itemNumberBytes(payload);
    for (auto reference = boxAt(read, iref.payload + 4, iref.end); reference; reference = boxAt(read, reference->end, iref.end)) {
        const std::size_t at = reference->payload - iref.payload, size = reference->end - reference->payload;
        if (!reference->is("cdsc") || size < idBytes + 2) continue;
        const std::uint64_t from = be(payload, at, idBytes), count = be(payload, at + idBytes, 2);
        for (std::uint64_t i = 0; i < count && idBytes + 2 + (i + 1) * idBytes <= size; ++i)
            describes.emplace_back(from, be(payload, at + idBytes + 2 + i * idBytes, idBytes));
    }
}

// A HEIF's "meta" box, read whole (exiv2 reads it whole too). exiv2 takes every item information
// entry whose text after the item number and protection index holds "mime" for the packet, so each
// such "mime" is hidden; the packet read is that of the photo's XMP item (`photoXmpItem`), an item
// of type "mime" whose content type is XMP's.
void inMeta(int fd, const Box& meta, Location& location) {
    if (meta.end - meta.payload > (16u << 20)) return;
    std::string bytes(meta.end - meta.payload, '\0');
    if (!readAt(fd, meta.payload, bytes.data(), bytes.size())) return;
    // Offsets stay the file's; `view(box)` is a box's payload.
    const auto read = [&](std::uint64_t at, void* out, std::size_t size) {
        if (at < meta.payload || at - meta.payload > bytes.size() || size > bytes.size() - (at - meta.payload)) return false;
        std::memcpy(out, bytes.data() + (at - meta.payload), size);
        return true;
    };
    const auto view = [&](const Box& box) {
        return std::string_view(bytes).substr(box.payload - meta.payload, box.end - box.payload);
    };
    std::vector<std::uint64_t> xmpItems;
    std::optional<std::uint64_t> primary;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> describes;
    std::string_view iloc;
    std::vector<std::uint64_t> mimes;
    // Each box read moves on by at least its 8-byte header, so the walks end.
    for (auto box = boxAt(read, meta.payload + 4, meta.end); box; box = boxAt(read, box->end, meta.end)) {
        const std::string_view payload = view(*box);
        if (box->is("iloc")) iloc = payload;
        if (box->is("pitm") && !payload.empty() && payload.size() >= 4 + itemNumberBytes(payload))
            primary = be(payload, 4, itemNumberBytes(payload));
        if (box->is("iref")) addContentDescriptions(read, *box, payload, describes);
        if (!box->is("iinf") || payload.size() < 4) continue;
        for (auto infe = boxAt(read, box->payload + 4 + itemNumberBytes(payload), box->end); infe;
             infe = boxAt(read, infe->end, box->end)) {
            const std::string_view entry = view(*infe);
            if (!infe->is("infe") || entry.size() < 8) continue;
            const std::string_view text = entry.substr(8, entry.find('\0', 8) - 8);
            for (std::size_t m = text.find("mime"); m != std::string_view::npos; m = text.find("mime", m + 4))
                mimes.push_back(infe->payload + 8 + m);
            // Version 2 numbers items in two bytes, version 3 in four; the type follows the protection index.
            const auto entryVersion = static_cast<unsigned char>(entry[0]);
            if (entryVersion != 2 && entryVersion != 3) continue;
            const std::size_t idBytes = entryVersion == 2 ? 2 : 4, typeAt = 4 + idBytes + 2;
            if (entry.size() < typeAt + 4 || entry.substr(typeAt, 4) != "mime") continue;
            const std::size_t nameEnd = entry.find('\0', typeAt + 4);
            if (nameEnd == std::string_view::npos) continue;
            const std::size_t typeEnd = entry.find('\0', nameEnd + 1);
            if (typeEnd == std::string_view::npos || entry.substr(nameEnd + 1, typeEnd - nameEnd - 1) != "application/rdf+xml") continue;
            xmpItems.push_back(be(entry, 4, idBytes));
        }
    }
    if (mimes.empty()) return;
    std::optional<std::pair<std::uint64_t, std::uint64_t>> extent;
    if (const auto item = photoXmpItem(xmpItems, primary, std::move(describes))) extent = itemExtent(iloc, *item);
    for (const std::uint64_t mime : mimes) add(location, mime, extent ? extent->first : 0, extent ? extent->second : 0);
}

// The boxes between `at` and `end`; exiv2 looks into a movie box ("moov") as into the file itself.
void inBmff(int fd, std::uint64_t at, std::uint64_t end, Location& location, int depth = 0) {
    const auto read = [fd](std::uint64_t from, void* out, std::size_t size) { return readAt(fd, from, out, size); };
    for (int step = 0; step < maxSteps; ++step) {
        const auto box = boxAt(read, at, end);
        if (!box) return;
        at = box->end;
        if (box->is("meta")) {
            inMeta(fd, *box, location);
        } else if (box->is("moov") && depth == 0) {
            inBmff(fd, box->payload, box->end, location, depth + 1);
        } else if (box->is("uuid") && box->end - box->payload >= 16) {
            unsigned char uuid[16];
            if (readAt(fd, box->payload, uuid, 16) && std::memcmp(uuid, bmffXmpUuid, 16) == 0)
                add(location, box->payload, box->payload + 16, box->end - box->payload - 16);
        }
    }
}

}  // namespace

std::optional<Location> locate(int fd, std::uint64_t fileSize) {
    unsigned char magic[16];
    if (fileSize < sizeof magic || !readAt(fd, 0, magic, sizeof magic)) return std::nullopt;
    Location location;
    if (magic[0] == 0xFF && magic[1] == 0xD8)
        inJpeg(fd, fileSize, location);
    else if (std::memcmp(magic + 4, "ftyp", 4) == 0)
        inBmff(fd, 0, fileSize, location);
    else if (std::memcmp(magic, "FUJIFILMCCD-RAW ", 16) == 0)
        inRaf(fd, fileSize, location);
    else
        inTiff(fd, 0, fileSize, location);
    return found(std::move(location), fileSize);
}

}  // namespace corvane::platform::XmpPacket
