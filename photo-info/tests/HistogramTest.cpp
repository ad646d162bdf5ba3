// SPDX-License-Identifier: LicenseRef-Proprietary
#include "photo-info/Histogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <vector>

using namespace corvane;

namespace {

// An image as the decoders hand it out: blue, green, red, alpha, premultiplied.
struct Pixels {
    platform::Image bitmap;
    // Every pixel gets the same colour; when allocation gives a null image, as with a zero width
    // or height, no pixels are written.
    Pixels(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
        : bitmap(platform::Image::allocate(w, h, a == 255)) {
        if (bitmap.isNull()) return;
        // Premultiplies with rounding to nearest: red 200 at alpha 128 gives (25600 + 127) / 255 =
        // 100.
        auto premultiplied = [a](std::uint8_t c) { return static_cast<std::uint8_t>((c * a + 127) / 255); };
        // Writes four bytes per pixel in blue, green, red, alpha order, indexing data() as one run
        // of w × h pixels.
        for (int i = 0; i < w * h; ++i)
            std::copy_n(std::initializer_list<std::uint8_t>{premultiplied(b), premultiplied(g), premultiplied(r), a}.begin(), 4,
                        bitmap.data() + static_cast<std::size_t>(i) * 4);
    }
    const platform::Image& image() const { return bitmap; }
};

// Starts from an int64 so the sum is accumulated in 64 bits rather than int.
std::int64_t total(const Histogram::Bins& bins) { return std::accumulate(bins.begin(), bins.end(), std::int64_t{0}); }

}  // namespace

TEST(Histogram, SampleSizeFollowsTheLongSide) {
    struct Case {
        int width, height;
        std::int64_t samples;
    } cases[] = {{6000, 4000, 256 * 171}, {100, 50, 5000}, {1, 1000, 256}, {4000, 6000, 171 * 256}};
    // Expected counts: 6000 × 4000 scaled to a long side of 256 gives 256 × 171, since 4000 × 256
    // / 6000 ≈ 170.7; 100 × 50 is not enlarged and keeps its 5000 samples; 1 × 1000 keeps a width
    // of 1, so it gives 256.
    for (const auto& c : cases) {
        const Pixels pixels(c.width, c.height, 10, 20, 30);
        const auto h = Histogram::make(pixels.image());
        ASSERT_TRUE(h);
        for (const auto* bins : {&h->red, &h->green, &h->blue, &h->luma}) EXPECT_EQ(total(*bins), c.samples);
        // With one colour everywhere, every sample lands in a single bin of each channel.
        EXPECT_EQ(h->red[10], c.samples);
        EXPECT_EQ(h->blue[30], c.samples);
    }
}

TEST(Histogram, LumaAndClipping) {
    struct Case {
        std::uint8_t r, g, b;
        int luma;
        double highlights, shadows;
    } cases[] = {
        {255, 255, 255, 255, 1, 0}, {0, 0, 0, 0, 0, 1},     {254, 254, 254, 254, 1, 0}, {253, 253, 253, 253, 0, 0},
        {1, 1, 1, 1, 0, 1},         {2, 2, 2, 2, 0, 0},     {255, 0, 0, 54, 0, 0},      {0, 255, 0, 182, 0, 0},
        {0, 0, 255, 18, 0, 0},
    };
    // An 8 × 4 image has 32 samples, all in one luma bin. The cases show luma weighting red, green
    // and blue at about 54, 182 and 18, and clipping counted as a fraction of samples: 254 and up
    // as highlights, 1 and below as shadows.
    for (const auto& c : cases) {
        const auto h = Histogram::make(Pixels(8, 4, c.r, c.g, c.b).image());
        ASSERT_TRUE(h);
        EXPECT_EQ(h->luma[static_cast<std::size_t>(c.luma)], 32) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(h->clippedHighlights, c.highlights);
        EXPECT_EQ(h->clippedShadows, c.shadows);
    }
}

TEST(Histogram, ScalingAveragesWhatASamplePixelCovers) {
    // Alternating black and white columns, halved: every sample pixel is mid-grey.
    Pixels pixels(512, 2, 0, 0, 0);
    // Makes the odd columns white in both rows; halving 512 columns to 256 averages each
    // black-white pair to 128, so none is clipped.
    for (int x = 1; x < 512; x += 2)
        for (int y = 0; y < 2; ++y) std::fill_n(pixels.bitmap.row(y) + x * 4, 3, 255);
    const auto h = Histogram::make(pixels.image());
    ASSERT_TRUE(h);
    EXPECT_EQ(h->red[128], 256);
    EXPECT_EQ(h->clippedHighlights, 0);
}

TEST(Histogram, EmptyImagesGiveNothing) {
    // A zero width, a zero height and a default-constructed image all give no histogram.
    EXPECT_EQ(Histogram::make(Pixels(0, 10, 1, 1, 1).image()), std::nullopt);
    EXPECT_EQ(Histogram::make(Pixels(10, 0, 1, 1, 1).image()), std::nullopt);
    EXPECT_EQ(Histogram::make(platform::Image()), std::nullopt);
}

TEST(Histogram, ColoursAreReadFromTheDecodersBlueGreenRedAlphaPixels) {
    struct Case {
        std::uint8_t r, g, b, a;
    } cases[] = {{200, 40, 10, 255}, {10, 40, 200, 255}, {200, 40, 10, 128}, {0, 250, 60, 64}};
    for (const auto& c : cases) {
        const auto h = Histogram::make(Pixels(4, 4, c.r, c.g, c.b, c.a).image());
        ASSERT_TRUE(h);
        // Premultiplying and undoing it may move a channel by a step or two.
        auto peak = [](const Histogram::Bins& bins) { return std::max_element(bins.begin(), bins.end()) - bins.begin(); };
        EXPECT_NEAR(peak(h->red), c.r, 2) << int(c.a);
        EXPECT_NEAR(peak(h->green), c.g, 2) << int(c.a);
        EXPECT_NEAR(peak(h->blue), c.b, 2) << int(c.a);
        // 4 × 4 = 16 samples, all in the peak bin.
        EXPECT_EQ(h->red[static_cast<std::size_t>(peak(h->red))], 16);
    }
}
