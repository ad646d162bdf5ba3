// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CullCore/FileIdentity.h"

#include "platform/Files.h"

namespace corvane {

std::optional<FileIdentity> FileIdentity::ofFile(const std::string& path) {
    // Unreadable attributes give nothing instead of a zero identity; size and modification seconds
    // are taken as the platform reports them.
    const auto attributes = platform::Files::attributes(path);
    if (!attributes) return std::nullopt;
    return FileIdentity{attributes->size, attributes->modifiedSeconds};
}

}  // namespace corvane
