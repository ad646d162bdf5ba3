// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/ThumbnailLoader.h"
#include "MediaPreview/tests/FakeDecoder.h"
#include "platform/ManualDispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

namespace {

std::string photoPath(int i) { return "/grid/DSC_" + std::to_string(i) + ".NEF"; }

std::vector<std::string> photos(int count) {
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) files.push_back(photoPath(i));
    return files;
}

// Each test gets its own dispatcher, a cache with a 2^40-byte budget (so no size-based eviction
// interferes) and a fake decoder that the tests hold so that queued jobs stay visible.
class ThumbnailLoaderTest : public ::testing::Test {
protected:
    // Releasing before waiting matters: a decoder still held would never become idle, and a decode
    // left running could outlive the fixture's cache and dispatcher.
    void TearDown() override {
        decoder->release();
        decoder->waitUntilIdle();
    }

    std::unique_ptr<ThumbnailLoader> make(int maxConcurrent, int files) {
        auto loader = std::make_unique<ThumbnailLoader>(cache, decoder, maxConcurrent, main);
        loader->setFiles(photos(files));
        return loader;
    }

    // With one decode at a time held: the running job, then the queue.
    std::vector<int> positionsOf(ThumbnailLoader& loader, int side) {
        // The snapshot lists running jobs before queued ones, so with one decode allowed the first
        // position is the job already started.
        const auto snapshot = loader.snapshot();
        std::vector<int> positions;
        for (const auto& jobs : {snapshot.running, snapshot.queued}) {
            for (const auto& job : jobs) {
                EXPECT_EQ(job.side, side);
                // Paths are "/grid/DSC_<i>.NEF", so the digits after the underscore give back the
                // photo's position: "DSC_17.NEF" yields 17.
                positions.push_back(std::stoi(job.url.substr(job.url.find('_') + 1)));
            }
        }
        return positions;
    }

    void settle(ThumbnailLoader& loader) { ASSERT_TRUE(corvane::testing::settle(loader, *decoder, main)); }

    void cacheThumbnail(int i, PreviewLevel level) {
        const int side = level.hasSide() ? level.side() : 1000;
        cache->insert(DecodedPreview(platform::Image::allocate(side, side / 2), level), {photoPath(i), level});
    }

    platform::ManualDispatcher main;
    std::shared_ptr<PreviewCache> cache = std::make_shared<PreviewCache>(std::int64_t{1} << 40);
    std::shared_ptr<FakeDecoder> decoder = std::make_shared<FakeDecoder>();
};

}  // namespace

TEST_F(ThumbnailLoaderTest, QueuesTheVisibleRangeThenAlternatelyBelowAndAbove) {
    struct Case {
        int files;
        std::int64_t lo, hi, margin;
        std::vector<int> positions;
    };
    const Case cases[] = {
        {100, 20, 30, 2, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 19, 31, 18}},
        {10, -5, 4, 1, {0, 1, 2, 3, 4}},
        {10, 7, 40, 3, {7, 8, 9, 6, 5, 4}},
        {10, 0, 10, std::numeric_limits<std::int64_t>::max(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {10, 2, 4, -1, {2, 3}},
        {100, 5, 5, 2, {}},
        {100, 8, 3, 2, {}},
    };
    for (const Case& c : cases) {
        // Emptying the cache between cases keeps thumbnails decoded by an earlier case from
        // satisfying this one.
        cache->trim(0);
        // Holding decodes freezes the queue so positionsOf sees every job; settle then lets them
        // finish before the next case.
        decoder->hold();
        auto loader = make(1, c.files);
        loader->request(c.lo, c.hi, c.margin, 256);
        EXPECT_EQ(positionsOf(*loader, 256), c.positions) << "request(" << c.lo << ", " << c.hi << ", " << c.margin << ")";
        settle(*loader);
    }
}

TEST_F(ThumbnailLoaderTest, AThumbnailDownToEightyPercentIsGoodEnough) {
    auto loader = make(1, 4);
    // A cached thumbnail counts when its side × 1.25 reaches the requested side: 205 × 1.25 =
    // 256.25 ≥ 256, while 204 × 1.25 = 255 falls short.
    cacheThumbnail(0, PreviewLevel::thumbnail(205));  // 205 × 1.25 = 256.25
    cacheThumbnail(1, PreviewLevel::thumbnail(204));  // 255
    cacheThumbnail(2, PreviewLevel::screen(2880));    // another level does not count
    cacheThumbnail(3, PreviewLevel::thumbnail(120));
    cacheThumbnail(3, PreviewLevel::thumbnail(512));  // the largest thumbnail is the one looked at
    EXPECT_EQ(loader->cachedThumbnail(0, 256)->level, PreviewLevel::thumbnail(205));
    EXPECT_FALSE(loader->cachedThumbnail(1, 256));
    EXPECT_FALSE(loader->cachedThumbnail(2, 256));
    EXPECT_EQ(loader->cachedThumbnail(3, 256)->level, PreviewLevel::thumbnail(512));
    EXPECT_FALSE(loader->cachedThumbnail(4, 256));
    EXPECT_FALSE(loader->cachedThumbnail(-1, 256));

    decoder->hold();
    loader->request(0, 4, 0, 256);
    // Photos 0 and 3 are already served from the cache, so only 1 and 2 are queued.
    EXPECT_EQ(positionsOf(*loader, 256), (std::vector<int>{1, 2}));
}

TEST_F(ThumbnailLoaderTest, StoresThumbnailsAndSkipsFailedPhotosUntilTheNextList) {
    auto loader = make(4, 6);
    decoder->fail(photoPath(2));
    std::vector<std::int64_t> positions;
    // The subscription is kept alive in a local for the whole test, and each arrival, failed or
    // not, records its position.
    const auto subscription = loader->updates([&](const PreviewArrival& arrival) { positions.push_back(arrival.position); });
    loader->request(0, 6, 0, 180);
    settle(*loader);
    EXPECT_THAT(positions, ::testing::UnorderedElementsAre(0, 1, 2, 3, 4, 5)) << "a failure is announced as well";
    EXPECT_EQ(loader->cachedThumbnail(5, 180)->level, PreviewLevel::thumbnail(180));
    EXPECT_TRUE(cache->preview({photoPath(5), PreviewLevel::thumbnail(180)}));

    // At a larger side every photo needs a new thumbnail, but the failed one is not asked for at any side.
    decoder->hold();
    loader->request(0, 6, 0, 400);
    EXPECT_THAT(positionsOf(*loader, 400), ::testing::UnorderedElementsAre(0, 1, 3, 4, 5));
    settle(*loader);

    // Setting the list again, even with the same paths, forgets the failure, so photo 2 is queued
    // once more.
    loader->setFiles(photos(6));
    decoder->hold();
    loader->request(2, 3, 0, 400);
    EXPECT_EQ(positionsOf(*loader, 400), (std::vector<int>{2}));
    // peak() records the most decodes at once, bounded by the maxConcurrent of 4 passed to make.
    EXPECT_LE(decoder->peak(), 4);
}

TEST_F(ThumbnailLoaderTest, CacheBudget) {
    constexpr std::uint64_t gib = std::uint64_t{1} << 30;
    // The expectations match one sixteenth of memory with a 512 MiB cap: 4 GiB gives 256 MiB, just
    // under 8 GiB gives (8 GiB − 16) / 16, and 64 GiB stays at 512 MiB.
    EXPECT_EQ(ThumbnailLoader::cacheBudget(4 * gib), std::int64_t{256} << 20);
    EXPECT_EQ(ThumbnailLoader::cacheBudget(8 * gib - 16), std::int64_t((8 * gib - 16) / 16));
    EXPECT_EQ(ThumbnailLoader::cacheBudget(8 * gib), std::int64_t{512} << 20);
    EXPECT_EQ(ThumbnailLoader::cacheBudget(64 * gib), std::int64_t{512} << 20);
}
