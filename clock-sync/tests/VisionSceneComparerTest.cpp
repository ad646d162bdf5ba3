// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/TaskCancellation.h"
#include "clock-sync/VisionSceneComparer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

using namespace corvane;

namespace {

// A descriptor whose print is the image's size and first pixel, so tests can tell which image
// (and which crop of it) was described; images of width 1 have no print.
class SizeDescriptor final : public SceneDescriptor {
public:
    std::optional<ScenePrint> print(const platform::Image& image) const override {
        if (image.width() == 1) return std::nullopt;
        return ScenePrint{{static_cast<float>(image.width()), static_cast<float>(image.height()), static_cast<float>(image.row(0)[0])}};
    }
    std::optional<float> distance(const ScenePrint& a, const ScenePrint& b) const override {
        return std::abs(a.values[0] - b.values[0]) / 1000 + std::abs(a.values[2] - b.values[2]) / 255;
    }
};

platform::Image solid(int w, int h, std::uint8_t value) {
    platform::Image image = platform::Image::allocate(w, h);
    std::fill(image.data(), image.data() + image.byteCount(), value);
    return image;
}

// Photos 0… are 400 × 300 images of grey `index`; photo 5 does not load; photo 6 has no print.
struct Loader {
    std::atomic<int> calls{0};
    std::mutex mutex;
    std::vector<int> loaded;
    VisionSceneComparer::ImageLoader function() {
        return [this](int index) -> std::optional<platform::Image> {
            ++calls;
            {
                std::lock_guard guard(mutex);
                loaded.push_back(index);
            }
            if (index == 5) return std::nullopt;
            if (index == 6) return solid(1, 1, 0);
            return solid(400, 300, static_cast<std::uint8_t>(index));
        };
    }
};

}  // namespace

TEST(VisionSceneComparerTest, ZoomPairsTelephotoWithTheWideCentre) {
    VisionSceneComparer comparer({}, {{1, 24}, {2, 70}, {3, 35}, {4, 200}, {5, 17}, {6, 0}});
    using Zoom = VisionSceneComparer::Zoom;
    EXPECT_EQ(comparer.zoom(1, 2), (Zoom{1, 2, 2}));  // ratio 2.92
    EXPECT_EQ(comparer.zoom(2, 1), (Zoom{1, 2, 2}));
    EXPECT_EQ(comparer.zoom(1, 3), std::nullopt);    // ratio 1.46
    EXPECT_EQ(comparer.zoom(5, 4), (Zoom{5, 4, 8}));  // ratio 11.8
    EXPECT_EQ(comparer.zoom(1, 6), std::nullopt);    // a focal length of 0
    EXPECT_EQ(comparer.zoom(1, 7), std::nullopt);    // none
    comparer.addFocal35({{7, 100}, {3, 60}});
    EXPECT_EQ(comparer.zoom(1, 7), (Zoom{1, 7, 4}));
    EXPECT_EQ(comparer.zoom(1, 3), (Zoom{1, 3, 2}));  // 60 / 24 = 2.5
    EXPECT_EQ(comparer.zoom(1, 3)->factor, 2);
    const std::pair<double, double> factors[] = {{1.6, 16}, {2.9, 29}, {3, 30}, {4.5, 45}, {6.1, 61}, {9, 90}};
    const double expected[] = {1.6, 2, 3, 4, 6, 8};
    for (std::size_t i = 0; i < 6; ++i) {
        VisionSceneComparer c({}, {{0, 10}, {1, factors[i].second}});
        EXPECT_EQ(c.zoom(0, 1)->factor, expected[i]) << factors[i].first;
    }
}

TEST(VisionSceneComparerTest, CacheKeys) {
    EXPECT_EQ(VisionSceneComparer::cacheKey(7, 1), "7");
    EXPECT_EQ(VisionSceneComparer::cacheKey(7, 2), "7@2.0");
    EXPECT_EQ(VisionSceneComparer::cacheKey(12, 1.6), "12@1.6");
}

TEST(VisionSceneComparerTest, PrintsAreMadeOncePerZoomAndFailuresRemembered) {
    Loader loader;
    VisionSceneComparer comparer(loader.function(), {{1, 24}, {2, 70}}, std::make_shared<SizeDescriptor>());
    // 24 mm against 70 mm: the wide photo's central half (200 × 150) is compared with the other.
    const auto d = comparer.distance(1, 2);
    ASSERT_TRUE(d);
    EXPECT_NEAR(*d, 1.0 / 255, 1e-6);  // the plain comparison differs by size: the zoomed one wins
    EXPECT_EQ(comparer.featurePrint(1, 2)->values[0], 200);
    EXPECT_EQ(comparer.printCount(), 3);  // 1, 2 and 1@2.0
    comparer.distance(2, 1);
    comparer.distance(1, 2);
    EXPECT_EQ(comparer.printCount(), 3);
    EXPECT_EQ(comparer.distance(3, 4).value(), 1.0f / 255);

    // A photo that does not load or has no print answers nothing, and a failed print is not retried.
    EXPECT_FALSE(comparer.distance(5, 1));
    EXPECT_FALSE(comparer.distance(1, 6));
    const int calls = loader.calls;
    EXPECT_FALSE(comparer.distance(6, 1));
    EXPECT_FALSE(comparer.distance(5, 1));
    EXPECT_EQ(loader.calls, calls);  // 5 failed its print at its first load and is now known failed
}

TEST(VisionSceneComparerTest, HoldsSixteenImagesAndKeepsPrintsAfterClearing) {
    Loader loader;
    VisionSceneComparer comparer(loader.function(), {}, std::make_shared<SizeDescriptor>());
    for (int i = 10; i < 27; ++i) ASSERT_TRUE(comparer.featurePrint(i, 1));
    EXPECT_EQ(comparer.imageCount(), 16u);
    const int calls = loader.calls;
    ASSERT_TRUE(comparer.loadImage(11, 1));  // still held
    EXPECT_EQ(loader.calls, calls);
    ASSERT_TRUE(comparer.loadImage(10, 1));  // the first one was dropped: loaded again
    EXPECT_EQ(loader.calls, calls + 1);
    ASSERT_TRUE(comparer.edgeMap(20, 1));  // held
    comparer.clearImages();
    EXPECT_EQ(comparer.imageCount(), 0u);
    ASSERT_TRUE(comparer.distance(10, 20));  // prints kept: no image needed
    ASSERT_TRUE(comparer.edgeMap(20, 1));    // edge maps kept too
    EXPECT_EQ(loader.calls, calls + 1);
    EXPECT_EQ(comparer.imageCount(), 0u);
}

TEST(VisionSceneComparerTest, OverlapShiftAndCancellation) {
    Loader loader;
    VisionSceneComparer comparer(loader.function(), {}, std::make_shared<SizeDescriptor>());
    ASSERT_TRUE(comparer.overlap(1, 2));
    ASSERT_TRUE(comparer.shift(1, 2));
    EXPECT_FALSE(comparer.overlap(1, 5));
    EXPECT_EQ(comparer.edgeMap(1, 1)->width, 128);
    EXPECT_EQ(comparer.edgeMap(1, 1)->height, 96);
    CancellationToken token;
    token.cancel();
    TaskCancellation::Scope scope(&token);
    EXPECT_FALSE(comparer.distance(1, 2));
    EXPECT_FALSE(comparer.overlap(1, 2));
    EXPECT_FALSE(comparer.shift(1, 2));
}

TEST(VisionSceneComparerTest, ShiftNeedsMapsOfOneSize) {
    VisionSceneComparer comparer([](int index) -> std::optional<platform::Image> { return solid(index == 0 ? 400 : 300, 300, 9); }, {},
                                 std::make_shared<SizeDescriptor>());
    EXPECT_FALSE(comparer.shift(0, 1));
    EXPECT_TRUE(comparer.shift(1, 2));
}

TEST(VisionSceneComparerTest, PrepareMakesPrintsOnManyThreadsWithTheSameAnswers) {
    Loader loader;
    VisionSceneComparer prepared(loader.function(), {}, std::make_shared<SizeDescriptor>());
    std::vector<int> ids;
    for (int i = 0; i < 40; ++i) ids.push_back(i);
    prepared.prepare(ids);
    EXPECT_EQ(prepared.printCount(), 38);  // all but 5 (no image) and 6 (no print)
    const int calls = loader.calls;
    Loader plainLoader;  // a loader's function captures it, so it outlives the comparer
    VisionSceneComparer plain(plainLoader.function(), {}, std::make_shared<SizeDescriptor>());
    for (int i = 0; i < 40; ++i) EXPECT_EQ(prepared.distance(i, 39 - i), plain.distance(i, 39 - i)) << i;
    EXPECT_EQ(loader.calls, calls + 1);  // only 5 is asked for again, once: its failure is then remembered

    // Many threads asking at once get the answers one thread gets.
    Loader sharedLoader;
    VisionSceneComparer shared(sharedLoader.function(), {}, std::make_shared<SizeDescriptor>());
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) wrong += shared.distance(i, (i + t) % 40) != plain.distance(i, (i + t) % 40);
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong, 0);
}
