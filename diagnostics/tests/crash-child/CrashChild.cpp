// SPDX-License-Identifier: LicenseRef-Proprietary
// crash-child <beta folder> <mode> [photo paths...]
// Starts the problem reporter as the application does, prints whether the previous run ended
// suddenly, marks the photos as being decoded, then ends as <mode> says: "quit" (normally),
// "segv", "abort", "exception" (an uncaught std::runtime_error), "throw-int" (an uncaught int),
// "pool-overflow" (a stack overflow on a task pool's worker), "executor-overflow" (on a serial
// executor's thread).
#include "diagnostics/BetaReporter.h"
#include "diagnostics/CrashContext.h"
#include "platform/SerialExecutor.h"
#include "platform/TaskPool.h"

#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

// Recursion the compiler cannot fold into a loop: each call keeps a frame until the stack runs out.
[[gnu::noinline]] int deeper(int depth) {
    volatile char frame[512];
    frame[depth % sizeof frame] = static_cast<char>(depth);
    return deeper(depth + 1) + frame[0];
}

}  // namespace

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
    if (mode == "pool-overflow") {
        corvane::platform::TaskPool pool("overflow", 1);
        pool.submit([] { std::printf("%d\n", deeper(0)); });
        for (;;) ::pause();
    }
    if (mode == "executor-overflow") {
        corvane::platform::SerialExecutor executor("overflow");
        executor.async([] { std::printf("%d\n", deeper(0)); });
        for (;;) ::pause();
    }
    return 3;
}
