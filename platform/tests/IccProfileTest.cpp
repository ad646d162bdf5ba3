// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/IccProfile.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvane::platform;

namespace {

// Writes big-endian, with the highest byte first: put32(bytes, 128, 1) stores 00 00 00 01.
void put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
}

// A profile header with one tag, "desc", holding `tag`.
std::string profileWith(const std::string& tag) {
    // The 132 bytes are the 128-byte header plus the 4-byte tag count. The 12 bytes are the one
    // tag table entry: signature, offset and size.
    std::string bytes(132 + 12, '\0');
    // "acsp" at offset 36 is the ICC signature; the damaged-profile test breaks it.
    bytes.replace(36, 4, "acsp");
    put32(bytes, 128, 1);
    bytes.replace(132, 4, "desc");
    // The tag data starts at 144, right after the table.
    put32(bytes, 136, static_cast<std::uint32_t>(bytes.size()));
    put32(bytes, 140, static_cast<std::uint32_t>(tag.size()));
    bytes += tag;
    // The profile size at offset 0 is written last, once the tag has been appended.
    put32(bytes, 0, static_cast<std::uint32_t>(bytes.size()));
    return bytes;
}

std::string textDescription(const std::string& text) {
    // The layout is the type signature, 4 reserved bytes, a 4-byte ASCII count, then the text and
    // its terminating NUL.
    std::string tag = "desc" + std::string(4, '\0') + std::string(4, '\0') + text + '\0';
    // The count includes the NUL: "sRGB IEC61966-2.1" is 17 characters, so the count is 18.
    put32(tag, 8, static_cast<std::uint32_t>(text.size() + 1));
    return tag + std::string(79, '\0');  // the unused Unicode and ScriptCode parts
}

std::string localized(const std::vector<std::pair<std::string, std::u16string>>& records) {
    // The 16-byte header holds the signature and reserved bytes, the record count at 8 and the
    // record size 12 at 12.
    std::string tag = "mluc" + std::string(12, '\0');
    put32(tag, 8, static_cast<std::uint32_t>(records.size()));
    put32(tag, 12, 12);
    std::string strings;
    // Offsets count from the tag's start. With two records the first string starts at 16 + 24 =
    // 40.
    const std::size_t first = 16 + records.size() * 12;
    for (const auto& [where, text] : records) {
        std::string record = where + std::string(8, '\0');
        // Each record holds its length in bytes (UTF-16 units × 2) at 4 and its string offset at
        // 8.
        put32(record, 4, static_cast<std::uint32_t>(text.size() * 2));
        put32(record, 8, static_cast<std::uint32_t>(first + strings.size()));
        tag += record;
        for (const char16_t c : text) {
            strings += static_cast<char>(c >> 8);
            strings += static_cast<char>(c & 0xFF);
        }
    }
    return tag + strings;
}

}  // namespace

TEST(IccProfile, ReadsVersionTwoAndFourDescriptions) {
    EXPECT_EQ(IccProfile::description(profileWith(textDescription("sRGB IEC61966-2.1"))), "sRGB IEC61966-2.1");
    // The enUS record is chosen even though deDE comes first.
    EXPECT_EQ(IccProfile::description(profileWith(localized({{"deDE", u"Anzeige P3"}, {"enUS", u"Display P3"}}))), "Display P3");
    // With no enUS record, the only record present is used, including its non-ASCII letter.
    EXPECT_EQ(IccProfile::description(profileWith(localized({{"itIT", u"Schermo \u00e8"}}))), "Schermo \u00e8");
    // Spaces around the text are trimmed.
    EXPECT_EQ(IccProfile::description(profileWith(textDescription("  padded  "))), "padded");
}

TEST(IccProfile, DamagedProfilesGiveNothing) {
    const std::string good = profileWith(localized({{"enUS", u"Display P3"}}));
    // Every truncated prefix, from zero bytes up to one byte short, gives no description.
    for (std::size_t cut = 0; cut < good.size(); ++cut) EXPECT_EQ(IccProfile::description(good.substr(0, cut)), std::nullopt) << cut;
    std::string wrongSignature = good;
    wrongSignature[36] = 'x';
    EXPECT_EQ(IccProfile::description(wrongSignature), std::nullopt);
    std::string hugeCount = profileWith(textDescription("x"));
    // Offset 144 is where the tag data begins, and +8 is its ASCII count field.
    put32(hugeCount, 144 + 8, 0xFFFFFFFF);  // an ASCII length past the end
    EXPECT_EQ(IccProfile::description(hugeCount), std::nullopt);
    // A text of only its terminating NUL gives no description.
    EXPECT_EQ(IccProfile::description(profileWith(textDescription(""))), std::nullopt);
}
