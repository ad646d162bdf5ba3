// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "photo-info/PhotoDetails.h"

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

namespace platform {
class TimeZone;
}

// The few details a capture-time order needs, read quickly: the capture date, its sub-seconds, the
// make and the model, from the EXIF of a TIFF-based file (most RAW formats) or a JPEG, found in its
// first bytes alone. A folder's order can so be known before its photos' details are read in full:
// reading a few kilobytes of each file instead of most of it.
namespace CaptureTime {

// How many bytes of the file's head are read.
inline constexpr std::size_t headBytes = 128 * 1024;

// Nothing when the file is none of these kinds or its head does not hold a capture date.
std::optional<PhotoDetails> read(const std::string& path, const platform::TimeZone& zone);
// The same from bytes already read (a file's head).
std::optional<PhotoDetails> parse(std::string_view head, const platform::TimeZone& zone);

}  // namespace CaptureTime
}  // namespace corvane
