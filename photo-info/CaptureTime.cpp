// SPDX-License-Identifier: LicenseRef-Proprietary
#include "photo-info/CaptureTime.h"

#include "platform/TimeZone.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace corvane::CaptureTime {
namespace {

// One TIFF structure (a whole TIFF file, or the one inside a JPEG's EXIF segment) in a head of bytes.
class TiffReader {
public:
    // Finds a photo's capture date, sub-seconds, make and model in the first bytes of a file by
    // walking its TIFF directories. parse picks the TIFF bytes, either the whole head or, for a
    // JPEG, the EXIF segment that jpegExif locates, and hands them to TiffReader. Every TiffReader
    // lookup checks its offsets against the view and answers nothing or zero when a structure runs
    // past it. The date is sought in the EXIF sub-directory first and the main directory last;
    // read only fetches the head to feed parse.
    explicit TiffReader(std::string_view bytes) : bytes_(bytes) {
        // Eight bytes cover the byte-order mark, the magic 42 and the first directory's offset;
        // anything shorter stays invalid.
        if (bytes.size() < 8) return;
        if (bytes.compare(0, 4, std::string_view("II*\0", 4)) == 0) little_ = true;
        else if (bytes.compare(0, 4, std::string_view("MM\0*", 4)) == 0) little_ = false;
        else return;
        valid_ = true;
    }

    bool valid() const { return valid_; }
    std::uint32_t firstDirectory() const { return u32(4); }

    // The ASCII value of a tag in the directory at `offset`, or nothing.
    std::optional<std::string> text(std::uint32_t directory, std::uint16_t tag) const {
        const auto entry = find(directory, tag);
        // Type 2 is ASCII in TIFF; a tag holding another type does not count as text.
        if (!entry || u16(*entry + 2) != 2) return std::nullopt;  // ASCII
        const std::uint32_t count = u32(*entry + 4);
        // Up to four bytes sit in the entry's value field itself; longer text lies at the offset
        // stored there, as a 20-byte date string does.
        const std::size_t at = count <= 4 ? *entry + 8 : u32(*entry + 8);
        if (count == 0 || at + count > bytes_.size()) return std::nullopt;
        std::string value(bytes_.substr(at, count));
        // The count includes the terminating NUL, so the text is cut at the first NUL before
        // trailing spaces are stripped.
        if (const auto end = value.find('\0'); end != std::string::npos) value.resize(end);
        while (!value.empty() && value.back() == ' ') value.pop_back();
        return value;
    }

    // The LONG value of a tag (a sub-directory's offset), or nothing.
    std::optional<std::uint32_t> offset(std::uint32_t directory, std::uint16_t tag) const {
        const auto entry = find(directory, tag);
        if (!entry) return std::nullopt;
        const std::uint16_t type = u16(*entry + 2);
        if (type != 4 && type != 13) return std::nullopt;  // LONG, IFD
        // The value field holds the four-byte number for a single LONG or IFD.
        return u32(*entry + 8);
    }

private:
    std::optional<std::size_t> find(std::uint32_t directory, std::uint16_t tag) const {
        if (!valid_ || std::size_t(directory) + 2 > bytes_.size()) return std::nullopt;
        const std::uint16_t count = u16(directory);
        for (std::uint16_t i = 0; i < count; ++i) {
            const std::size_t entry = std::size_t(directory) + 2 + std::size_t(i) * 12;
            // A count that promises more entries than the bytes hold ends the search instead of
            // reading past them.
            if (entry + 12 > bytes_.size()) return std::nullopt;
            if (u16(entry) == tag) return entry;
        }
        return std::nullopt;
    }
    std::uint16_t u16(std::size_t at) const {
        if (at + 2 > bytes_.size()) return 0;
        const auto b = [&](std::size_t i) { return std::uint16_t(std::uint8_t(bytes_[at + i])); };
        return little_ ? std::uint16_t(b(0) | b(1) << 8) : std::uint16_t(b(0) << 8 | b(1));
    }
    std::uint32_t u32(std::size_t at) const {
        if (at + 4 > bytes_.size()) return 0;
        const auto b = [&](std::size_t i) { return std::uint32_t(std::uint8_t(bytes_[at + i])); };
        return little_ ? b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24 : b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
    }

    std::string_view bytes_;
    bool little_ = true;
    bool valid_ = false;
};

// The TIFF structure of a JPEG's EXIF segment (APP1 "Exif\0\0"), or an empty view.
std::string_view jpegExif(std::string_view head) {
    // Starts after the two-byte start-of-image marker that parse has already checked.
    std::size_t at = 2;
    while (at + 4 <= head.size() && std::uint8_t(head[at]) == 0xFF) {
        const std::uint8_t marker = std::uint8_t(head[at + 1]);
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        // Start of scan or end of image closes the header segments, so no EXIF is sought beyond
        // them.
        if (marker == 0xDA || marker == 0xD9) break;
        // The big-endian segment length counts its own two bytes but not the marker.
        const std::size_t length = std::size_t(std::uint8_t(head[at + 2])) << 8 | std::uint8_t(head[at + 3]);
        if (length < 2) break;
        if (marker == 0xE1 && length >= 8 && head.compare(at + 4, 6, std::string_view("Exif\0\0", 6)) == 0)
            return head.substr(at + 10, std::min(length - 8, head.size() - (at + 10)));
        at += 2 + length;
    }
    return {};
}

}  // namespace

std::optional<PhotoDetails> parse(std::string_view head, const platform::TimeZone& zone) {
    std::string_view tiffBytes = head;
    // Anything that does not begin like a JPEG is read as TIFF directly.
    if (head.size() >= 3 && std::uint8_t(head[0]) == 0xFF && std::uint8_t(head[1]) == 0xD8) tiffBytes = jpegExif(head);
    const TiffReader tiff(tiffBytes);
    if (!tiff.valid()) return std::nullopt;
    const std::uint32_t first = tiff.firstDirectory();
    // Tag 0x8769 points from the main directory to the EXIF sub-directory.
    const auto exif = tiff.offset(first, 0x8769);
    std::optional<std::string> date;
    if (exif) date = tiff.text(*exif, 0x9003);                // DateTimeOriginal
    if (!date && exif) date = tiff.text(*exif, 0x9004);       // DateTimeDigitized
    if (!date) date = tiff.text(first, 0x0132);               // DateTime
    if (!date) return std::nullopt;
    PhotoDetails details;
    details.captureDate = PhotoDetails::parseExifDate(*date, zone);
    if (!details.captureDate) return std::nullopt;
    if (exif) {
        details.subseconds = tiff.text(*exif, 0x9291);  // SubSecTimeOriginal
        // A value of only spaces becomes empty after trimming and is dropped here.
        if (details.subseconds && details.subseconds->empty()) details.subseconds.reset();
    }
    details.make = tiff.text(first, 0x010F);
    details.model = tiff.text(first, 0x0110);
    return details;
}

std::optional<PhotoDetails> read(const std::string& path, const platform::TimeZone& zone) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    // Only the head is wanted: no read-ahead of the rest of the file.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
    std::string head(headBytes, '\0');
    // A single pread from offset 0 is taken as is; a short read just parses a shorter head.
    const ssize_t got = ::pread(fd, head.data(), head.size(), 0);
    ::close(fd);
    if (got <= 0) return std::nullopt;
    head.resize(std::size_t(got));
    return parse(head, zone);
}

}  // namespace corvane::CaptureTime
