// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once
// The shoot folders the preview benchmarks share: RAW files (1,000 unless told) copied from the
// real camera samples by the shared make-shoot tool, made once under /tmp and reused.

#include "MediaPreview/PhotoFolder.h"
#include "platform/Files.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace corvane::bench {

inline std::string shootFolder(int argc, char** argv, int count = 1000) {
    if (argc > 1) return argv[1];
    const std::string folder = "/tmp/corvane-shoot-" + std::to_string(count);
    const auto listed = PhotoFolder::open(folder, false);
    if (listed && listed->files.size() >= static_cast<std::size_t>(count)) return folder;
    std::fprintf(stderr, "making %s with make-shoot...\n", folder.c_str());
    const std::string tool = std::string(CORVANE_TOOLS_DIR) + "/make-shoot";
    std::vector<std::string> arguments = {tool, folder, "--count", std::to_string(count)};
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

}  // namespace corvane::bench
