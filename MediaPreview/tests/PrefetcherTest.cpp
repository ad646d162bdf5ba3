// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/Prefetcher.h"
#include "MediaPreview/tests/FakeDecoder.h"
#include "platform/ManualDispatcher.h"
#include "testsupport/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <thread>

using namespace corvane;
using namespace corvane::testing;
using ::testing::UnorderedElementsAreArray;

namespace {

// Screen is the level every prefetcher in these tests is built for; small and full are the other
// two levels its jobs use.
const PreviewLevel screen = PreviewLevel::screen(2880);
const PreviewLevel small = PreviewLevel::small();
const PreviewLevel full = PreviewLevel::full();

std::vector<std::string> photoPaths(int count) {
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) files.push_back("/shoot/IMG_" + std::to_string(i) + ".CR3");
    return files;
}

std::string photoAt(int i) { return "/shoot/IMG_" + std::to_string(i) + ".CR3"; }

// An image sized from the level's side, half as tall as wide, or 1000 wide when the level has no
// side.
DecodedPreview previewAt(PreviewLevel level) {
    const int side = level.hasSide() ? level.side() : 1000;
    return DecodedPreview(platform::Image::allocate(side, side / 2), level);
}

class PrefetcherTest : public ::testing::Test {
protected:
    // Held decodes are let go and finished, so none is still running when the fixture's decoder,
    // cache and dispatcher go.
    void TearDown() override {
        decoder->release();
        decoder->waitUntilIdle();
    }

    // Shares the fixture's cache and decoder and lists IMG_0 up to IMG_(files-1), so positions and
    // photoAt numbers match.
    std::unique_ptr<Prefetcher> make(int maxConcurrent, int files = 10) {
        auto prefetcher = std::make_unique<Prefetcher>(cache, decoder, screen, maxConcurrent, main);
        prefetcher->setFiles(photoPaths(files));
        return prefetcher;
    }

    // Every job of one update in order: with one decode at a time held, the first job runs and the
    // rest wait in the queue.
    std::vector<Prefetcher::Job> jobsOf(Prefetcher& prefetcher) {
        const auto snapshot = prefetcher.snapshot();
        std::vector<Prefetcher::Job> jobs = snapshot.running;
        jobs.insert(jobs.end(), snapshot.queued.begin(), snapshot.queued.end());
        return jobs;
    }

    // The fixture decoder is passed too, so settling also waits for its decodes to end.
    void settle(Prefetcher& prefetcher) { ASSERT_TRUE(corvane::testing::settle(prefetcher, *decoder, main)); }

    platform::ManualDispatcher main;
    // A capacity of 2^40, far above what these images take, so only trim(0) empties it.
    std::shared_ptr<PreviewCache> cache = std::make_shared<PreviewCache>(std::int64_t{1} << 40);
    std::shared_ptr<FakeDecoder> decoder = std::make_shared<FakeDecoder>();
};

}  // namespace

// The order traced for 5, -1, {6, 3, 2}: photo 5 at small, screen and full, then ahead going down
// to 4, 3, 2, 1, 0 (only five exist), then three behind (6, 7, 8), then full for the first two
// ahead (4, 3). At 9 going up there is nothing ahead of the last photo. Direction 0 queues like
// +1, and positions 10 and -1 are outside the list and queue nothing.
TEST_F(PrefetcherTest, QueuesTheCurrentPhotoThenAheadThenBehindThenFullAhead) {
    using Jobs = std::vector<Prefetcher::Job>;
    struct Case {
        std::int64_t index;
        int direction;
        PrefetchWindow window;
        Jobs jobs;
    };
    auto screens = [](std::initializer_list<int> positions) {
        Jobs jobs;
        for (int p : positions) jobs.push_back({photoAt(p), screen});
        return jobs;
    };
    auto join = [](std::initializer_list<Jobs> parts) {
        Jobs all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const Case cases[] = {
        {0, +1, {6, 3, 0}, join({{{photoAt(0), small}, {photoAt(0), screen}}, screens({1, 2, 3, 4, 5, 6})})},
        {0, 0, {6, 3, 0}, join({{{photoAt(0), small}, {photoAt(0), screen}}, screens({1, 2, 3, 4, 5, 6})})},
        {5, -1, {6, 3, 2},
         join({{{photoAt(5), small}, {photoAt(5), screen}, {photoAt(5), full}}, screens({4, 3, 2, 1, 0, 6, 7, 8}),
               {{photoAt(4), full}, {photoAt(3), full}}})},
        {9, +1, {6, 3, 2}, join({{{photoAt(9), small}, {photoAt(9), screen}, {photoAt(9), full}}, screens({8, 7, 6})})},
        {10, +1, {6, 3, 2}, {}},
        {-1, +1, {6, 3, 2}, {}},
    };
    for (const Case& c : cases) {
        // A fresh cache for each case, so one case's finished decodes do not satisfy the next
        // case's jobs.
        cache = std::make_shared<PreviewCache>(std::int64_t{1} << 40);
        // With decodes held and one allowed at a time, the first job stays running and all the
        // rest stay queued, so jobsOf sees the whole order.
        decoder->hold();
        auto prefetcher = make(1);
        prefetcher->update(c.index, c.direction, c.window);
        EXPECT_EQ(jobsOf(*prefetcher), c.jobs) << "update(" << c.index << ", " << c.direction << ")";
        // Every held job finishes before the next case makes its own prefetcher.
        decoder->release();
        decoder->waitUntilIdle();
    }
}

// A cached full preview satisfies every lower level, so photo 0 gets no job. A small one, a screen
// one at 1920 (below 2880), or a developed one satisfies no screen or full job, so photos 1 to 3
// each get a screen job and a full job.
TEST_F(PrefetcherTest, WhatTheCacheHoldsIsNotDecodedAgain) {
    decoder->hold();
    auto prefetcher = make(1, 4);
    cache->insert(previewAt(full), {photoAt(0), full});
    cache->insert(previewAt(small), {photoAt(1), small});
    cache->insert(previewAt(PreviewLevel::screen(1920)), {photoAt(2), PreviewLevel::screen(1920)});  // smaller than the screen
    cache->insert(previewAt(PreviewLevel::developed()), {photoAt(3), PreviewLevel::developed()});    // never satisfies
    prefetcher->update(0, +1, {3, 0, 3});
    EXPECT_EQ(jobsOf(*prefetcher), (std::vector<Prefetcher::Job>{{photoAt(1), screen}, {photoAt(2), screen}, {photoAt(3), screen},
                                                                 {photoAt(1), full}, {photoAt(2), full}, {photoAt(3), full}}));
    // The photo cached small gets no small job when it is the current one.
    decoder->release();
    settle(*prefetcher);
    // trim(0) empties the cache; only photo 1's small preview is put back.
    cache->trim(0);
    cache->insert(previewAt(small), {photoAt(1), small});
    decoder->hold();
    // Photo 1 is current, so it gets screen and full; full ahead takes photo 2. There is no small
    // job because one is cached.
    prefetcher->update(1, +1, {0, 0, 1});
    EXPECT_EQ(jobsOf(*prefetcher), (std::vector<Prefetcher::Job>{{photoAt(1), screen}, {photoAt(1), full}, {photoAt(2), full}}));
}

TEST_F(PrefetcherTest, RepeatedUpdatesStartNothingNew) {
    decoder->hold();
    auto prefetcher = make(4);
    // At position 3 of 10, the jobs are small and screen for 3, six ahead (4 to 9) and three
    // behind (2, 1, 0): eleven in all.
    prefetcher->update(3, +1, {6, 3, 0});
    ASSERT_TRUE(decoder->waitForCalls(4));
    prefetcher->update(3, +1, {6, 3, 0});  // the running four are not queued again
    const auto queued = prefetcher->snapshot().queued;
    EXPECT_EQ(queued.size(), 11u - 4u);
    settle(*prefetcher);
    const std::size_t calls = decoder->calls().size();
    // Each of the eleven jobs was decoded once, with no repeat for the update made while four were
    // running.
    EXPECT_EQ(calls, 11u);
    prefetcher->update(3, +1, {6, 3, 0});  // everything is cached now
    prefetcher->drain();
    EXPECT_TRUE(prefetcher->snapshot().queued.empty());
    EXPECT_EQ(decoder->calls().size(), calls);
    EXPECT_EQ(prefetcher->cachedPreview(3)->level, screen);
    // Position 10 is past the last of the ten photos.
    EXPECT_FALSE(prefetcher->cachedPreview(10));
}

TEST_F(PrefetcherTest, RunsAtMostMaxConcurrentAndReplacesTheQueueWhileTheyRun) {
    decoder->hold();
    auto prefetcher = make(4, 40);
    prefetcher->update(0, +1, {6, 3, 0});
    ASSERT_TRUE(decoder->waitForCalls(4));
    // The second update replaces the queue while the first update's four decodes still run; its
    // eleven jobs are for positions 17 to 26.
    prefetcher->update(20, +1, {6, 3, 0});
    const auto snapshot = prefetcher->snapshot();
    EXPECT_EQ(snapshot.running.size(), 4u);
    ASSERT_FALSE(snapshot.queued.empty());
    EXPECT_EQ(snapshot.queued.front(), (Prefetcher::Job{photoAt(20), small})) << "the old queue is dropped";
    EXPECT_EQ(decoder->calls().size(), 4u) << "nothing starts until a running decode ends";
    settle(*prefetcher);
    EXPECT_LE(decoder->peak(), 4);
    // The four that ran were from the first update; every other decode is from the second.
    const auto calls = decoder->calls();
    EXPECT_EQ(calls.size(), 4u + 11u);
    // Compared as strings, every path from the second update, IMG_17 to IMG_26, is at or above
    // IMG_14.
    for (std::size_t i = 4; i < calls.size(); ++i) EXPECT_GE(calls[i].url, photoAt(14)) << calls[i].url;

    // A limit of zero or below becomes one, and a window with several jobs still runs only one at
    // a time.
    for (const int given : {0, -3}) {
        cache->trim(0);
        decoder->hold();
        auto single = make(given);
        EXPECT_EQ(single->maxConcurrent(), 1);
        const std::size_t before = decoder->calls().size();
        single->update(0, +1, {6, 0, 0});
        ASSERT_TRUE(decoder->waitForCalls(before + 1));
        EXPECT_EQ(single->snapshot().running.size(), 1u);
        settle(*single);
    }
}

TEST_F(PrefetcherTest, FailedPhotosAreUnreadableUntilTheNextList) {
    auto prefetcher = make(2, 4);
    // Photo 1 fails at every level; photo 2 fails only at full.
    decoder->fail(photoAt(1));
    decoder->fail(photoAt(2), full);
    std::vector<std::int64_t> positions;
    const auto subscription = prefetcher->updates([&](const PreviewArrival& arrival) { positions.push_back(arrival.position); });
    // Over four photos this queues 0 small, screen and full, screens for 1 to 3, and full for 1 to
    // 3.
    prefetcher->update(0, +1, {3, 0, 3});
    settle(*prefetcher);
    EXPECT_TRUE(prefetcher->isUnreadable(1));
    EXPECT_FALSE(prefetcher->isUnreadable(2)) << "a failed full preview marks nothing";
    EXPECT_FALSE(prefetcher->isUnreadable(0));
    EXPECT_FALSE(prefetcher->isUnreadable(-1));
    EXPECT_FALSE(prefetcher->isUnreadable(4));
    // Failures are announced too: photo 1's screen and full jobs both failed.
    EXPECT_EQ(std::count(positions.begin(), positions.end(), 1), 2);

    decoder->hold();
    // Photo 1 is unreadable and gets nothing. Photo 2's screen and photo 0's previews are cached.
    // Photo 2's full failure marked nothing, so its full job is queued again.
    prefetcher->update(1, +1, {1, 1, 1});
    EXPECT_EQ(jobsOf(*prefetcher), (std::vector<Prefetcher::Job>{{photoAt(2), full}})) << "the unreadable photo gets no job at any level";

    settle(*prefetcher);
    // The same four paths, yet as a new list it clears the failures.
    prefetcher->setFiles(photoPaths(4));
    prefetcher->drain();
    EXPECT_FALSE(prefetcher->isUnreadable(1)) << "a new list forgets the failures (once the executor has run it)";
    decoder->hold();
    prefetcher->update(1, +1, {0, 0, 0});
    // Only the set of jobs is checked, not their order.
    EXPECT_THAT(jobsOf(*prefetcher), UnorderedElementsAreArray(std::vector<Prefetcher::Job>{{photoAt(1), small}, {photoAt(1), screen}}));
}

TEST_F(PrefetcherTest, ResultsOfAnOldListLandInTheCacheAndAreAnnouncedAtTheirNewPositions) {
    decoder->hold();
    auto prefetcher = make(2, 4);
    std::vector<std::int64_t> positions;
    const auto subscription = prefetcher->updates([&](const PreviewArrival& arrival) { positions.push_back(arrival.position); });
    // Two decodes are allowed, so both of photo 0's jobs run and photo 1's screen job waits in the
    // queue.
    prefetcher->update(0, +1, {1, 0, 0});  // runs (0 small) and (0 screen); (1 screen) waits
    ASSERT_TRUE(decoder->waitForCalls(2));
    // In the new list photo 0 is at position 1, so both of its finished decodes are announced
    // there, and photo 1's queued job is dropped.
    prefetcher->setFiles({photoAt(7), photoAt(0)});
    settle(*prefetcher);
    EXPECT_EQ(decoder->calls().size(), 2u) << "the new list emptied the queue";
    EXPECT_TRUE(cache->preview({photoAt(0), screen}));
    EXPECT_TRUE(cache->preview({photoAt(0), small}));
    EXPECT_EQ(positions, (std::vector<std::int64_t>{1, 1}));

    // A photo no longer listed is cached but not announced.
    decoder->hold();
    // Position 0 is now photo 7, which gets small and screen; photo 0, ahead, is already cached.
    prefetcher->update(0, +1, {1, 0, 0});  // photo 7 small and screen; photo 0 is cached
    ASSERT_TRUE(decoder->waitForCalls(4));
    // Photo 7 is left out of the list, so its two results are cached but not announced: positions
    // stays at two.
    prefetcher->setFiles({photoAt(0)});
    settle(*prefetcher);
    EXPECT_EQ(decoder->calls().size(), 4u);
    EXPECT_TRUE(cache->preview({photoAt(7), small}));
    EXPECT_EQ(positions.size(), 2u);
}

TEST_F(PrefetcherTest, EveryStreamGetsEveryPositionUntilCancelled) {
    auto prefetcher = make(1, 3);
    std::vector<std::int64_t> first, second;
    auto one = prefetcher->updates([&](const PreviewArrival& arrival) { first.push_back(arrival.position); });
    auto two = prefetcher->updates([&](const PreviewArrival& arrival) { second.push_back(arrival.position); });
    // Three photos, two ahead: 0 small, 0 screen, 1 and 2 screen, so each stream gets positions 0,
    // 0, 1 and 2.
    prefetcher->update(0, +1, {2, 0, 0});
    settle(*prefetcher);
    EXPECT_THAT(first, UnorderedElementsAreArray({0, 0, 1, 2}));
    EXPECT_EQ(second, first);

    one.cancel();
    EXPECT_FALSE(one.isActive());
    EXPECT_TRUE(two.isActive());
    // Only photo 2's full job is left, so the one stream still open gets one more arrival at 2.
    prefetcher->update(2, +1, {0, 0, 1});
    settle(*prefetcher);
    EXPECT_EQ(first.size(), 4u);
    EXPECT_EQ(second.size(), 5u);
    EXPECT_EQ(second.back(), 2);
}

TEST_F(PrefetcherTest, ADecodeOutlivingThePrefetcherIsDropped) {
    decoder->hold();
    auto prefetcher = make(1, 3);
    std::vector<std::int64_t> positions;
    auto subscription = prefetcher->updates([&](const PreviewArrival& arrival) { positions.push_back(arrival.position); });
    prefetcher->update(0, +1, {0, 0, 0});
    ASSERT_TRUE(decoder->waitForCalls(1));
    // The held decode still runs after this. Once released, its result is neither cached
    // (usedBytes stays 0) nor announced.
    prefetcher.reset();  // does not wait for the held decode
    decoder->release();
    ASSERT_TRUE(decoder->waitUntilIdle());
    // Running the dispatcher for a while gives anything the ended decode posted a chance to run.
    main.runFor(std::chrono::milliseconds(20));
    EXPECT_EQ(cache->usedBytes(), 0);
    EXPECT_TRUE(positions.empty());
    subscription.cancel();  // after its prefetcher is gone: nothing to reach, nothing breaks
}

TEST_F(PrefetcherTest, ArrivalsNameTheirPreviewAndAreDroppedOnceTheirListIsReplaced) {
    auto prefetcher = make(1, 3);
    decoder->fail(photoAt(1));
    std::vector<PreviewArrival> arrivals;
    auto subscription = prefetcher->updates([&](const PreviewArrival& arrival) { arrivals.push_back(arrival); });
    const std::uint64_t first = prefetcher->listVersion();
    prefetcher->update(0, +1, {1, 0, 0});
    // Polls the snapshot rather than settling, so the results stay posted and unrun on the
    // dispatcher.
    for (auto snapshot = prefetcher->snapshot(); !snapshot.running.empty() || !snapshot.queued.empty(); snapshot = prefetcher->snapshot())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Photo 0 small, photo 0 screen and photo 1's failed screen job.
    EXPECT_EQ(main.pendingCount(), 3u) << "three arrivals on their way to the main thread";
    // Each new list, even of the same paths, counts the version up by one.
    const std::uint64_t second = prefetcher->setFiles(photoPaths(3));
    EXPECT_EQ(second, first + 1);
    main.runPending();
    EXPECT_TRUE(arrivals.empty()) << "arrivals of the replaced list are dropped, though the photos are listed again";

    prefetcher->update(0, +1, {1, 0, 0});
    settle(*prefetcher);
    // Photo 1 has no file at all: its failure tells that it is gone.
    EXPECT_EQ(arrivals, (std::vector<PreviewArrival>{{{photoAt(1), screen}, false, 1, second, true}}))
        << "photo 0 is cached; photo 1 failed again under the new list";
}

// A photo whose file went away after it was listed (its folder renamed or moved, the file deleted)
// is told from one that is there and cannot be read: both fail, only the first is gone.
TEST_F(PrefetcherTest, AFailureTellsAPhotoWhoseFileIsGoneFromOneThatCannotBeRead) {
    corvane::testing::TempDir dir;
    // This file stays in place but the decoder fails it, so it is unreadable without being gone.
    const std::string damaged = dir.write("shoot/IMG_0.CR3", "cut short");
    const std::string moved = dir.write("shoot/IMG_1.CR3", "whole");
    decoder->fail(damaged);
    decoder->fail(moved);  // as the decoder fails for a file that is not there
    Prefetcher prefetcher(cache, decoder, screen, 2, main);
    prefetcher.setFiles({damaged, moved});
    // The file moves out of shoot/ after it was listed, so at the time of its failure nothing is
    // at its listed path.
    ASSERT_EQ(std::rename(moved.c_str(), (dir.path() + "/IMG_1.CR3").c_str()), 0);
    std::vector<PreviewArrival> arrivals;
    auto subscription = prefetcher.updates([&](const PreviewArrival& arrival) { arrivals.push_back(arrival); });
    prefetcher.update(0, +1, {1, 0, 0});
    settle(prefetcher);
    EXPECT_TRUE(prefetcher.isUnreadable(0));
    EXPECT_FALSE(prefetcher.isGone(0));
    EXPECT_TRUE(prefetcher.isUnreadable(1));
    EXPECT_TRUE(prefetcher.isGone(1));
    for (const PreviewArrival& arrival : arrivals) {
        SCOPED_TRACE(arrival.key.url);
        EXPECT_FALSE(arrival.decoded);
        EXPECT_EQ(arrival.gone, arrival.key.url == moved);
    }
    // The window of one ahead gives photo 0 small and screen and photo 1 screen; all three fail.
    EXPECT_EQ(arrivals.size(), 3u) << "photo 0 small and at screen size, photo 1 at screen size";
}
