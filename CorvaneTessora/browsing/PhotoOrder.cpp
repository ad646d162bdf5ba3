// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/browsing/PhotoOrder.h"

#include <QCoreApplication>
#include <QString>

#include <nlohmann/json.hpp>

namespace corvane {

// These texts are what the tab JSON stores, and fromRaw matches them exactly. Changing one would
// stop saved orders from being read.
std::string_view toRaw(PhotoSortKey key) {
    switch (key) {
        case PhotoSortKey::captureTime: return "captureTime";
        case PhotoSortKey::name: return "name";
        case PhotoSortKey::modified: return "modified";
        case PhotoSortKey::body: return "body";
        case PhotoSortKey::rating: return "rating";
        case PhotoSortKey::fileType: return "fileType";
    }
    // Reached only for a value outside the enumerators; it falls back to the capture-time text.
    return "captureTime";
}

template <>
std::optional<PhotoSortKey> fromRaw<PhotoSortKey>(std::string_view raw) {
    // A linear, case-sensitive match against the six raw texts; anything else yields none.
    for (const PhotoSortKey key : allPhotoSortKeys)
        if (toRaw(key) == raw) return key;
    return std::nullopt;
}

QString title(PhotoSortKey key) {
    switch (key) {
        // "corvane::PhotoSortKey" is the translation context, and the translations must be keyed
        // under it.
        case PhotoSortKey::captureTime: return QCoreApplication::translate("corvane::PhotoSortKey", "Capture Time");
        case PhotoSortKey::name: return QCoreApplication::translate("corvane::PhotoSortKey", "File Name");
        case PhotoSortKey::modified: return QCoreApplication::translate("corvane::PhotoSortKey", "Modification Date");
        case PhotoSortKey::body: return QCoreApplication::translate("corvane::PhotoSortKey", "Camera Body");
        case PhotoSortKey::rating: return QCoreApplication::translate("corvane::PhotoSortKey", "Rating");
        case PhotoSortKey::fileType: return QCoreApplication::translate("corvane::PhotoSortKey", "File Type");
    }
    // Empty for a value outside the enumerators.
    return {};
}

platform::Json::Value PhotoOrder::toJson() const {
    // Written as {"key": raw text, "ascending": Boolean}, the shape fromJson expects.
    return platform::Json::Value{{"key", std::string(toRaw(key))}, {"ascending", ascending}};
}

std::optional<PhotoOrder> PhotoOrder::fromJson(const platform::Json::Value& json) {
    if (!json.is_object()) return std::nullopt;
    const auto key = json.find("key");
    const auto ascending = json.find("ascending");
    // A missing member or a wrong type, such as "ascending": "true" or 1, gives none. Extra
    // members are ignored.
    if (key == json.end() || ascending == json.end() || !key->is_string() || !ascending->is_boolean()) return std::nullopt;
    const auto sortKey = fromRaw<PhotoSortKey>(key->get<std::string>());
    if (!sortKey) return std::nullopt;
    return PhotoOrder{*sortKey, ascending->get<bool>()};
}

}  // namespace corvane
