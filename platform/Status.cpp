// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Status.h"

#include <cerrno>
#include <cstring>

namespace corvane::platform {

Status Status::fromErrno(const std::string& what) {
    // Copied first because building the message may change `errno`; a zero becomes -1 so `ok()`
    // stays false.
    const int error = errno;
    return {error == 0 ? -1 : error, what + ": " + std::strerror(error)};
}

}  // namespace corvane::platform
