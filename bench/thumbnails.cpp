// SPDX-License-Identifier: LicenseRef-Proprietary
// The grid's thumbnails of a shoot of 1,000 RAW files at 180 pixels, through the thumbnail loader
// and the real decoder: the time until the first screenful (60 thumbnails) is delivered, and the
// thumbnails per second for the whole folder, against the rate of one core decoding them one
// after the other.
//   thumbnails [folder]     (default: /tmp/corvane-shoot-1000, made by make-shoot when missing)
#include "MediaPreview/PhotoFolder.h"
#include "MediaPreview/PreviewDecoder.h"
#include "MediaPreview/ThumbnailLoader.h"
#include "bench/ShootFolder.h"
#include "platform/ManualDispatcher.h"
#include "platform/SystemInfo.h"

#include <chrono>
#include <cstdio>
#include <set>

using namespace corvane;
using Clock = std::chrono::steady_clock;

namespace {

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = bench::shootFolder(argc, argv);
    if (folder.empty()) return 1;
    const auto listStart = Clock::now();
    const auto listed = PhotoFolder::open(folder, false);
    if (!listed || listed->files.empty()) return 1;
    const double listMs = secondsSince(listStart) * 1000;
    const auto& files = listed->files;
    const auto count = static_cast<std::int64_t>(files.size());
    constexpr int side = 180;
    const auto settings = std::make_shared<DecoderSettings>(true);

    // One core: every photo of the folder, one after the other, on this thread.
    const PreviewDecoder single(settings);
    for (std::size_t i = 0; i < 10 && i < files.size(); ++i) single.decode(files[i], PreviewLevel::thumbnail(side));  // warm up
    const auto oneStart = Clock::now();
    for (const auto& file : files) single.decode(file, PreviewLevel::thumbnail(side));
    const double oneCoreRate = static_cast<double>(files.size()) / secondsSince(oneStart);

    platform::ManualDispatcher main;
    ThumbnailLoader loader(std::make_shared<PreviewCache>(ThumbnailLoader::cacheBudget(platform::SystemInfo::physicalMemory())),
                           std::make_shared<PreviewDecoder>(settings), ThumbnailLoader::defaultConcurrency, main);
    std::set<std::int64_t> delivered;
    std::int64_t firstScreen = 0;
    const auto subscription = loader.updates([&](const PreviewArrival& arrival) {
        const std::int64_t position = arrival.position;
        delivered.insert(position);
        if (position < 60) ++firstScreen;
    });
    // The grid shows 60 items in rows of 6 and asks for two rows' worth on each side; once they are
    // there, the rest of the folder (as if the user scrolled through it).
    const auto start = Clock::now();
    loader.setFiles(files);
    loader.request(0, 60, 12, side);
    main.runUntil([&] { return firstScreen >= 60; }, std::chrono::seconds(60));
    const double firstScreenMs = secondsSince(start) * 1000;
    loader.request(0, count, 0, side);
    main.runUntil([&] { return static_cast<std::int64_t>(delivered.size()) >= count; }, std::chrono::minutes(10));
    const double total = secondsSince(start);
    const double rate = static_cast<double>(delivered.size()) / total;

    int cached = 0;
    for (std::int64_t i = 0; i < count; ++i) cached += loader.cachedThumbnail(i, side) ? 1 : 0;
    std::printf("%lld photos listed in %.1f ms; %d thumbnails cached (%.0f MB of %.0f MB)\n", static_cast<long long>(count), listMs, cached,
                static_cast<double>(loader.cache()->usedBytes()) / 1e6, static_cast<double>(loader.cache()->budgetBytes()) / 1e6);
    std::printf("one core: %.1f thumbnails/s; loader (%d at a time, %u processors): %.1f thumbnails/s, %.2f x one core\n", oneCoreRate,
                loader.maxConcurrent(), platform::SystemInfo::processorCount(), rate, rate / oneCoreRate);
    std::printf("first screen of 60: %.1f ms; whole folder: %.2f s\n", firstScreenMs, total);
    std::printf("result thumbnails_speedup %.2f\n", rate / oneCoreRate);
    std::printf("result first_screen_ms %.1f\n", firstScreenMs);
    std::printf("result thumbnails_per_s %.1f\n", rate);
    return 0;
}
