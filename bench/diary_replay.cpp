// SPDX-License-Identifier: LicenseRef-Proprietary
// Replays a synthetic marks diary of 1,000,000 lines into a CullStore: the diary only grows and is
// replayed at every launch, so its replay rate bounds the launch time of a long-used installation.
//   diary_replay [lines]
#include "CullCore/CullDiary.h"
#include "CullCore/CullStore.h"
#include "platform/ManualDispatcher.h"

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

using namespace corvane;

int main(int argc, char** argv) {
    const long lines = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    char folder[] = "/tmp/corvane-bench-diary-XXXXXX";
    if (!::mkdtemp(folder)) return 2;
    const std::string file = std::string(folder) + "/diario.jsonl";

    // A diary as a long culling career writes it: 20,000 photos in 200 folders, mostly marks,
    // one line in five a first view, rejects with identities.
    {
        std::ofstream out(file, std::ios::binary);
        std::mt19937 random(42);
        const auto start = platform::Clock::now() - std::chrono::hours(24 * 365);
        for (long i = 0; i < lines; ++i) {
            const int photo = static_cast<int>(random() % 20000);
            DiaryEntry entry;
            entry.path = "/home/photographer/Pictures/Shoots/2024-05-" + std::to_string(photo / 100) + " Wedding/DSC_" +
                         std::to_string(photo) + ".NEF";
            entry.time = start + std::chrono::seconds(i * 7);
            if (random() % 5 == 0) {
                entry.kind = DiaryEntry::Kind::viewed;
            } else {
                const int roll = static_cast<int>(random() % 10);
                Marks marks(roll % 6, roll < 3 ? std::optional<LabelColor>(allLabelColors[roll]) : std::nullopt,
                            roll == 9 ? Flag::reject : (roll == 8 ? Flag::pick : Flag::none));
                entry.marks = marks;
                if (marks.flag == Flag::reject) entry.identity = FileIdentity{24'000'000 + photo, 1'714'000'000 + photo};
            }
            out << entry.encode() << '\n';
        }
    }
    const auto bytes = std::filesystem::file_size(file);

    platform::ManualDispatcher main;
    CullStore store(std::make_shared<CullDiary>(file));
    bool done = false;
    const auto begin = std::chrono::steady_clock::now();
    store.loadDiary(main, [&] { done = true; });
    main.runUntil([&] { return done; }, std::chrono::minutes(5));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    std::filesystem::remove_all(folder);
    std::printf("diary: %ld lines, %.1f MB\n", lines, static_cast<double>(bytes) / 1e6);
    std::printf("replay: %.3f s (read, decode and apply)\n", seconds);
    std::printf("result diary_replay %.0f lines/s\n", static_cast<double>(lines) / seconds);
    return done ? 0 : 1;
}
