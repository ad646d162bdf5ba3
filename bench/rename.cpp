// SPDX-License-Identifier: LicenseRef-Proprietary
// Runs 20,000 camera file names through a stack of five operations (insert, replace, regular
// expression, letter case, clean-up) on one core, as a rename preview does for a large card. Names
// mix plain ASCII with accented client names, so both character paths are measured.
//   rename [names]
#include "RenameEngine/BlockedName.h"
#include "RenameEngine/RenameOperation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace corvane;
using Op = RenameOperation;

int main(int argc, char** argv) {
    const std::size_t count = argc > 1 ? static_cast<std::size_t>(std::atol(argv[1])) : 20'000;
    const char* clients[] = {"Rossi", "M\u00fcller", "Caf\u00e9 Noir", "Lindqvist", "\u00c5sa  B"};
    std::vector<FileName> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        char base[64];
        std::snprintf(base, sizeof base, "IMG_%04zu_%s", i % 10'000, clients[i % 5]);
        names.emplace_back(base, i % 3 == 0 ? "CR3" : "JPG");
    }
    const std::vector<RenameOperation> stack = {
        Op::Insert{"2024-05-04_", InsertPosition::start()},
        Op::Replace{Anchor{"IMG", false, Occurrence::first}, "DSC"},
        Op::ReplaceRegex{"_(\\d{4})_", "-$1-", Occurrence::first, true},
        Op::ChangeCase{CaseStyle::title},
        Op::CollapseWhitespace{},
    };
    const OperationContext context{BlockedName::defaultSeparators(), {}};

    std::vector<double> runs;
    std::size_t checksum = 0;
    for (int run = 0; run < 7; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (const auto& name : names) {
            FileName current = name;
            for (const auto& operation : stack) current = operation.perform(current, context).name;
            checksum += current.base.size();
        }
        runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(runs.begin(), runs.end());
    std::printf("%zu names through %zu operations, median of %zu runs (checksum %zu)\n", count, stack.size(), runs.size(),
                checksum);
    std::printf("fastest %.1f ms, slowest %.1f ms\n", runs.front(), runs.back());
    std::printf("result rename_20k_ms %.1f ms\n", runs[runs.size() / 2]);
}
