// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/RawPixelSize.h"

#include <libraw/libraw.h>

#include <memory>

namespace corvane::platform {

std::optional<std::pair<int, int>> rawPixelSize(const std::string& path) {
    // LibRaw keeps large buffers inside the processor object: on the heap, never on a worker's stack.
    auto raw = std::make_unique<LibRaw>(LIBRAW_OPIONS_NO_DATAERR_CALLBACK);
    if (raw->open_file(path.c_str()) != LIBRAW_SUCCESS) return std::nullopt;
    const int width = raw->imgdata.sizes.width;
    const int height = raw->imgdata.sizes.height;
    if (width <= 0 || height <= 0) return std::nullopt;
    return std::make_pair(width, height);
}

}  // namespace corvane::platform
