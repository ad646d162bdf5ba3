// SPDX-License-Identifier: LicenseRef-Proprietary
// crash-child <beta folder> <mode> [photo paths...]
// Starts the problem reporter as the application does, prints whether the previous run ended
// suddenly, marks the photos as being decoded, then ends as <mode> says: "quit" (normally),
// "segv", "abort", "exception" (an uncaught std::runtime_error), "throw-int" (an uncaught int).
#include "diagnostics/BetaReporter.h"
#include "diagnostics/CrashContext.h"

#include <cstdio>
#include <stdexcept>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    corvane::BetaReporter reporter({"Corvane Tessora", argv[1], "1.0 (42)", nullptr, nullptr});
    reporter.install();
    std::printf("previous: %s\n", reporter.crash() ? "sudden" : "normal");
    std::fflush(stdout);
    for (int i = 3; i < argc; ++i) corvane::CrashContext::push(argv[i]);

    const std::string mode = argv[2];
    if (mode == "quit") {
        reporter.didTerminate();
        return 0;
    }
    if (mode == "segv") {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    if (mode == "abort") std::abort();
    if (mode == "exception") throw std::runtime_error("decoder gave up");
    if (mode == "throw-int") throw 7;
    return 3;
}
