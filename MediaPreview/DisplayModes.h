// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <optional>
#include <vector>

namespace corvane {

// One display mode of a screen, as the application reads it from its toolkit.
struct DisplayModeInfo {
    int width = 0;          // pixels
    int height = 0;         // pixels
    bool isNative = false;  // the display's native mode
    bool isHiDPI = false;   // fewer points than pixels

    bool operator==(const DisplayModeInfo&) const = default;
};

// The long side of a screen's native mode: the cap of its screen-level previews
// (`PreviewLevel::cappedScreen`). The largest long side among the native modes, else among the modes
// that are not HiDPI; nothing when there is neither (the screen is then not capped).
std::optional<int> nativeLongSide(const std::vector<DisplayModeInfo>& modes);

}  // namespace corvane
