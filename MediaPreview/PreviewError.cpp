// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/PreviewError.h"

namespace corvane {

std::int64_t toRaw(PreviewError error) { return static_cast<std::int64_t>(error); }

template <>
std::optional<PreviewError> fromRaw<PreviewError>(std::int64_t raw) {
    // The four cases are 0 to 3 in declaration order, so any other stored number, such as 4 or −1,
    // yields no error instead of an undeclared enum value.
    if (raw < 0 || raw > 3) return std::nullopt;
    return static_cast<PreviewError>(raw);
}

const char* describe(PreviewError error) {
    switch (error) {
    case PreviewError::notTIFF: return "notTIFF";
    case PreviewError::truncated: return "truncated";
    case PreviewError::noPreview: return "noPreview";
    case PreviewError::unreadable: return "unreadable";
    }
    // Reached only by a value outside the four cases, such as one cast from an unchecked integer.
    return "?";
}

}  // namespace corvane
