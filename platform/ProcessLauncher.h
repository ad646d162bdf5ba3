// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <string>
#include <vector>

namespace corvane::platform {

// Starts desktop helper programs (the mail composer, the URL opener) with an argument list, never
// through a shell, so no text in an argument can change what runs. Tests replace it with a fake
// that records what it was asked to run.
class ProcessLauncher {
public:
    enum class Outcome {
        succeeded,  // exited with status 0, or was still running when the wait ended
        failed,     // started, then exited with another status or by a signal
        notFound,   // no such program on the PATH, or it could not be started
    };

    virtual ~ProcessLauncher() = default;

    // Runs `program` (looked up on the PATH unless it holds a "/") with `arguments`. Waits a short
    // while for it to finish; a helper that stays open (a mail client started in the foreground)
    // counts as succeeded and is reaped in the background.
    virtual Outcome run(const std::string& program, const std::vector<std::string>& arguments) = 0;

    // The launcher that really starts processes.
    static ProcessLauncher& system();
};

}  // namespace corvane::platform
