// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/FileStamp.h"

#include "platform/Files.h"

namespace corvane {

std::optional<FileStamp> FileStamp::of(const std::string& path) {
    // Size and modification time come from the target of any link; attributes that cannot be read
    // give none, not a zero stamp.
    const auto attributes = platform::Files::attributesFollowingLinks(path);
    if (!attributes) return std::nullopt;
    return FileStamp{attributes->size, attributes->modified};
}

}  // namespace corvane
