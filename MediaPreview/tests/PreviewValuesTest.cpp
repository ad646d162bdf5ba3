// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/DecodedPreview.h"
#include "MediaPreview/DisplayModes.h"
#include "MediaPreview/PreviewError.h"
#include "MediaPreview/PreviewKey.h"
#include "MediaPreview/PreviewLevel.h"

#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

using namespace corvane;
using platform::Image;

// Levels order by rank first (thumbnail, small, screen, full, developed) and then by side within a
// rank. The double loop checks all five comparisons for every one of the 81 ordered pairs.
TEST(PreviewLevel, OrderByRankThenSide) {
    // Ascending; each level is below every later one, whatever the sides.
    const std::vector<PreviewLevel> ascending = {
        PreviewLevel::thumbnail(100), PreviewLevel::thumbnail(101), PreviewLevel::thumbnail(5000), PreviewLevel::small(),
        PreviewLevel::screen(100),    PreviewLevel::screen(1440),   PreviewLevel::screen(2880),    PreviewLevel::full(),
        PreviewLevel::developed(),
    };
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        for (std::size_t j = 0; j < ascending.size(); ++j) {
            const auto& a = ascending[i];
            const auto& b = ascending[j];
            EXPECT_EQ(a < b, i < j) << a.description() << " < " << b.description();
            EXPECT_EQ(a > b, i > j);
            EXPECT_EQ(a <= b, i <= j);
            EXPECT_EQ(a >= b, i >= j);
            EXPECT_EQ(a == b, i == j);
        }
    }
    // The same side under different ranks gives different levels.
    EXPECT_NE(PreviewLevel::thumbnail(200), PreviewLevel::screen(200));
    // The discriminator numbers the ranks in order, from 0 for thumbnail to 4 for developed.
    EXPECT_EQ(PreviewLevel::thumbnail(200).discriminator(), 0);
    EXPECT_EQ(PreviewLevel::developed().discriminator(), 4);
    EXPECT_EQ(PreviewLevel::screen(2880).description(), "screen(2880)");
}

TEST(PreviewLevel, CappedScreenAndKeys) {
    // cappedScreen takes the smaller of the requested side and the cap; with no cap, the requested
    // side stands.
    EXPECT_EQ(PreviewLevel::cappedScreen(4112, 3456), PreviewLevel::screen(3456));
    EXPECT_EQ(PreviewLevel::cappedScreen(2880, 3456), PreviewLevel::screen(2880));
    EXPECT_EQ(PreviewLevel::cappedScreen(4112, std::nullopt), PreviewLevel::screen(4112));

    const PreviewKey a{"/p/IMG_1.CR3", PreviewLevel::thumbnail(180)};
    const PreviewKey b{"/p/IMG_1.CR3", PreviewLevel::thumbnail(360)};
    const PreviewKey c{"/p/IMG_1.CR3", PreviewLevel::screen(180)};
    EXPECT_NE(a, b);
    EXPECT_NE(a, c);
    // The duplicate a collapses, while b and c stay distinct because the hash and equality cover
    // the level's rank and side, not only the path.
    const std::unordered_set<PreviewKey> keys = {a, b, c, a};
    EXPECT_EQ(keys.size(), 3u);
}

TEST(DecodedPreview, FullLongSideCostAndSmallerThanRaw) {
    const Image landscape = Image::allocate(1616, 1080);
    // `full` without a full long side takes its own, so it is not smaller than the RAW.
    const DecodedPreview own(landscape, PreviewLevel::full());
    // Without an explicit full long side, a full preview takes its own image's long side, 1616.
    EXPECT_EQ(own.fullLongSide, 1616);
    EXPECT_FALSE(own.isSmallerThanRaw());
    // A full preview is smaller than the RAW only when its own long side, 1616, is below the given
    // one, here 6048.
    EXPECT_TRUE(DecodedPreview(landscape, PreviewLevel::full(), 6048).isSmallerThanRaw());
    EXPECT_FALSE(DecodedPreview(landscape, PreviewLevel::full(), 1616).isSmallerThanRaw());
    // Only `full` counts, and other levels keep a missing value missing.
    const DecodedPreview screen(Image::allocate(2880, 1920), PreviewLevel::screen(2880), 6000);
    EXPECT_FALSE(screen.isSmallerThanRaw());
    EXPECT_FALSE(DecodedPreview(landscape, PreviewLevel::small()).fullLongSide);
    // 6000 × 4000 pixels at four bytes each is 96,000,000.
    EXPECT_EQ(DecodedPreview(Image::allocate(6000, 4000), PreviewLevel::developed()).byteCost(), 96000000);
}

TEST(PreviewError, RawValuesInOrder) {
    // The raw values follow declaration order from 0 to 3, and fromRaw gives nothing for values
    // outside that range on either side.
    EXPECT_EQ(toRaw(PreviewError::notTIFF), 0);
    EXPECT_EQ(toRaw(PreviewError::unreadable), 3);
    EXPECT_EQ(fromRaw<PreviewError>(2), PreviewError::noPreview);
    EXPECT_FALSE(fromRaw<PreviewError>(4));
    EXPECT_FALSE(fromRaw<PreviewError>(-1));
}

TEST(DisplayModes, NativeLongSideCapsTheScreenLevel) {
    const std::vector<DisplayModeInfo> laptop = {
        {3456, 2234, true, false}, {4112, 2658, false, true}, {1728, 1117, false, false}};
    // The mode whose third field is set counts as native, so 3456 wins over the larger 4112 mode,
    // which has its fourth field set.
    EXPECT_EQ(nativeLongSide(laptop), 3456);
    EXPECT_EQ(PreviewLevel::cappedScreen(4112, nativeLongSide(laptop)), PreviewLevel::screen(3456));
    // Without a native mode, the largest mode that is not HiDPI; with neither, no cap.
    EXPECT_EQ(nativeLongSide({{2560, 1440, false, false}, {5120, 2880, false, true}, {1920, 1080, false, false}}), 2560);
    EXPECT_FALSE(nativeLongSide({{5120, 2880, false, true}}));
    EXPECT_FALSE(nativeLongSide({}));
}
