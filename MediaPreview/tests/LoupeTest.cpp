// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/Loupe.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::Loupe;

TEST(Loupe, FittedRectCentresTheScaledImage) {
    EXPECT_EQ(fittedRect({6000, 4000}, {0, 0, 1200, 1000}), (Rect{0, 100, 1200, 800}));
    EXPECT_EQ(fittedRect({4000, 6000}, {10, 0, 1200, 600}), (Rect{410, 0, 400, 600}));
    EXPECT_EQ(fittedRect({0, 4000}, {0, 0, 1200, 1000}), Rect{});
    EXPECT_EQ(fittedRect({6000, -1}, {0, 0, 1200, 1000}), Rect{});
}

TEST(Loupe, SourceRectFollowsThePointerInsideTheImage) {
    const Size image{6000, 4000};
    const Rect bounds{0, 0, 1200, 800};
    struct Case {
        Point pointer;
        std::optional<Rect> answer;
    };
    const Case cases[] = {
        {{600, 400}, Rect{2680, 1680, 640, 640}},
        {{0, 0}, Rect{0, 0, 640, 640}},
        {{1199, 799}, Rect{5360, 3360, 640, 640}},  // the corner (5675, 3675) kept inside
        {{1200, 400}, std::nullopt},                // the maximum edge is outside
        {{-1, 400}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(sourceRect(640, c.pointer, image, bounds), c.answer) << c.pointer.x << "," << c.pointer.y;

    // In the letterbox band above a landscape photo fitted into a taller view.
    EXPECT_EQ(sourceRect(640, {600, 50}, image, {0, 0, 1200, 1000}), std::nullopt);
    // A loupe larger than the image shows all of it along that axis.
    EXPECT_EQ(sourceRect(640, {250, 150}, {500, 300}, {0, 0, 500, 300}), (Rect{0, 0, 500, 300}));
    EXPECT_EQ(sourceRect(640, {499, 299}, {500, 300}, {0, 0, 500, 300}), (Rect{0, 0, 500, 300}));
    // An image without area has no fitted rectangle, so no loupe.
    EXPECT_EQ(sourceRect(640, {0, 0}, {0, 300}, {0, 0, 500, 300}), std::nullopt);
}

TEST(Loupe, ScaledLengthAndActualSize) {
    EXPECT_EQ(scaledLength(640, 1616, 6048), 171);
    EXPECT_EQ(scaledLength(640, 1616, std::nullopt), 640);
    EXPECT_EQ(scaledLength(640, 6048, 6048), 640);
    EXPECT_EQ(scaledLength(640, 0, 6048), 640);
    EXPECT_EQ(scaledLength(1, 10, 6000), 1);
    EXPECT_EQ(scaledLength(3, 3000, 6000), 2);  // 1.5 rounds away from zero

    EXPECT_EQ(actualSize(6000, 1500, 1000, 2), (Size{3000, 2000}));
    EXPECT_EQ(actualSize(std::nullopt, 1500, 1000, 2), (Size{750, 500}));
    EXPECT_EQ(actualSize(1200, 1500, 1000, 2), (Size{750, 500}));
    EXPECT_EQ(actualSize(6000, 0, 0, 2), (Size{0, 0}));
}
