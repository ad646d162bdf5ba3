// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/PreviewCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

using namespace corvane;
using platform::Image;

namespace {

// Each preview costs four bytes per pixel of its image, so a 6000 × 4000 full preview costs
// 96,000,000 bytes and a 100 × 100 one 40,000.
DecodedPreview previewOf(int width, int height, PreviewLevel level) {
    return DecodedPreview(Image::allocate(width, height), level);
}

const std::string photo = "/shoot/IMG_0001.CR3";

}  // namespace

// Two 96 MB previews cannot both fit a 100 MB budget, so storing B must evict A and leave
// usedBytes at one preview's cost, not two.
TEST(PreviewCache, EvictsTheLeastRecentlyUsedDownToTheBudget) {
    PreviewCache cache(100'000'000);
    cache.insert(previewOf(6000, 4000, PreviewLevel::full()), {"/a", PreviewLevel::full()});
    EXPECT_EQ(cache.usedBytes(), 96'000'000);
    cache.insert(previewOf(6000, 4000, PreviewLevel::full()), {"/b", PreviewLevel::full()});
    EXPECT_EQ(cache.usedBytes(), 96'000'000);
    EXPECT_FALSE(cache.preview({"/a", PreviewLevel::full()}));
    EXPECT_TRUE(cache.preview({"/b", PreviewLevel::full()}));

    // A lookup counts as a use: A was looked at after B was stored, so C evicts B.
    PreviewCache lru(3 * 4 * 100 * 100);
    // The budget is 120,000 bytes. A and B cost 40,000 each; C at 100 × 200 costs 80,000, which
    // brings the total to 160,000. Evicting the least recently used entry, B, leaves A plus C at
    // exactly the budget.
    lru.insert(previewOf(100, 100, PreviewLevel::small()), {"/a", PreviewLevel::small()});
    lru.insert(previewOf(100, 100, PreviewLevel::small()), {"/b", PreviewLevel::small()});
    ASSERT_TRUE(lru.preview({"/a", PreviewLevel::small()}));
    lru.insert(previewOf(100, 200, PreviewLevel::small()), {"/c", PreviewLevel::small()});
    EXPECT_TRUE(lru.preview({"/a", PreviewLevel::small()}));
    EXPECT_FALSE(lru.preview({"/b", PreviewLevel::small()}));
    // best with a full limit still finds C's small entry, because small ranks below full.
    EXPECT_TRUE(lru.best("/c", PreviewLevel::full()));
    EXPECT_FALSE(lru.best("/b", PreviewLevel::full()));  // its level set went with it
    EXPECT_EQ(lru.usedBytes(), 3 * 4 * 100 * 100);
}

// A 16 × 16 preview costs 1,024 bytes, more than the whole 1,000-byte budget, so it is refused
// outright.
TEST(PreviewCache, RefusesWhatExceedsTheWholeBudgetAndCountsAKeyOnce) {
    PreviewCache small(1000);
    small.insert(previewOf(15, 15, PreviewLevel::small()), {"/keep", PreviewLevel::small()});  // 900 bytes
    small.insert(previewOf(16, 16, PreviewLevel::small()), {"/big", PreviewLevel::small()});   // 1,024 bytes
    EXPECT_FALSE(small.preview({"/big", PreviewLevel::small()}));
    EXPECT_TRUE(small.preview({"/keep", PreviewLevel::small()})) << "nothing is evicted for a refused preview";
    EXPECT_EQ(small.usedBytes(), 900);

    PreviewCache exact(1024);  // a preview costing exactly the budget is stored
    exact.insert(previewOf(16, 16, PreviewLevel::small()), {"/p", PreviewLevel::small()});
    EXPECT_EQ(exact.usedBytes(), 1024);

    // Storing under a key that is already present replaces the entry: the count stays one and
    // usedBytes is the second image's 24,000, not the sum of both.
    PreviewCache cache(1'000'000);
    const PreviewKey key{photo, PreviewLevel::screen(100)};
    cache.insert(previewOf(100, 50, PreviewLevel::screen(100)), key);
    cache.insert(previewOf(100, 60, PreviewLevel::screen(100)), key);
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_EQ(cache.usedBytes(), 100 * 60 * 4);
    EXPECT_EQ(cache.preview(key)->image.height(), 60);
}

// Three levels are stored for one photo, and best must return the highest of them that does not
// exceed the limit.
TEST(PreviewCache, BestIsTheHighestLevelNotAboveTheLimit) {
    PreviewCache cache(1'000'000'000);
    cache.insert(previewOf(180, 120, PreviewLevel::thumbnail(180)), {photo, PreviewLevel::thumbnail(180)});
    cache.insert(previewOf(2880, 1920, PreviewLevel::screen(2880)), {photo, PreviewLevel::screen(2880)});
    cache.insert(previewOf(6000, 4000, PreviewLevel::developed()), {photo, PreviewLevel::developed()});
    struct Case {
        PreviewLevel limit;
        std::optional<PreviewLevel> answer;
    };
    // A full limit skips developed because developed ranks above full. Thumbnail(5000) and
    // screen(2000) both fall back to thumbnail(180): small is not stored, and screen(2880) is
    // larger than screen(2000). Thumbnail(179) is below every stored level.
    const Case cases[] = {
        {PreviewLevel::full(), PreviewLevel::screen(2880)},
        {PreviewLevel::developed(), PreviewLevel::developed()},
        {PreviewLevel::thumbnail(180), PreviewLevel::thumbnail(180)},
        {PreviewLevel::thumbnail(5000), PreviewLevel::thumbnail(180)},
        {PreviewLevel::small(), PreviewLevel::thumbnail(180)},
        {PreviewLevel::screen(2000), PreviewLevel::thumbnail(180)},
        {PreviewLevel::thumbnail(179), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto found = cache.best(photo, c.limit);
        // ASSERT stops the loop on a presence mismatch before the optional is dereferenced.
        ASSERT_EQ(found.has_value(), c.answer.has_value()) << c.limit.description();
        if (found) {
            EXPECT_EQ(found->level, *c.answer) << c.limit.description();
        }
    }
    EXPECT_FALSE(cache.best("/elsewhere", PreviewLevel::developed()));

    // With only a developed entry stored, a full limit has nothing at or below it.
    PreviewCache developedOnly(1'000'000'000);
    developedOnly.insert(previewOf(600, 400, PreviewLevel::developed()), {photo, PreviewLevel::developed()});
    EXPECT_FALSE(developedOnly.best(photo, PreviewLevel::full()));
}

// Trimming to zero or a negative size drops every entry, including the per-photo record that best
// consults.
TEST(PreviewCache, TrimEmptiesForZeroOrLess) {
    for (const std::int64_t bytes : {std::int64_t{0}, std::int64_t{-5}}) {
        PreviewCache cache(1'000'000);
        cache.insert(previewOf(100, 100, PreviewLevel::small()), {"/a", PreviewLevel::small()});
        cache.insert(previewOf(100, 100, PreviewLevel::full()), {"/a", PreviewLevel::full()});
        cache.trim(bytes);
        EXPECT_EQ(cache.usedBytes(), 0);
        EXPECT_FALSE(cache.preview({"/a", PreviewLevel::small()}));
        EXPECT_FALSE(cache.best("/a", PreviewLevel::developed()));
    }
    // Trimming to 40,000 leaves room for one 100 × 100 entry, and the more recently stored one
    // survives.
    PreviewCache cache(1'000'000);
    cache.insert(previewOf(100, 100, PreviewLevel::small()), {"/old", PreviewLevel::small()});
    cache.insert(previewOf(100, 100, PreviewLevel::small()), {"/new", PreviewLevel::small()});
    cache.trim(40'000);
    EXPECT_TRUE(cache.preview({"/new", PreviewLevel::small()}));
    EXPECT_FALSE(cache.preview({"/old", PreviewLevel::small()}));
}

// The expected budget is a quarter of the memory size, capped at 8 GiB: 16 GiB gives 4 GiB, 32 GiB
// − 1 still gives a quarter of itself, and 32 GiB and above give 8 GiB.
TEST(PreviewCache, ViewerBudget) {
    constexpr std::uint64_t gib = std::uint64_t{1} << 30;
    EXPECT_EQ(PreviewCache::viewerBudget(16 * gib), std::int64_t(4 * gib));
    EXPECT_EQ(PreviewCache::viewerBudget(32 * gib - 1), std::int64_t((32 * gib - 1) / 4));
    EXPECT_EQ(PreviewCache::viewerBudget(32 * gib), std::int64_t(8 * gib));
    EXPECT_EQ(PreviewCache::viewerBudget(64 * gib), std::int64_t(8 * gib));
}

// Many threads insert, look up and trim at once; a watcher checks the budget all along. At the end
// the bytes in use must be exactly the cost of what the cache still answers.
TEST(PreviewCache, StaysWithinItsBudgetUnderConcurrentUse) {
    constexpr std::int64_t budget = 3'000'000;
    PreviewCache cache(budget);
    constexpr int photos = 40;
    const PreviewLevel levels[] = {PreviewLevel::thumbnail(180), PreviewLevel::small(), PreviewLevel::screen(800),
                                   PreviewLevel::screen(1200), PreviewLevel::full()};
    std::atomic<bool> stop{false};
    std::atomic<std::int64_t> worst{0};
    std::atomic<int> wrongBest{0};
    // Only the watcher writes worst, so a plain load followed by a store keeps the largest
    // usedBytes seen while the workers run.
    std::thread watcher([&] {
        while (!stop) worst = std::max(worst.load(), cache.usedBytes());
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t) {
        workers.emplace_back([&, t] {
            // Seeding with the thread index gives each worker its own repeatable sequence.
            std::mt19937 random(t);
            for (int i = 0; i < 4000; ++i) {
                const std::string url = "/p/" + std::to_string(random() % photos);
                const PreviewLevel level = levels[random() % 5];
                // Half the operations insert, a quarter look up and a quarter query best, with an
                // occasional trim.
                switch (random() % 4) {
                case 0:
                case 1: {
                    const int side = 50 + static_cast<int>(random() % 700);  // up to ~2 MB, some alone fill the budget
                    cache.insert(previewOf(side, side * 2 / 3 + 1, level), {url, level});
                    break;
                }
                case 2:
                    cache.preview({url, level});
                    break;
                default:
                    // best must never return a level above the requested limit, even while other
                    // threads change the entries.
                    if (const auto best = cache.best(url, level); best && best->level > level) ++wrongBest;
                    // About one in 200 best queries also trims to half the budget, which exercises
                    // eviction alongside concurrent inserts.
                    if (random() % 200 == 0) cache.trim(budget / 2);
                }
            }
        });
    }
    for (auto& worker : workers) worker.join();
    // stop is set only after all workers have joined, so the watcher samples the whole run.
    stop = true;
    watcher.join();
    EXPECT_LE(worst.load(), budget);
    EXPECT_EQ(wrongBest.load(), 0);

    // Looking up every possible key, 40 photos by 5 levels, after the threads finish shows whether
    // the byte and entry totals agree with what is actually stored.
    std::int64_t answered = 0;
    std::size_t entries = 0;
    for (int p = 0; p < photos; ++p) {
        for (const PreviewLevel level : levels) {
            if (const auto found = cache.preview({"/p/" + std::to_string(p), level})) {
                answered += found->byteCost();
                ++entries;
            }
        }
    }
    EXPECT_EQ(answered, cache.usedBytes());
    EXPECT_EQ(entries, cache.count());
    EXPECT_LE(cache.usedBytes(), budget);
}
