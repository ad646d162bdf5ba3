// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace corvane::platform::RafHeader {

// The pixel size (width, height) of a Fujifilm RAF's image from the container's own header: the
// cropped raw size, else the raw image size, else the full raw size, as the RAF directory records
// them. Nothing for a file that is no RAF or whose header is damaged. exiv2 reports the size of
// the embedded JPEG instead.
std::optional<std::pair<int, int>> pixelSize(int fd, std::uint64_t fileSize);

}  // namespace corvane::platform::RafHeader
