// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/IccProfile.h"

#include "platform/Unicode.h"

#include <cstdint>

namespace corvane::platform::IccProfile {
namespace {

// Reads a big-endian 32-bit value; the caller must already know that four bytes exist at `at`.
std::uint32_t u32(std::string_view bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Compares against the space left rather than computing `at + length`, so large values cannot
// wrap. For example, with size 100, at 90 and length 20, the test 20 <= 10 fails.
bool fits(std::string_view bytes, std::uint64_t at, std::uint64_t length) { return at <= bytes.size() && length <= bytes.size() - at; }

// textDescriptionType: "desc", 4 reserved bytes, the ASCII length (with its NUL), the ASCII text.
std::optional<std::string> textDescription(std::string_view tag) {
    if (tag.size() < 12) return std::nullopt;
    const std::uint32_t count = u32(tag, 8);
    // The count includes the terminating NUL, and the loop stops at the first NUL even if bytes
    // remain within the count.
    if (!fits(tag, 12, count)) return std::nullopt;
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        const auto c = static_cast<unsigned char>(tag[12 + i]);
        if (c == 0) break;
        if (c < 0x80) text += static_cast<char>(c);  // the tag is 7-bit ASCII; anything else is dropped
    }
    return text;
}

// multiLocalizedUnicodeType: "mluc", reserved, record count, record size, records of
// (language, country, byte length, offset from the tag's start) over UTF-16BE texts.
std::optional<std::string> localizedDescription(std::string_view tag) {
    if (tag.size() < 16) return std::nullopt;
    const std::uint32_t records = u32(tag, 8);
    const std::uint32_t recordSize = u32(tag, 12);
    // Each record must hold the 12 bytes read below: language, country, length and offset.
    if (recordSize < 12) return std::nullopt;
    std::optional<std::uint64_t> chosen;
    // The first record that fits is the fallback, and any "en" record replaces it. "enUS" ends the
    // search, so fr-FR, en-GB, en-US picks en-US.
    for (std::uint64_t i = 0; i < records; ++i) {
        const std::uint64_t at = 16 + i * recordSize;
        if (!fits(tag, at, 12)) break;
        if (!chosen) chosen = at;
        if (tag.substr(at, 2) == "en") {
            chosen = at;
            if (tag.substr(at + 2, 2) == "US") break;
        }
    }
    // Nothing is returned when no record fits, including when the record count is zero.
    if (!chosen) return std::nullopt;
    const std::uint32_t length = u32(tag, *chosen + 4);
    const std::uint32_t offset = u32(tag, *chosen + 8);
    if (!fits(tag, offset, length)) return std::nullopt;
    std::string text;
    // Reads whole 16-bit units, so an odd trailing byte is ignored.
    for (std::uint64_t i = 0; i + 1 < length; i += 2) {
        const auto* p = reinterpret_cast<const unsigned char*>(tag.data()) + offset + i;
        std::uint32_t c = (std::uint32_t(p[0]) << 8) | p[1];
        if (c == 0) break;
        // A high surrogate followed by a low one makes one code point; for example, D83D DE00
        // gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < length) {
            const std::uint32_t low = (std::uint32_t(p[2]) << 8) | p[3];
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                // The unpaired unit that follows is not consumed, so it is read again as its own
                // character.
                c = 0xFFFD;
            }
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        Unicode::appendUtf8(text, c);
    }
    return text;
}

}  // namespace

std::optional<std::string> description(std::string_view bytes) {
    // 132 is the 128-byte header plus the 4-byte tag count, and the profile signature sits at
    // offset 36.
    if (bytes.size() < 132 || bytes.substr(36, 4) != "acsp") return std::nullopt;
    const std::uint32_t tags = u32(bytes, 128);
    for (std::uint64_t i = 0; i < tags; ++i) {
        const std::uint64_t entry = 132 + i * 12;
        if (!fits(bytes, entry, 12)) break;
        if (bytes.substr(entry, 4) != "desc") continue;
        const std::uint32_t offset = u32(bytes, entry + 4);
        const std::uint32_t size = u32(bytes, entry + 8);
        // The first "desc" entry decides the result; a damaged one returns nothing rather than
        // trying later entries.
        if (!fits(bytes, offset, size) || size < 4) return std::nullopt;
        const std::string_view tag = bytes.substr(offset, size);
        std::optional<std::string> text;
        // A tag of any other type leaves `text` empty, so the result is nothing.
        if (tag.substr(0, 4) == "desc") text = textDescription(tag);
        else if (tag.substr(0, 4) == "mluc") text = localizedDescription(tag);
        if (!text) return std::nullopt;
        std::string name(Unicode::trimWhitespace(*text));
        if (name.empty()) return std::nullopt;
        return name;
    }
    return std::nullopt;
}

}  // namespace corvane::platform::IccProfile
