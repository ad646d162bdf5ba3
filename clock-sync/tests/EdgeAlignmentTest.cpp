// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/EdgeAlignment.h"
#include "clock-sync/TaskCancellation.h"
#include "clock-sync/tests/SceneSamples.h"

#include <gtest/gtest.h>

#include <random>

using namespace corvane;

namespace {

// Random blobs: texture with edges at every scale, the same for the same seed.
GrayImage texture(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<float> pixels(static_cast<std::size_t>(w) * h, 128.0f);
    std::uniform_real_distribution<float> at(0, 1);
    for (int blob = 0; blob < w * h / 60; ++blob) {
        const float cx = at(random) * w, cy = at(random) * h, r = 2 + at(random) * 8, v = at(random) * 200 - 100;
        for (int y = std::max(0, static_cast<int>(cy - r)); y < std::min(h, static_cast<int>(cy + r) + 1); ++y)
            for (int x = std::max(0, static_cast<int>(cx - r)); x < std::min(w, static_cast<int>(cx + r) + 1); ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) pixels[static_cast<std::size_t>(y) * w + x] += v;
    }
    for (float& p : pixels) p = std::clamp(p, 0.0f, 255.0f);
    return GrayImage(w, h, std::move(pixels));
}

// b moved by (dx, dy): result(x, y) = b(x − dx, y − dy), the uncovered part from another texture.
GrayImage moved(const GrayImage& b, int dx, int dy, unsigned seed) {
    const GrayImage filler = texture(b.width, b.height, seed);
    std::vector<float> pixels(b.pixels.size());
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const int sx = x - dx, sy = y - dy;
            pixels[static_cast<std::size_t>(y) * b.width + x] =
                sx >= 0 && sx < b.width && sy >= 0 && sy < b.height ? b.at(sx, sy) : filler.at(x, y);
        }
    return GrayImage(b.width, b.height, std::move(pixels));
}

}  // namespace

TEST(EdgeAlignmentTest, EdgeMapAndBlur) {
    EXPECT_EQ(EdgeAlignment::edgeMap(GrayImage(2, 2, {0, 255, 255, 0})), GrayImage(2, 2, {0, 0, 0, 0}));
    // A 3 × 3 mean clipped to the image: 4 pixels at a corner, 6 on an edge, 9 inside.
    const GrayImage blurred = EdgeAlignment::boxBlur(GrayImage(3, 3, {9, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(blurred.at(0, 0), 9.0f / 4);
    EXPECT_FLOAT_EQ(blurred.at(1, 0), 9.0f / 6);
    EXPECT_FLOAT_EQ(blurred.at(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(blurred.at(2, 2), 0.0f);
    // A vertical step: strong response along it, none far from it, border zeros before blurring.
    std::vector<float> step(20 * 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 10; x < 20; ++x) step[static_cast<std::size_t>(y) * 20 + x] = 200;
    const GrayImage map = EdgeAlignment::edgeMap(GrayImage(20, 20, step));
    EXPECT_GT(map.at(10, 10), 50);
    EXPECT_FLOAT_EQ(map.at(3, 10), 0);
}

TEST(EdgeAlignmentTest, GreyImagesFromImagesKeepTheirAspect) {
    struct Row {
        int w, h, gw, gh;
    };
    for (const Row row : {Row{4000, 3000, 128, 96}, Row{4000, 100, 128, 8}, Row{300, 400, 96, 128}}) {
        const auto grey = GrayImage::fromImage(platform::Image::allocate(row.w, row.h), 128);
        ASSERT_TRUE(grey);
        EXPECT_EQ(grey->width, row.gw);
        EXPECT_EQ(grey->height, row.gh);
    }
    EXPECT_FALSE(GrayImage::fromImage(platform::Image(), 128));
}

TEST(EdgeAlignmentTest, ShiftRecoversAKnownDisplacement) {
    const GrayImage b = texture(128, 96, 1);
    const auto same = EdgeAlignment::shiftOfImages(b, b);
    ASSERT_TRUE(same);
    EXPECT_EQ(*same, (EdgeAlignment::Shift{0, 0, same->zero, same->zero}));
    EXPECT_GT(same->zero, 0.99);
    struct Row {
        int dx, dy;
    };
    for (const Row row : {Row{10, 0}, Row{-24, 4}, Row{6, -30}, Row{50, 0}}) {
        EdgeAlignment::Trace trace;
        EdgeAlignment::Trace::Scope scope(&trace);
        const auto found = EdgeAlignment::shiftOfImages(moved(b, row.dx, row.dy, 7), b);
        ASSERT_TRUE(found);
        EXPECT_NEAR(found->dx * 128, row.dx, 1.0) << row.dx << "," << row.dy;
        EXPECT_NEAR(found->dy * 96, row.dy, 1.0) << row.dx << "," << row.dy;
        EXPECT_GT(found->score, 0.8);
        EXPECT_LT(found->zero, 0.5);
        EXPECT_GT(trace.correlations.load(), 1000);
    }
}

TEST(EdgeAlignmentTest, ShiftRefusesWhatItCannotCompare) {
    const GrayImage a = texture(128, 96, 1);
    EXPECT_FALSE(EdgeAlignment::shift(GrayImage(15, 40, std::vector<float>(600)), GrayImage(15, 40, std::vector<float>(600))));
    EXPECT_FALSE(EdgeAlignment::shift(a, texture(128, 80, 1)));
    // A flat map scores 0 everywhere: no displacement, score 0.
    const GrayImage flat(64, 64, std::vector<float>(64 * 64, 3.0f));
    EXPECT_EQ(EdgeAlignment::shift(flat, flat), (EdgeAlignment::Shift{0, 0, 0, 0}));
    CancellationToken token;
    token.cancel();
    TaskCancellation::Scope scope(&token);
    EXPECT_FALSE(EdgeAlignment::shiftOfImages(a, moved(a, 10, 0, 2)));
}

TEST(EdgeAlignmentTest, OverlapIsHighForOverlappingFramesAndLowForUnrelatedOnes) {
    const GrayImage a = texture(128, 96, 1);
    EXPECT_NEAR(EdgeAlignment::overlapOfImages(a, a, EdgeAlignment::overlapScales), 1.0, 1e-6);
    EXPECT_EQ(EdgeAlignment::overlapOfImages(a, a, {}), 0.0);
    EXPECT_GE(EdgeAlignment::overlapOfImages(moved(a, 30, 5, 3), a, EdgeAlignment::overlapScales), 0.38);
    EXPECT_LT(EdgeAlignment::overlapOfImages(texture(128, 96, 2), a, EdgeAlignment::overlapScales), 0.3);
}

TEST(EdgeAlignmentTest, RealFrames) {
    const auto samples = scenes::loadScenes();
    if (samples.empty()) GTEST_SKIP() << "scene samples not found under " << scenes::scenesFolder();
    auto grey = [&](const std::string& name) {
        for (const auto& s : samples)
            if (s.name == name) return *GrayImage::fromImage(s.image, 128);
        ADD_FAILURE() << name;
        return GrayImage();
    };
    auto overlap = [&](const std::string& a, const std::string& b) { return EdgeAlignment::overlapOfImages(grey(a), grey(b), EdgeAlignment::overlapScales); };
    // The same moment rendered twice, a bracket, neighbouring panorama frames and a small change
    // of viewpoint line up...
    for (const auto& [a, b] : {std::pair{"iphone_hdr_NO.jpg", "iphone_hdr_YES.jpg"}, {"canon_hdr_NO.jpg", "canon_hdr_YES.jpg"},
                               {"IMG_6961.JPG", "IMG_6963.JPG"}, {"DSC_0410.JPG", "DSC_0411.JPG"}, {"JDW_9519.jpg", "JDW_9520.jpg"},
                               {"DFM_4210.jpg", "DFM_4211.jpg"}, {"01.jpg", "02.jpg"}}) {
        EXPECT_GE(overlap(a, b), 0.38) << a << " " << b;
    }
    // ...while the different places of one walk mostly do not: the search takes the best of
    // thousands of scaled and shifted placements, so a single unrelated pair can still reach it.
    const char* walk[] = {"DSCN0012.jpg", "DSCN0021.jpg", "DSCN0025.jpg", "DSCN0027.jpg",
                          "DSCN0029.jpg", "DSCN0038.jpg", "DSCN0040.jpg", "DSCN0042.jpg"};
    std::vector<double> unrelated;
    for (int i = 0; i < 8; ++i)
        for (int j = i + 1; j < 8; ++j) unrelated.push_back(overlap(walk[i], walk[j]));
    std::sort(unrelated.begin(), unrelated.end());
    EXPECT_LT(unrelated[unrelated.size() / 2], 0.38);
    EXPECT_LT(unrelated.back(), 0.6);
    // A frame and the same frame moved along a panorama: the shift is found within a pixel.
    const GrayImage frame = grey("JDW_9519.jpg");
    const auto found = EdgeAlignment::shiftOfImages(moved(frame, 40, 0, 5), frame);
    ASSERT_TRUE(found);
    EXPECT_NEAR(found->dx * frame.width, 40, 1.0);
    EXPECT_NEAR(found->dy * frame.height, 0, 1.0);
}
