// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/DisplayModes.h"

#include <algorithm>

namespace corvane {

std::optional<int> nativeLongSide(const std::vector<DisplayModeInfo>& modes) {
    // The largest long side among the modes `keep` accepts, none when it accepts none: native
    // modes of 2560×1440 and 1920×1080 give 2560.
    auto largest = [&](auto&& keep) -> std::optional<int> {
        std::optional<int> best;
        for (const auto& mode : modes)
            if (keep(mode)) best = std::max(best.value_or(0), std::max(mode.width, mode.height));
        return best;
    };
    // Any native mode wins, even when a mode that is not HiDPI is larger.
    if (auto native = largest([](const DisplayModeInfo& m) { return m.isNative; })) return native;
    return largest([](const DisplayModeInfo& m) { return !m.isHiDPI; });
}

}  // namespace corvane
