// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace corvane::platform {

// The pixel size (width, height) of a RAW file's image as LibRaw reads it from the container's
// headers, without unpacking the sensor data; nothing when LibRaw does not recognise the file.
std::optional<std::pair<int, int>> rawPixelSize(const std::string& path);

}  // namespace corvane::platform
