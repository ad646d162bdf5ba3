// SPDX-License-Identifier: LicenseRef-Proprietary
// Owners destroyed at random moments while their decodes end: run under the sanitizer builds too.
#include "MediaPreview/Prefetcher.h"
#include "MediaPreview/ThumbnailLoader.h"
#include "MediaPreview/tests/FakeDecoder.h"
#include "platform/ManualDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>

using namespace corvane;
using namespace corvane::testing;

namespace {

std::vector<std::string> stressPhotos(int count) {
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) files.push_back("/shoot/IMG_" + std::to_string(i) + ".CR3");
    return files;
}

// Spins for a random short while: the owner goes at a different moment of its decodes each round.
void spinFor(std::mt19937& random) {
    std::atomic<unsigned> sink{0};
    const unsigned count = random() % 20000;
    for (unsigned i = 0; i < count; ++i) sink.fetch_add(i, std::memory_order_relaxed);
}

}  // namespace

TEST(LoaderLifetime, LoadersDestroyedWhileDecodesEndNeitherCrashNorDeliver) {
    platform::ManualDispatcher main;
    auto cache = std::make_shared<PreviewCache>(std::int64_t{1} << 40);
    auto decoder = std::make_shared<FakeDecoder>();
    std::mt19937 random(28);
    int delivered = 0;
    for (int round = 0; round < 150; ++round) {
        auto prefetcher = std::make_unique<Prefetcher>(cache, decoder, PreviewLevel::screen(640), 3, main);
        auto loader = std::make_unique<ThumbnailLoader>(cache, decoder, 3, main);
        prefetcher->setFiles(stressPhotos(40));
        loader->setFiles(stressPhotos(40));
        auto previews = prefetcher->updates([&](const PreviewArrival&) { ++delivered; });
        auto thumbnails = loader->updates([&](const PreviewArrival&) { ++delivered; });
        prefetcher->update(round % 40, round % 2 ? +1 : -1, {6, 2, 0});
        loader->request(round % 30, round % 30 + 10, 5, 160 + round);
        spinFor(random);
        if (round % 2) {
            prefetcher.reset();
            loader.reset();
        } else {
            loader.reset();
            prefetcher.reset();
        }
        // What was posted before the owners went may still arrive; nothing after.
        main.runPending();
        cache->trim(0);
    }
    ASSERT_TRUE(decoder->waitUntilIdle());
    const int before = delivered;
    main.runPending();
    EXPECT_EQ(delivered, before) << "no arrival is announced once its owner is gone";
}
