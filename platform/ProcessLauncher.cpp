// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/ProcessLauncher.h"

#include "platform/SignalStack.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace corvane::platform {
namespace {

// The desktop helpers answer at once unless they run the client in the foreground; waiting a few
// seconds tells a missing handler (xdg-email exits 3, xdg-open 4) from one that opened.
constexpr auto waitLimit = std::chrono::seconds(5);
constexpr auto pollInterval = std::chrono::milliseconds(10);

// Status with which a spawned child reports that exec failed (posix_spawnp returns the error on
// glibc, but a child that cannot exec may still exit with 127).
constexpr int execFailedStatus = 127;

class SystemLauncher final : public ProcessLauncher {
public:
    Outcome run(const std::string& program, const std::vector<std::string>& arguments) override {
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 2);
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);

        pid_t child = 0;
        const int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
        if (error != 0) return Outcome::notFound;

        const auto deadline = std::chrono::steady_clock::now() + waitLimit;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            const pid_t done = ::waitpid(child, &status, WNOHANG);
            if (done == child) {
                if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Outcome::succeeded;
                if (WIFEXITED(status) && WEXITSTATUS(status) == execFailedStatus) return Outcome::notFound;
                return Outcome::failed;
            }
            if (done < 0 && errno != EINTR) return Outcome::failed;
            std::this_thread::sleep_for(pollInterval);
        }
        // Still running: the helper opened something long-lived (a mail client may stay open for
        // hours). A thread of its own reaps it, so it leaves no zombie and holds no pool worker.
        std::thread([child] {
            SignalStack::installOnThisThread();
            int status = 0;
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
        return Outcome::succeeded;
    }
};

}  // namespace

ProcessLauncher& ProcessLauncher::system() {
    static SystemLauncher instance;
    return instance;
}

}  // namespace corvane::platform
