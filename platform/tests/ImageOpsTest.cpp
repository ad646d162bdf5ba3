// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/ImageOps.h"
#include "platform/SystemInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

using namespace corvane::platform;

namespace {

std::uint32_t valueAt(int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(y << 12 | x); }

Image filled(int w, int h, const std::function<std::uint32_t(int, int)>& value) {
    Image image = Image::allocate(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = value(x, y);
            std::memcpy(image.row(y) + x * 4, &v, 4);
        }
    return image;
}

}  // namespace

TEST(ImageOps, FittedSizes) {
    struct Row {
        int w, h, side, expectW, expectH;
    };
    const Row rows[] = {
        {6000, 4000, 180, 180, 120},  {4000, 6000, 180, 120, 180}, {1616, 1080, 1616, 1616, 1080},
        {1620, 1080, 1616, 1616, 1077}, {100, 50, 200, 100, 50},  // never enlarged
        {100, 50, 0, 100, 50},         {10000, 1, 100, 100, 1},     // the short side stays at least 1
    };
    for (const auto& r : rows)
        EXPECT_EQ(ImageOps::fitted(r.w, r.h, r.side), (ImageOps::Size{r.expectW, r.expectH})) << r.w << "x" << r.h << " " << r.side;
}

TEST(ImageOps, ResizingAveragesAreas) {
    // Flat colours stay exact, also with premultiplied alpha; a 2 × 2 checker averages to its mean.
    const Image flat = filled(301, 203, [](int, int) { return 0x80402010u; });
    const Image small = ImageOps::resized(flat, 37, 25);
    ASSERT_EQ(small.width(), 37);
    ASSERT_EQ(small.height(), 25);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 37; ++x) ASSERT_EQ(small.pixel(x, y), 0x80402010u);

    const Image checker = filled(64, 64, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
    const Image grey = ImageOps::resized(checker, 8, 8);
    const std::uint32_t p = grey.pixel(3, 3);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 128, 1);
    EXPECT_EQ(p >> 24, 0xFFu);

    // Halving keeps a left/right split where it was.
    const Image split = filled(100, 10, [](int x, int) { return x < 50 ? 0xFF0000FFu : 0xFFFF0000u; });
    const Image half = ImageOps::scaledToFit(split, 50);
    EXPECT_EQ(half.width(), 50);
    EXPECT_EQ(half.pixel(24, 2), 0xFF0000FFu);
    EXPECT_EQ(half.pixel(25, 2), 0xFFFF0000u);
}

TEST(ImageOps, EveryOrientationTurnsTheStoredImageUpright) {
    // An upright image U; each EXIF orientation names where the stored image's first row and first
    // column lie in U. Sizes that are not multiples of the blocks cover the edges. Turned whole and,
    // as a decoder turns, in bands of 16 rows (the first band of a turn that mirrors the columns
    // taking the rows left over): the large size's bands take the streaming path of large turns.
    for (const auto [W, H] : {std::pair{37, 23}, std::pair{1104, 1001}}) {
    using Map = std::function<std::uint32_t(int, int)>;
    struct Case {
        int orientation;
        bool swapped;  // the stored image is H wide and W tall
        Map stored;    // stored(x, y) as a pixel of U
    };
    const Case cases[] = {
        {1, false, [](int x, int y) { return valueAt(x, y); }},
        {2, false, [W](int x, int y) { return valueAt(W - 1 - x, y); }},             // row 0 top, column 0 right
        {3, false, [W, H](int x, int y) { return valueAt(W - 1 - x, H - 1 - y); }},  // bottom, right
        {4, false, [H](int x, int y) { return valueAt(x, H - 1 - y); }},             // bottom, left
        {5, true, [](int x, int y) { return valueAt(y, x); }},                       // left, top
        {6, true, [W](int x, int y) { return valueAt(W - 1 - y, x); }},              // right, top
        {7, true, [W, H](int x, int y) { return valueAt(W - 1 - y, H - 1 - x); }},   // right, bottom
        {8, true, [H](int x, int y) { return valueAt(y, H - 1 - x); }},              // left, bottom
    };
    for (const auto& c : cases) {
        const Image stored = c.swapped ? filled(H, W, c.stored) : filled(W, H, c.stored);
        const Image upright = ImageOps::oriented(stored, c.orientation);
        ASSERT_EQ(upright.width(), W) << c.orientation;
        ASSERT_EQ(upright.height(), H) << c.orientation;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) ASSERT_EQ(upright.pixel(x, y), valueAt(x, y)) << "orientation " << c.orientation << " at " << x << "," << y;
        EXPECT_EQ(ImageOps::orientedSize(stored.width(), stored.height(), c.orientation), (ImageOps::Size{W, H}));

        Image banded = Image::allocate(W, H);
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(stored.data());
        const int rest = stored.height() % 16;
        for (int first = 0, rows = (c.orientation == 6 || c.orientation == 7) && rest ? rest : 16; first < stored.height();
             first += rows, rows = 16) {
            rows = std::min(rows, stored.height() - first);
            ImageOps::turnRows(pixels + static_cast<std::ptrdiff_t>(first) * stored.width(), stored.width(), stored.height(), first, rows,
                               c.orientation, reinterpret_cast<std::uint32_t*>(banded.data()));
        }
        ASSERT_EQ(std::memcmp(banded.data(), upright.data(), static_cast<std::size_t>(upright.byteCount())), 0) << "bands, orientation " << c.orientation;
    }
    }
    // Values outside 1 to 8 leave the image as it is.
    const Image stored = filled(37, 23, valueAt);
    EXPECT_EQ(ImageOps::oriented(stored, 0).data(), stored.data());
    EXPECT_EQ(ImageOps::oriented(stored, 9).data(), stored.data());
}

TEST(ImageOps, RowResamplerMatchesResizing) {
    // Fed row by row, it gives what resizing the whole image gives, to rounding (its weights may be
    // coarser; 4 of 255 at most on content this busy): the reductions a
    // decoder's rows go through (a few input pixels per output pixel), a thumbnail's larger one, and
    // each axis alone. Flat colours stay exact.
    struct Row {
        int inW, inH, outW, outH;
    };
    const Row rows[] = {{301, 203, 37, 25},   {1620, 1080, 1616, 1077}, {750, 500, 180, 120}, {450, 300, 323, 300},
                        {450, 300, 450, 217}, {3000, 40, 2880, 38},     {203, 135, 180, 120}, {2251, 30, 1616, 22}};
    using Content = std::function<std::uint32_t(int, int)>;
    const Content busy = [](int x, int y) {
        return 0xFF000000u | static_cast<std::uint32_t>((x * 7 + y) & 0xFF) << 16 | static_cast<std::uint32_t>((y * 5) & 0xFF) << 8 |
               static_cast<std::uint32_t>((x * y) & 0xFF);
    };
    const Content flat = [](int, int) { return 0xFF402010u; };
    for (const Row& r : rows) {
        for (const Content* content : {&busy, &flat}) {
            const Image input = filled(r.inW, r.inH, *content);
            const Image expected = ImageOps::resized(input, r.outW, r.outH);
            Image output = Image::allocate(r.outW, r.outH);
            ImageOps::RowResampler resampler(r.inW, r.inH, r.outW, r.outH);
            for (int y = 0; y < r.inH; ++y) {
                std::memcpy(resampler.nextRow(), input.row(y), static_cast<std::size_t>(input.stride()));
                resampler.pushRow([&](int out) { return output.row(out); });
            }
            ASSERT_EQ(resampler.rowsMade(), r.outH);
            int worst = 0;
            for (int y = 0; y < r.outH; ++y)
                for (int i = 0; i < r.outW * 4; ++i) worst = std::max(worst, std::abs(int(output.row(y)[i]) - int(expected.row(y)[i])));
            EXPECT_LE(worst, content == &flat ? 0 : 4) << r.inW << "x" << r.inH << " to " << r.outW << "x" << r.outH;
        }
    }
}

TEST(ImageOps, MildReductionsKeepPixelsSharp) {
    // Losing under 1 % of a side takes the input pixel under each output pixel's centre, unblended;
    // losing under 10 % blends the two nearest by distance; stronger reductions average the area.
    // Along each axis alike, whole-image and row by row.
    struct Row {
        int in, out;
        enum { nearest, twoNearest, area } kind;
    };
    const Row rows[] = {{1620, 1616, Row::nearest}, {400, 397, Row::nearest}, {1740, 1616, Row::twoNearest},
                        {3000, 2880, Row::twoNearest}, {200, 180, Row::twoNearest}, {200, 179, Row::area}};
    const auto source = [](int i) { return static_cast<std::uint8_t>((i * 37) & 0xFF); };  // busy: no neighbour alike
    for (const Row& r : rows) {
        for (const bool columns : {true, false}) {
            const int w = columns ? r.in : 3, h = columns ? 3 : r.in;
            const Image input = filled(w, h, [&](int x, int y) { return 0xFF000000u | source(columns ? x : y); });
            const int outW = columns ? r.out : 3, outH = columns ? 3 : r.out;
            Image streamed = Image::allocate(outW, outH);
            ImageOps::RowResampler resampler(w, h, outW, outH);
            for (int y = 0; y < h; ++y) {
                std::memcpy(resampler.nextRow(), input.row(y), static_cast<std::size_t>(input.stride()));
                resampler.pushRow([&](int out) { return streamed.row(out); });
            }
            const Image whole = ImageOps::resized(input, outW, outH);
            const double scale = static_cast<double>(r.in) / r.out;
            int unblended = 0, worst = 0;
            for (int i = 0; i < r.out; ++i) {
                const double centre = (i + 0.5) * scale;
                const int nearest = std::min(r.in - 1, static_cast<int>(centre));
                const double at = std::clamp(centre - 0.5, 0.0, r.in - 1.0);
                const int left = std::min(r.in - 2, static_cast<int>(at));
                const double twoNearest = source(left) + (at - left) * (source(left + 1) - source(left));
                for (const Image* image : {&whole, static_cast<const Image*>(&streamed)}) {
                    const int value = static_cast<int>(image->pixel(columns ? i : 1, columns ? 1 : i) & 0xFF);
                    unblended += value == source(nearest);
                    if (r.kind == Row::nearest) worst = std::max(worst, std::abs(value - source(nearest)));
                    if (r.kind == Row::twoNearest) worst = std::max(worst, static_cast<int>(std::lround(std::abs(value - twoNearest))));
                }
            }
            const char* axis = columns ? " columns" : " rows";
            if (r.kind == Row::nearest) EXPECT_EQ(worst, 0) << r.in << " to " << r.out << axis;
            if (r.kind == Row::twoNearest) EXPECT_LE(worst, 3) << r.in << " to " << r.out << axis;  // 6-bit weights row by row
            if (r.kind == Row::area) EXPECT_LT(unblended, r.out) << r.in << " to " << r.out << axis;  // averaged, not picked
        }
    }
}

TEST(Image, RefusesSizesItCannotHold) {
    EXPECT_TRUE(Image::allocate(0, 10).isNull());
    EXPECT_TRUE(Image::allocate(-1, 10).isNull());
    EXPECT_TRUE(Image::allocate(1 << 16, 1 << 16).isNull());  // 4 gigapixels
    const Image image = Image::allocate(3000, 2000);          // large enough for huge pages
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.stride(), 12000);
    EXPECT_EQ(image.byteCount(), 24000000);
    std::memset(const_cast<std::uint8_t*>(image.data()), 0xAB, static_cast<std::size_t>(image.byteCount()));
    EXPECT_EQ(image.pixel(2999, 1999), 0xABABABABu);
}

// A preview cache stores and drops hundreds of large images: the memory of a dropped image must go
// back to the system, and an image must not hold much more memory than its pixels.
TEST(Image, LargeImagesHoldTheirPixelsOnlyAndGiveThemBack) {
    const std::uint64_t before = SystemInfo::residentMemory();
    if (before == 0) GTEST_SKIP() << "no resident memory figure on this system";
    for (int round = 0; round < 3; ++round) {
        std::vector<Image> images;
        for (int i = 0; i < 20; ++i) {
            images.push_back(Image::allocate(1616, 1081));  // 6.99 MB: well past a whole number of huge pages
            std::memset(images.back().data(), 0x5A, static_cast<std::size_t>(images.back().byteCount()));
        }
        const double held = static_cast<double>(SystemInfo::residentMemory()) - static_cast<double>(before);
        EXPECT_LT(held, 20 * 1616 * 1081 * 4 * 1.05) << "round " << round;
    }
    EXPECT_LT(static_cast<double>(SystemInfo::residentMemory()), static_cast<double>(before) + 20e6);
}
