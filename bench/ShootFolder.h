// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once
// The shoot folders the preview benchmarks share: RAW files (1,000 unless told) copied from the
// real camera samples by the shared make-shoot tool, made once under /tmp and reused.

#include "MediaPreview/PhotoFolder.h"
#include "platform/Files.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace corvane::bench {

// The folder given on the command line, else `count` RAW files (and a JPEG twin for every
// `twins`-th, when above 0) made once under /tmp; empty when make-shoot fails.
inline std::string shootFolder(int argc, char** argv, int count = 1000, int twins = 0) {
    if (argc > 1) return argv[1];
    std::string folder = "/tmp/corvane-shoot-" + std::to_string(count);
    if (twins > 0) folder += "-twins-" + std::to_string(twins);
    const auto listed = PhotoFolder::open(folder, false);
    if (listed && listed->files.size() >= static_cast<std::size_t>(count)) return folder;
    std::fprintf(stderr, "making %s with make-shoot...\n", folder.c_str());
    const std::string tool = std::string(CORVANE_TOOLS_DIR) + "/make-shoot";
    std::vector<std::string> arguments = {tool, folder, "--count", std::to_string(count)};
    if (twins > 0) arguments.insert(arguments.end(), {"--twins", std::to_string(twins)});
    std::vector<char*> argvOut;
    for (auto& argument : arguments) argvOut.push_back(argument.data());
    argvOut.push_back(nullptr);
    pid_t child = 0;
    int status = 0;
    if (::posix_spawn(&child, tool.c_str(), nullptr, nullptr, argvOut.data(), environ) != 0 || ::waitpid(child, &status, 0) < 0 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "make-shoot failed\n");
        return {};
    }
    return folder;
}

// A private home and XDG folders under /tmp for an application run, so that a benchmark never
// touches the real ones; offscreen windows. The home's path, or empty when it cannot be made.
inline std::string privateHome(const char* prefix) {
    std::string scratch = std::string("/tmp/") + prefix + "-XXXXXX";
    if (!::mkdtemp(scratch.data())) return {};
    ::setenv("HOME", scratch.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (scratch + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (scratch + "/data").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (scratch + "/state").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", scratch.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return scratch;
}

}  // namespace corvane::bench
