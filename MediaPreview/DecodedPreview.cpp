// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/DecodedPreview.h"

namespace corvane {

DecodedPreview::DecodedPreview(platform::Image image, PreviewLevel level, std::optional<std::int64_t> fullLongSide)
    : image(std::move(image)), level(level), fullLongSide(fullLongSide) {
    // Read through `this` because the parameter `image` has been moved from; a full preview built
    // this way never counts as smaller than the RAW.
    if (!this->fullLongSide && level == PreviewLevel::full()) this->fullLongSide = this->image.longSide();
}

std::int64_t DecodedPreview::byteCost() const {
    // Each side is widened first, so the product is computed in 64 bits.
    return static_cast<std::int64_t>(image.width()) * static_cast<std::int64_t>(image.height()) * 4;
}

bool DecodedPreview::isSmallerThanRaw() const {
    return level == PreviewLevel::full() && image.longSide() < fullLongSide.value_or(0);
}

}  // namespace corvane
