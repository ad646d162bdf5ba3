// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <functional>

namespace corvane {

// One JPEG stream inside a photo file: where it starts and how many bytes it has.
struct EmbeddedJPEG {
    std::int64_t offset = 0;
    std::int64_t length = 0;

    bool operator==(const EmbeddedJPEG&) const = default;
};

}  // namespace corvane

template <>
struct std::hash<corvane::EmbeddedJPEG> {
    std::size_t operator()(const corvane::EmbeddedJPEG& j) const noexcept {
        return std::hash<std::int64_t>()(j.offset) * 31u ^ std::hash<std::int64_t>()(j.length);
    }
};
