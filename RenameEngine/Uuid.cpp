// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/Uuid.h"

#include "RenameEngine/CanonicalText.h"
#include "platform/Uuid.h"

namespace corvane {
namespace {

// Gives 0 to 15 for a digit in either case, and -1 for any other character, which parse treats as
// a failure.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Text offsets of the four dashes in the 8-4-4-4-12 form: 8 digits, a dash at 8, 4 digits, a dash
// at 13, and so on.
bool isGroupBreak(std::size_t position) { return position == 8 || position == 13 || position == 18 || position == 23; }

}  // namespace

Uuid Uuid::random() {
    // The platform's generator already gives the grouped text form.
    return *parse(platform::Uuid::random());
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    Uuid id;
    std::size_t byte = 0;
    // The loop steps one over a dash and two over a digit pair. With the length fixed at 36 and
    // the dashes checked, exactly 32 digits fill the 16 bytes.
    for (std::size_t i = 0; i < text.size();) {
        if (isGroupBreak(i)) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        const int high = hexValue(text[i]);
        // Every group has an even number of digits, so once the dashes are checked a pair never
        // reaches a break.
        const int low = isGroupBreak(i + 1) ? -1 : hexValue(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For example, "A7" gives 10 * 16 + 7 = 167.
        id.bytes[byte++] = static_cast<std::uint8_t>(high * 16 + low);
        i += 2;
    }
    return id;
}

std::string Uuid::text() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping, and parse reads this
        // upper-case output back.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0x0F];
    }
    return out;
}

std::size_t Uuid::hash() const {
    HashFeed feed;
    // Every byte is fed in order, so byte-equal identifiers hash alike.
    for (const auto byte : bytes) feed.add(std::size_t{byte});
    return feed.value();
}

}  // namespace corvane
