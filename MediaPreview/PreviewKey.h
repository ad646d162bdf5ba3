// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "MediaPreview/PreviewLevel.h"

#include <functional>
#include <string>

namespace corvane {

// A photo (its standardized path) at a preview level: the key of the preview cache.
struct PreviewKey {
    std::string url;
    PreviewLevel level = PreviewLevel::small();

    bool operator==(const PreviewKey&) const = default;
};

}  // namespace corvane

template <>
struct std::hash<corvane::PreviewKey> {
    std::size_t operator()(const corvane::PreviewKey& key) const noexcept {
        return std::hash<std::string>()(key.url) * 31u ^ std::hash<corvane::PreviewLevel>()(key.level);
    }
};
