// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/browsing/PhotoOrder.h"
#include "CorvaneTessora/cull/ViewerLevel.h"
#include "platform/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// One open tab: which folder it shows and how. A plain value; the session owns the list.
struct FolderTab {
    std::string id;                        // upper-case UUID text, never changed
    std::string folder;                    // standardized path, symbolic links not resolved
    std::int64_t selected = 0;             // position in the folder's listing, before filter and sort
    ViewerLevel level = ViewerLevel::grid;
    std::optional<std::string> startFile;  // a photo to open on, until the position is stored again
    bool includeSubfolders = false;
    PhotoOrder order;                      // capture time, ascending, for a new tab

    bool operator==(const FolderTab&) const = default;

    // {"id", "folder" (a file URL), "selected", "level", "startFile" (a file URL, only when set),
    // "includeSubfolders", "order"}. Peers of older and newer versions read the same object.
    platform::Json::Value toJson() const;
    // None when a required key is missing or of the wrong type, the level text is unknown, or the
    // folder is not a file URL; an "order" that cannot be read gives capture time, ascending.
    static std::optional<FolderTab> fromJson(const platform::Json::Value& json);
};

// "file:///a/b%20c" for "/a/b c", and back; none for a text that is not a local file URL (a
// plain absolute path is taken as is).
std::string fileURL(std::string_view path);
std::optional<std::string> pathOfFileURL(std::string_view url);
// The canonical upper-case form of a UUID text, none when the text is no UUID.
std::optional<std::string> parseUuid(std::string_view text);

}  // namespace corvane
