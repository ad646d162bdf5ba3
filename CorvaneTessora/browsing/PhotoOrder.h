// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Json.h"
#include "platform/RawValue.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

class QString;

namespace corvane {

// What a tab's photos are sorted on, in the order of the sort menu.
enum class PhotoSortKey { captureTime, name, modified, body, rating, fileType };

inline constexpr std::array<PhotoSortKey, 6> allPhotoSortKeys = {PhotoSortKey::captureTime, PhotoSortKey::name,
                                                                 PhotoSortKey::modified,    PhotoSortKey::body,
                                                                 PhotoSortKey::rating,      PhotoSortKey::fileType};
std::string_view toRaw(PhotoSortKey key);
template <>
std::optional<PhotoSortKey> fromRaw<PhotoSortKey>(std::string_view raw);
// The menu title in the interface language ("Capture Time", "File Name", ...).
QString title(PhotoSortKey key);

// The order of a tab's photos, kept with the tab as {"key": raw text, "ascending": Boolean}.
struct PhotoOrder {
    PhotoSortKey key = PhotoSortKey::captureTime;
    bool ascending = true;

    bool operator==(const PhotoOrder&) const = default;

    platform::Json::Value toJson() const;
    // Both keys are required; a key text outside the six cases fails.
    static std::optional<PhotoOrder> fromJson(const platform::Json::Value& json);
};

}  // namespace corvane

template <>
struct std::hash<corvane::PhotoOrder> {
    std::size_t operator()(const corvane::PhotoOrder& order) const noexcept {
        return static_cast<std::size_t>(order.key) * 2 + (order.ascending ? 1 : 0);
    }
};
