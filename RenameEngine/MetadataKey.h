// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/RawValue.h"

#include <array>
#include <string_view>

namespace corvane {

// The keys of a rename subject's metadata; each raw value is the case's name.
enum class MetadataKey {
    created, modified, date, make, model, lens, serial, iso, shutter, aperture, focal, city, location,
    author, title, headline, duration, width, height, fps, codec, artist, album, track, year, pages
};

inline constexpr std::array<MetadataKey, 26> allMetadataKeys = {
    MetadataKey::created,  MetadataKey::modified, MetadataKey::date,     MetadataKey::make,   MetadataKey::model,
    MetadataKey::lens,     MetadataKey::serial,   MetadataKey::iso,      MetadataKey::shutter, MetadataKey::aperture,
    MetadataKey::focal,    MetadataKey::city,     MetadataKey::location, MetadataKey::author, MetadataKey::title,
    MetadataKey::headline, MetadataKey::duration, MetadataKey::width,    MetadataKey::height, MetadataKey::fps,
    MetadataKey::codec,    MetadataKey::artist,   MetadataKey::album,    MetadataKey::track,  MetadataKey::year,
    MetadataKey::pages};

std::string_view toRaw(MetadataKey key);
// Exactly the raw texts, with case ("Date" is no key).
template <>
std::optional<MetadataKey> fromRaw<MetadataKey>(std::string_view raw);

}  // namespace corvane
