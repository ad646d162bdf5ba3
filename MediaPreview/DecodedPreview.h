// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "MediaPreview/FileStamp.h"
#include "MediaPreview/PreviewLevel.h"
#include "platform/Image.h"

#include <cstdint>
#include <optional>

namespace corvane {

// A decoded, upright image with the level it was decoded for and, when the decoder knows it, the
// long side of the photo's full-resolution image (for a full-size embedded JPEG clearly smaller
// than the sensor image, the RAW's long side, so the viewer develops the RAW for an actual-size view).
// A plain value: copies share the pixels and may cross threads.
struct DecodedPreview {
    platform::Image image;
    PreviewLevel level = PreviewLevel::full();
    std::optional<std::int64_t> fullLongSide;
    // The photo's file is damaged: a JPEG that ends early or that its decoder calls corrupt, or a
    // RAW whose image data runs past the end of its file (an interrupted copy). The image is what
    // could be shown of it, so that every view can say the file is damaged rather than show it as whole.
    bool damaged = false;
    // The damage is a RAW's image data cut short: the image is one of its embedded previews, which
    // are whole (a damaged file without this flag shows only its embedded thumbnail).
    bool rawDataCut = false;
    // The image is only the photo's small embedded thumbnail standing in for the level asked for
    // (the stand-in of a damaged JPEG, or a RAW with nothing larger left): it is never shown or
    // named as that level.
    bool standIn = false;
    // The file's size and modification time taken before it was read (none when they could not be
    // read): a preview whose file has another stamp now shows a version of the file that is gone.
    std::optional<FileStamp> stamp;

    // Long side at most of an image that is a thumbnail, not a preview.
    static constexpr std::int64_t thumbnailSide = 320;

    DecodedPreview() = default;
    // Level `full` without a `fullLongSide` takes the image's own long side.
    DecodedPreview(platform::Image image, PreviewLevel level, std::optional<std::int64_t> fullLongSide = std::nullopt);

    // The cache's cost of the image: width × height × 4 bytes.
    std::int64_t byteCost() const;
    // Only a `full` preview whose long side is below `fullLongSide` (none counting as 0).
    bool isSmallerThanRaw() const;
};

}  // namespace corvane
