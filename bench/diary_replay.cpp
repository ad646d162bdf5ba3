// SPDX-License-Identifier: LicenseRef-Proprietary
// Replays a synthetic marks diary of 1,000,000 lines into a CullStore: the diary only grows and is
// replayed at every launch, so its replay rate bounds the launch time of a long-used installation,
// and its memory must not grow with the file. Figures: the replay's rate; its peak resident memory
// above what the final store keeps; its time over a bare line read of the same file (read and
// split into lines, nothing decoded).
//   diary_replay [lines]
#include "CullCore/CullDiary.h"
#include "CullCore/CullStore.h"
#include "platform/JsonLines.h"
#include "platform/ManualDispatcher.h"

#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

using namespace corvane;

namespace {

// A "VmRSS" or "VmHWM" figure of this process, in bytes.
double statusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field)) return std::atof(line.c_str() + std::strlen(field) + 1) * 1024;
    return 0;
}

// Starts the peak ("VmHWM") anew from the current resident size.
bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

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

    // The bare line read, once to bring the file into the page cache for both, then timed. Both
    // figures are the best of three rounds, which the machine's other work disturbs least.
    long count = 0;
    const auto countLines = [&](std::string_view) { ++count; };
    platform::JsonLines::forEachLine(file, countLines);
    double readSeconds = 1e9, replaySeconds = 1e9;
    double before = 0, after = 0, peak = 0, storeBytes = 0;
    bool peakReset = false, done = false;
    for (int round = 0; round < 3; ++round) {
        count = 0;
        const auto readBegin = std::chrono::steady_clock::now();
        platform::JsonLines::forEachLine(file, countLines);
        readSeconds = std::min(readSeconds, seconds(readBegin));

        platform::ManualDispatcher main;
        CullStore store(std::make_shared<CullDiary>(file));
        ::malloc_trim(0);
        if (round == 0) {
            peakReset = resetPeak();
            before = statusBytes("VmRSS:");
        }
        done = false;
        const auto begin = std::chrono::steady_clock::now();
        store.loadDiary(main, [&] { done = true; });
        main.runUntil([&] { return done; }, std::chrono::minutes(5));
        replaySeconds = std::min(replaySeconds, seconds(begin));
        if (!done) break;
        if (round == 0) {
            // What the replay let go is handed back, so that what stays resident is the store.
            ::malloc_trim(0);
            after = statusBytes("VmRSS:");
            peak = statusBytes("VmHWM:");
            storeBytes = after - before;
        }
    }

    std::filesystem::remove_all(folder);
    constexpr double megabyte = 1 << 20;
    std::printf("diary: %ld lines (%ld read), %.1f MB\n", lines, count, static_cast<double>(bytes) / megabyte);
    std::printf("bare line read: %.3f s; replay: %.3f s (read, decode and apply)\n", readSeconds, replaySeconds);
    std::printf("resident: %.1f MB before, %.1f MB peak%s, %.1f MB after (the store: %.1f MB)\n", before / megabyte,
                peak / megabyte, peakReset ? "" : " (since the start: the peak could not be reset)", after / megabyte,
                storeBytes / megabyte);
    std::printf("result diary_replay %.0f lines/s\n", static_cast<double>(lines) / replaySeconds);
    std::printf("result diary_replay_peak_mb %.1f MB\n", (peak - after) / megabyte);
    std::printf("result diary_replay_vs_read %.2f\n", replaySeconds / readSeconds);
    return done ? 0 : 1;
}
