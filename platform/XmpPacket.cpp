// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/XmpPacket.h"

#include "platform/XmlText.h"

#include <unistd.h>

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

std::optional<Location> inJpeg(int fd, std::uint64_t fileSize) {
    std::uint64_t at = 2;
    for (int step = 0; step < maxSteps && at + 4 <= fileSize; ++step) {
        unsigned char head[4];
        if (!readAt(fd, at, head, 4) || head[0] != 0xFF) return std::nullopt;
        const unsigned char marker = head[1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // the image data: no packet before it
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const std::uint64_t length = be(head + 2, 2);
        if (length < 2 || at + 2 + length > fileSize) return std::nullopt;
        if (marker == 0xE1 && length >= 2 + jpegSignature.size()) {
            char signature[29];
            if (!readAt(fd, at + 4, signature, sizeof signature)) return std::nullopt;
            if (std::memcmp(signature, jpegSignature.data(), jpegSignature.size()) == 0)
                return Location{at + 4, at + 4 + jpegSignature.size(), length - 2 - jpegSignature.size()};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<Location> inBmff(int fd, std::uint64_t fileSize) {
    std::uint64_t at = 0;
    for (int step = 0; step < maxSteps && at + 8 <= fileSize; ++step) {
        unsigned char head[16];
        if (!readAt(fd, at, head, 8)) return std::nullopt;
        std::uint64_t size = be(head, 4);
        std::uint64_t header = 8;
        if (size == 1) {
            if (!readAt(fd, at + 8, head + 8, 8)) return std::nullopt;
            size = be(head + 8, 8);
            header = 16;
        } else if (size == 0) {
            size = fileSize - at;
        }
        if (size < header || at + size > fileSize) return std::nullopt;
        if (std::memcmp(head + 4, "uuid", 4) == 0 && size >= header + 16) {
            unsigned char uuid[16];
            if (!readAt(fd, at + header, uuid, 16)) return std::nullopt;
            if (std::memcmp(uuid, bmffXmpUuid, 16) == 0) return Location{at + header, at + header + 16, size - header - 16};
        }
        at += size;
    }
    return std::nullopt;
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

// The prefix the packet binds to the aux namespace ("aux" nearly always).
std::string auxPrefix(std::string_view packet) {
    constexpr std::string_view uri = "http://ns.adobe.com/exif/1.0/aux/";
    for (std::size_t at = packet.find(uri); at != std::string_view::npos; at = packet.find(uri, at + 1)) {
        if (at < 2) continue;
        const char quote = packet[at - 1];
        if (quote != '"' && quote != '\'') continue;
        std::size_t end = at - 1;
        while (end > 0 && (packet[end - 1] == ' ' || packet[end - 1] == '=')) --end;
        std::size_t begin = end;
        while (begin > 0 && (isNameChar(packet[begin - 1]) || packet[begin - 1] == ':')) --begin;
        const std::string_view attribute = packet.substr(begin, end - begin);
        if (attribute.substr(0, 6) == "xmlns:" && attribute.size() > 6) return std::string(attribute.substr(6));
    }
    return "aux";
}

}  // namespace

std::optional<Location> locate(int fd, std::uint64_t fileSize) {
    unsigned char magic[12];
    if (fileSize < 12 || !readAt(fd, 0, magic, sizeof magic)) return std::nullopt;
    if (magic[0] == 0xFF && magic[1] == 0xD8) return inJpeg(fd, fileSize);
    if (std::memcmp(magic + 4, "ftyp", 4) == 0) return inBmff(fd, fileSize);
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> auxProperties(std::string_view packet) {
    std::vector<std::pair<std::string, std::string>> found;
    const std::string prefix = auxPrefix(packet) + ":";
    for (std::size_t at = packet.find(prefix); at != std::string_view::npos; at = packet.find(prefix, at + 1)) {
        if (at > 0 && isNameChar(packet[at - 1])) continue;  // the end of a longer prefix ("myaux:")
        std::size_t end = at + prefix.size();
        while (end < packet.size() && isNameChar(packet[end])) ++end;
        const std::string name(packet.substr(at + prefix.size(), end - at - prefix.size()));
        if (name.empty()) continue;
        if (at > 0 && packet[at - 1] == '<') {
            // <aux:Name>value</aux:Name>; a nested element (a structure) has no simple value.
            const auto open = packet.find('>', end);
            if (open == std::string_view::npos || packet[open - 1] == '/') continue;
            const std::string closing = "</" + prefix + name + ">";
            const auto close = packet.find(closing, open + 1);
            if (close == std::string_view::npos) continue;
            const std::string_view value = packet.substr(open + 1, close - open - 1);
            if (value.find('<') == std::string_view::npos) found.emplace_back(name, XmlText::decodeEntities(value));
            continue;
        }
        // aux:Name="value" inside a start tag.
        std::size_t eq = end;
        while (eq < packet.size() && packet[eq] == ' ') ++eq;
        if (eq >= packet.size() || packet[eq] != '=') continue;
        std::size_t quoteAt = eq + 1;
        while (quoteAt < packet.size() && packet[quoteAt] == ' ') ++quoteAt;
        if (quoteAt >= packet.size() || (packet[quoteAt] != '"' && packet[quoteAt] != '\'')) continue;
        const auto close = packet.find(packet[quoteAt], quoteAt + 1);
        if (close == std::string_view::npos) continue;
        found.emplace_back(name, XmlText::decodeEntities(packet.substr(quoteAt + 1, close - quoteAt - 1)));
    }
    return found;
}

}  // namespace corvane::platform::XmpPacket
