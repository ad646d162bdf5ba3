// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/MetadataKey.h"

namespace corvane {
namespace {
// The order must match the enum's declaration order, because both conversions go by index; a key
// added to one list belongs at the same place in the other.
constexpr std::array<std::string_view, 26> names = {
    "created", "modified", "date",     "make",   "model",  "lens",  "serial", "iso",    "shutter",
    "aperture", "focal",   "city",     "location", "author", "title", "headline", "duration", "width",
    "height",  "fps",      "codec",    "artist", "album",  "track", "year",   "pages"};
}  // namespace

std::string_view toRaw(MetadataKey key) { return names[static_cast<std::size_t>(key)]; }

template <>
std::optional<MetadataKey> fromRaw<MetadataKey>(std::string_view raw) {
    // A linear search with exact byte comparison, so "Date" or "date " gives no key.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == raw) return static_cast<MetadataKey>(i);
    return std::nullopt;
}

}  // namespace corvane
