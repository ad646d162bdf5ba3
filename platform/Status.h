// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <string>

namespace corvane::platform {

// The outcome of a file operation: success, or an errno-style code with a message for logs.
struct [[nodiscard]] Status {
    int code = 0;
    std::string message;

    bool ok() const { return code == 0; }
    static Status success() { return {}; }
    // Builds a failure from the current errno, prefixed with what was being done.
    static Status fromErrno(const std::string& what);
    static Status failure(const std::string& message, int code = -1) { return {code == 0 ? -1 : code, message}; }

    bool operator==(const Status&) const = default;
};

}  // namespace corvane::platform
