// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/RawValue.h"

#include <optional>
#include <string_view>

namespace corvane {

// The level a folder tab shows: the thumbnail grid, or one photo at a time. Stored with the open
// tabs by its raw text ("grid", "photo").
enum class ViewerLevel { grid, photo };

inline std::string_view toRaw(ViewerLevel level) { return level == ViewerLevel::grid ? "grid" : "photo"; }

template <>
inline std::optional<ViewerLevel> fromRaw<ViewerLevel>(std::string_view raw) {
    if (raw == "grid") return ViewerLevel::grid;
    if (raw == "photo") return ViewerLevel::photo;
    return std::nullopt;
}

}  // namespace corvane
