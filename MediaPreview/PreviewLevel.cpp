// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/PreviewLevel.h"

#include <algorithm>

namespace corvane {

PreviewLevel PreviewLevel::cappedScreen(int side, std::optional<int> cap) {
    // The cap only ever lowers the side: side 3840 with cap 2880 gives screen(2880), while cap
    // 5000 keeps screen(3840).
    return screen(cap ? std::min(side, *cap) : side);
}

std::string PreviewLevel::description() const {
    switch (case_) {
    case Case::thumbnail: return "thumbnail(" + std::to_string(side_) + ")";
    case Case::small: return "small";
    case Case::screen: return "screen(" + std::to_string(side_) + ")";
    case Case::full: return "full";
    case Case::developed: return "developed";
    }
    // Reached only by a Case value outside the five declared ones, which yields an empty string.
    return {};
}

}  // namespace corvane
