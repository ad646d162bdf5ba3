// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// Tells at launch whether the previous run ended suddenly, and makes a crash of this run leave a
// readable trace. Two files in the beta folder: "Running" holds the process ID of the running
// instance from `begin` to `end`, so one left behind marks a run that did not quit normally;
// "Crash.txt" starts every run with a header line and receives what the signal and exception
// handlers write when the process dies.
struct CrashWatch {
    std::string directory;
    std::int32_t processID = 0;

    static constexpr std::string_view runningName = "Running";
    static constexpr std::string_view crashName = "Crash.txt";

    std::string runningFile() const;
    std::string crashFile() const;

    // Once per launch: returns the previous run's crash text when it ended suddenly (the empty text
    // when "Crash.txt" cannot be read), else nothing; then marks this run as running and starts
    // "Crash.txt" afresh with `header` and a line feed.
    std::optional<std::string> begin(std::string_view header) const;
    // At a normal quit: removes "Running" unless another instance has taken it over since.
    void end() const;

    // The ID in "Running": nothing when there is no such file, -1 when it cannot be read or is not a
    // plain decimal 32-bit number.
    std::optional<std::int32_t> runningProcessID() const;

    // Opens "Crash.txt" for appending (it must exist: `begin` made it) and installs the handlers for
    // SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV and SIGTRAP and for uncaught C++ exceptions, replacing
    // earlier ones. Installs nothing and answers false when the file does not open.
    bool installHandlers() const;

    // The handlers, public so that they can be named; they write to the descriptor opened by
    // `installHandlers`. The signal handler ends the process by the same signal.
    static void signalHandler(int signal);
    // Writes the exception being handled (its type, what() and a backtrace) and the photos being
    // decoded; does not end the process.
    static void exceptionHandler();

    bool operator==(const CrashWatch&) const = default;
};

}  // namespace corvane
