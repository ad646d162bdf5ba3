// SPDX-License-Identifier: LicenseRef-Proprietary
// The viewer stepping forward through a shoot of 1,000 RAW files at 8 photos a second, with the
// prefetcher and the real decoder at screen(2880), the viewer's window (6 ahead, 3 behind) and
// the viewer's cache budget: how often the photo asked for was already in the cache at screen
// size (the first two steps left out), and the peak resident memory against the cache budget.
//   stepping [folder] [photos per second] [steps]
//   (default: /tmp/corvane-shoot-1000, made by make-shoot when missing; 8; every photo)
#include "MediaPreview/PhotoFolder.h"
#include "MediaPreview/Prefetcher.h"
#include "MediaPreview/PreviewDecoder.h"
#include "bench/ShootFolder.h"
#include "platform/ManualDispatcher.h"
#include "platform/SystemInfo.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace corvane;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    const std::string folder = bench::shootFolder(argc, argv);
    if (folder.empty()) return 1;
    const double perSecond = argc > 2 ? std::atof(argv[2]) : 8.0;
    const auto listed = PhotoFolder::open(folder, false);
    if (!listed || listed->files.empty()) return 1;
    const auto count = static_cast<std::int64_t>(listed->files.size());
    const std::int64_t steps = argc > 3 ? std::min<std::int64_t>(std::atoll(argv[3]), count) : count;

    const std::int64_t budget = PreviewCache::viewerBudget(platform::SystemInfo::physicalMemory());
    const PreviewLevel screen = PreviewLevel::screen(2880);
    platform::ManualDispatcher main;
    Prefetcher prefetcher(std::make_shared<PreviewCache>(budget), std::make_shared<PreviewDecoder>(std::make_shared<DecoderSettings>(true)),
                          screen, Prefetcher::defaultConcurrency(), main);
    const auto subscription = prefetcher.updates([](const PreviewArrival&) {});
    prefetcher.setFiles(listed->files);

    // The viewer asks for the photo, shows what the cache holds, then tells the prefetcher where it is.
    std::int64_t asked = 0, hits = 0, unreadable = 0;
    const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / perSecond));
    const auto start = Clock::now();
    for (std::int64_t i = 0; i < steps; ++i) {
        main.runUntil([&] { return Clock::now() >= start + interval * i; }, std::chrono::seconds(10));
        const auto shown = prefetcher.cachedPreview(i);
        if (i >= 2) {
            ++asked;
            if (shown && shown->level >= screen) ++hits;
            if (prefetcher.isUnreadable(i)) ++unreadable;
        }
        prefetcher.update(i, +1, {6, 3, 0});
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double peakMb = static_cast<double>(platform::SystemInfo::peakResidentMemory()) / 1e6;
    const double budgetMb = static_cast<double>(budget) / 1e6;
    const double hitRate = asked ? static_cast<double>(hits) / static_cast<double>(asked) : 0;

    std::printf("%lld steps in %.1f s (%.1f a second), %d decodes at a time; %lld unreadable\n", static_cast<long long>(steps), seconds,
                static_cast<double>(steps) / seconds, prefetcher.maxConcurrent(), static_cast<long long>(unreadable));
    std::printf("cache: %.0f MB used of a budget of %.0f MB; peak resident memory %.0f MB\n",
                static_cast<double>(prefetcher.cache()->usedBytes()) / 1e6, budgetMb, peakMb);
    std::printf("in the cache when asked for: %lld of %lld\n", static_cast<long long>(hits), static_cast<long long>(asked));
    std::printf("result hit_rate %.4f\n", hitRate);
    std::printf("result peak_over_budget_mb %.0f\n", peakMb - budgetMb);
    return 0;
}
