// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/EmbeddedPreviews.h"

#include "MediaPreview/HeadBytes.h"
#include "MediaPreview/RawContainers.h"

#include <algorithm>
#include <unordered_set>

namespace corvane {
namespace {

// A file over this size whose largest JPEG has at most `tinyPreviewBytes` is taken to hold only
// thumbnails; see `parse`.
constexpr std::int64_t noPreviewFileSize = 2 * 1024 * 1024;  // larger files need a real preview
constexpr std::int64_t tinyPreviewBytes = 32767;             // at most this is a thumbnail, not a preview
// These caps bound the walk whatever offsets the file holds: directories walked, offsets queued,
// and offsets read from one SubIFD array.
constexpr std::size_t maxDirectories = 32;
constexpr std::size_t maxQueue = 128;
constexpr std::uint32_t maxSubIFDs = 32;

bool isCR3(std::string_view head) {
    return head.size() >= 12 && head.substr(4, 4) == "ftyp" && head.substr(8, 4) == "crx ";
}

bool isRAF(std::string_view head) { return head.substr(0, 15) == "FUJIFILMCCD-RAW"; }

// The values one directory gives; a later tag of the same kind wins.
struct Directory {
    std::optional<std::uint32_t> newSubfileType;
    std::optional<std::uint32_t> compression;
    std::optional<std::uint32_t> stripOffset;
    std::optional<std::uint32_t> stripLength;
    std::optional<std::uint32_t> jpegOffset;
    std::optional<std::uint32_t> jpegLength;
};

// One `scanTIFF`: `queue` only grows and is read through a cursor, `visited` holds the directories
// walked, `candidates` the streams inside the file, duplicates included.
struct Walk {
    struct Pending {
        std::int64_t offset;
        // Only the first directory (IFD0) is main; every offset queued later is not.
        bool main;
    };
    std::vector<Pending> queue;
    std::unordered_set<std::int64_t> visited;
    std::vector<EmbeddedJPEG> candidates;
    bool truncated = false;
    std::int64_t fileSize = 0;

    void enqueue(std::int64_t offset) {
        // An offset is dropped once 128 are queued; `visited` knows only directories already
        // walked, so the same offset may be queued twice and the loop checks again.
        if (queue.size() <= maxQueue - 1 && !visited.contains(offset)) queue.push_back({offset, false});
    }
    void offer(std::int64_t offset, std::int64_t length) {
        // A stream past the end of the file is not offered but marks the walk truncated, as offset
        // 100,000 with length 2,000,000 in a 1,500,000-byte file.
        if (offset + length <= fileSize) candidates.push_back({offset, length});
        else truncated = true;
    }
};

}  // namespace

EmbeddedPreviews EmbeddedPreviews::from(std::vector<EmbeddedJPEG> jpegs, int orientation) {
    // Length then offset puts equal entries side by side, as `std::unique` needs, and leaves the
    // longest last for `largest`.
    std::sort(jpegs.begin(), jpegs.end(), [](const EmbeddedJPEG& a, const EmbeddedJPEG& b) {
        return a.length != b.length ? a.length < b.length : a.offset < b.offset;
    });
    jpegs.erase(std::unique(jpegs.begin(), jpegs.end()), jpegs.end());
    return EmbeddedPreviews{std::move(jpegs), orientation};
}

std::optional<EmbeddedJPEG> EmbeddedPreviews::largest() const {
    if (jpegs.empty()) return std::nullopt;
    return jpegs.back();
}

// `jpegs` ascends by length, so this is the shortest stream long enough: of 20,000, 400,000 and
// 1,800,000 bytes, asking for 300,000 gives 400,000.
std::optional<EmbeddedJPEG> EmbeddedPreviews::firstOfAtLeast(std::int64_t bytes) const {
    for (const auto& jpeg : jpegs)
        if (jpeg.length >= bytes) return jpeg;
    return std::nullopt;
}

const std::set<std::uint32_t>& EmbeddedPreviews::tiffMagics() {
    static const std::set<std::uint32_t> magics = {42, 0x4F52, 0x5352, 0x0055};
    return magics;
}

const std::set<std::uint32_t>& EmbeddedPreviews::jpegCompressions() {
    static const std::set<std::uint32_t> compressions = {6, 7};
    return compressions;
}

EmbeddedPreviews::TIFFScan EmbeddedPreviews::scanTIFF(std::string_view headBytes, std::int64_t fileSize) {
    if (headBytes.size() < 8 || (headBytes.substr(0, 2) != "II" && headBytes.substr(0, 2) != "MM"))
        return {PreviewError::notTIFF, 0};
    // `MM` reads big-endian, `II` little-endian; the size check above makes the magic and the
    // first directory offset readable.
    const HeadBytes head(headBytes, headBytes[0] == 'M');
    if (!tiffMagics().contains(*head.u16(2))) return {PreviewError::notTIFF, 0};

    Walk walk;
    walk.fileSize = fileSize;
    walk.queue.push_back({*head.u32(4), true});
    // `needed` never falls below the head already read, so `readHead` stops enlarging once no
    // directory asks for more.
    std::int64_t needed = head.size();
    int orientation = 1;

    for (std::size_t cursor = 0; walk.visited.size() < maxDirectories && cursor < walk.queue.size(); ++cursor) {
        const auto [o, main] = walk.queue[cursor];
        if (o <= 0 || walk.visited.contains(o)) continue;
        const auto count = head.u16(o);
        if (!count) {
            // A directory whose count lies beyond the head asks for 64 KiB from its offset: one at
            // 300,000 asks for 365,536 bytes.
            if (o < fileSize) needed = std::max(needed, o + 65536);
            continue;
        }
        const std::int64_t n = *count;
        // Marked before the size check: a directory beyond the head counts toward the 32 and is
        // not retried in this walk, only in a walk over a larger head.
        walk.visited.insert(o);
        const std::int64_t end = o + 2 + 12 * n;
        if (end + 4 > head.size()) {
            if (end + 4 <= fileSize) needed = std::max(needed, end + 4);
            continue;
        }

        Directory dir;
        for (std::int64_t i = 0; i < n; ++i) {
            const std::int64_t e = o + 2 + 12 * i;
            if (!head.fits(e, 8)) break;
            const std::uint32_t tag = *head.u16(e);
            const std::uint32_t type = *head.u16(e + 2);
            const std::uint32_t valueCount = *head.u32(e + 4);
            const auto value32 = head.u32(e + 8);
            const auto value16 = head.u16(e + 8);
            switch (tag) {
            case 254: dir.newSubfileType = value32; break;
            case 259: dir.compression = value16; break;
            case 273:
                // Only a single strip is taken; type 3 (SHORT) holds its value in the first two
                // bytes of the value field.
                if (valueCount == 1) dir.stripOffset = type == 3 ? value16 : value32;
                break;
            case 279:
                if (valueCount == 1) dir.stripLength = type == 3 ? value16 : value32;
                break;
            case 274:
                if (main && value16 && *value16 >= 1 && *value16 <= 8) orientation = static_cast<int>(*value16);
                break;
            case 330:
                if (!value32) break;
                // One SubIFD keeps its offset in the value field; several keep there the offset of
                // an array of offsets, read for LONG or IFD types, at most 32.
                if (valueCount == 1) {
                    walk.enqueue(*value32);
                } else if (type == 4 || type == 13) {
                    for (std::uint32_t k = 0; k < std::min(valueCount, maxSubIFDs); ++k)
                        if (const auto sub = head.u32(static_cast<std::int64_t>(*value32) + 4 * k)) walk.enqueue(*sub);
                }
                break;
            case 513: dir.jpegOffset = value32; break;
            case 514: dir.jpegLength = value32; break;
            case 34665:
                if (value32) walk.enqueue(*value32);
                break;
            case 37500:
                // The maker note's offset goes to `RawContainers::olympusPreview`, and a stream it
                // returns is offered like the others.
                if (type == 7 && value32)
                    if (const auto preview = RawContainers::olympusPreview(headBytes, *value32))
                        walk.offer(preview->offset, preview->length);
                break;
            case 46:
                // The entry holds the stream itself: its count is the length in bytes and its
                // value field the offset.
                if (type == 7 && valueCount > 0 && value32) walk.offer(*value32, valueCount);
                break;
            default: break;
            }
        }

        if (n > 0) {
            if (dir.jpegOffset && dir.jpegLength && *dir.jpegOffset > 0 && *dir.jpegLength > 0)
                walk.offer(*dir.jpegOffset, *dir.jpegLength);
            const bool jpegStrip = dir.compression && jpegCompressions().contains(*dir.compression) && dir.stripOffset &&
                                   dir.stripLength && *dir.stripOffset > 0 && *dir.stripLength > 0;
            // A reduced-resolution image, or the main directory's old-style JPEG without a subfile type;
            // never the full-resolution image (bit 0 clear) nor a lossless JPEG strip in IFD0.
            if (jpegStrip && (dir.newSubfileType ? (*dir.newSubfileType & 1) != 0 : main && *dir.compression == 6))
                walk.offer(*dir.stripOffset, *dir.stripLength);
        }
        if (const auto next = head.u32(end)) walk.enqueue(*next);
    }

    // `truncated` counts only when nothing was found: a cut stream beside a whole one leaves just
    // the whole one.
    if (walk.candidates.empty()) return {walk.truncated ? PreviewError::truncated : PreviewError::noPreview, needed};
    return {from(std::move(walk.candidates), orientation), needed};
}

Outcome<EmbeddedPreviews> EmbeddedPreviews::parse(std::string_view head, std::int64_t fileSize, Thumbnails thumbnails) {
    // RAF is known by its signature and CR3 by its brand; anything else goes to the TIFF walk,
    // which answers `notTIFF` itself.
    Outcome<EmbeddedPreviews> found = isRAF(head)   ? RawContainers::rafPreview(head, fileSize)
                                      : isCR3(head) ? RawContainers::cr3Previews(head, fileSize)
                                                    : scanTIFF(head, fileSize).result;
    if (!found) return found;
    if (found->jpegs.empty()) return PreviewError::noPreview;
    // A 25 MB file whose largest JPEG has 20,000 bytes answers `noPreview` unless thumbnails are
    // kept; a 1.5 MB file keeps that JPEG.
    if (thumbnails == Thumbnails::ruledOut && fileSize > noPreviewFileSize && found->largest()->length <= tinyPreviewBytes)
        return PreviewError::noPreview;
    return found;
}

Outcome<std::string> EmbeddedPreviews::readHead(platform::ByteSource& file) {
    const std::int64_t fileSize = file.size();
    auto head = file.read(0, headBytes);
    if (!head) return PreviewError::unreadable;
    if (isCR3(*head)) {
        head = file.read(0, cr3HeadBytes);
        if (!head) return PreviewError::unreadable;
    } else if (!isRAF(*head)) {
        // Directories further in than the head make the walk ask for more, at most three times.
        for (int enlargement = 0; enlargement < 3; ++enlargement) {
            const std::int64_t needed = scanTIFF(*head, fileSize).needed;
            // The walk may ask past the end of the file, so the request is cut to the file's size;
            // above 8 MiB the head stays as it is.
            const std::int64_t wanted = std::min(needed, fileSize);
            if (wanted > maxHeadBytes || static_cast<std::int64_t>(head->size()) >= wanted) break;
            head = file.read(0, wanted);
            if (!head) return PreviewError::unreadable;
        }
    }
    return std::string(std::move(*head));
}

Outcome<EmbeddedPreviews> EmbeddedPreviews::read(platform::ByteSource& file, Thumbnails thumbnails) {
    const auto head = readHead(file);
    if (!head) return head.error();
    return parse(*head, file.size(), thumbnails);
}

Outcome<EmbeddedPreviews> EmbeddedPreviews::read(const std::string& path) {
    const auto file = platform::ByteSource::openFile(path);
    if (!file) return PreviewError::unreadable;
    return read(*file);
}

}  // namespace corvane
