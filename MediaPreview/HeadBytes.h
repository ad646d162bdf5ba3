// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// Bounds-checked reads of multi-byte values from a file's head, in either byte order. A read that
// would pass the end of the bytes answers nothing and never touches them. Private to MediaPreview.

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane {

class HeadBytes {
public:
    HeadBytes(std::string_view bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}

    std::int64_t size() const { return static_cast<std::int64_t>(bytes_.size()); }
    std::string_view bytes() const { return bytes_; }

    bool fits(std::int64_t at, std::int64_t length) const {
        return at >= 0 && length >= 0 && length <= size() && at <= size() - length;
    }
    bool matches(std::int64_t at, std::string_view text) const {
        return fits(at, static_cast<std::int64_t>(text.size())) && bytes_.substr(static_cast<std::size_t>(at), text.size()) == text;
    }

    std::optional<std::uint32_t> u16(std::int64_t at) const { return value(at, 2); }
    std::optional<std::uint32_t> u32(std::int64_t at) const { return value(at, 4); }
    std::optional<std::uint8_t> u8(std::int64_t at) const {
        if (!fits(at, 1)) return std::nullopt;
        return static_cast<std::uint8_t>(bytes_[static_cast<std::size_t>(at)]);
    }

private:
    std::optional<std::uint32_t> value(std::int64_t at, int length) const {
        if (!fits(at, length)) return std::nullopt;
        std::uint32_t v = 0;
        for (int i = 0; i < length; ++i) {
            const auto b = static_cast<std::uint8_t>(bytes_[static_cast<std::size_t>(at + (bigEndian_ ? i : length - 1 - i))]);
            v = (v << 8) | b;
        }
        return v;
    }

    std::string_view bytes_;
    bool bigEndian_;
};

}  // namespace corvane
