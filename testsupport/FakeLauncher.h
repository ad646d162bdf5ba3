// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/ProcessLauncher.h"

#include <map>
#include <string>
#include <vector>

namespace corvane::testing {

// Records every program it is asked to run (program first, then its arguments) and answers per
// program; a program without an answer is "not found".
struct FakeLauncher final : platform::ProcessLauncher {
    std::map<std::string, Outcome> answers;
    std::vector<std::vector<std::string>> runs;

    Outcome run(const std::string& program, const std::vector<std::string>& arguments) override {
        std::vector<std::string> call{program};
        call.insert(call.end(), arguments.begin(), arguments.end());
        runs.push_back(std::move(call));
        const auto answer = answers.find(program);
        return answer == answers.end() ? Outcome::notFound : answer->second;
    }
};

}  // namespace corvane::testing
