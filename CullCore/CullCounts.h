// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>

namespace corvane {

// What a folder shows about its photos: how many were viewed, given, kept and rejected.
struct CullCounts {
    std::int64_t viewed = 0;
    std::int64_t total = 0;
    std::int64_t kept = 0;
    std::int64_t rejected = 0;
    bool operator==(const CullCounts&) const = default;
};

}  // namespace corvane
