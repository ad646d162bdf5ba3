// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/ScreenPreviewLevel.h"
#include "CorvaneTessora/grid/ViewerTypes.h"
#include "platform/Settings.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace corvane;

// Each row expects the long side in pixels, the larger of width and height times the scale, with
// any fraction dropped and then capped at the native mode when one is known: 2056 × 2 = 4112
// becomes 3456, and 1440.75 × 1.5 = 2161.125 becomes 2161.
TEST(ScreenPreviewLevel, TheScreensPixelsCappedAtTheNativeMode) {
    struct Row {
        const char* name;
        double width, height, scale;
        std::optional<int> native;
        int side;
    };
    const Row rows[] = {
        {"the panel at its own resolution", 1728, 1117, 2, 3456, 3456},
        {"a scaled mode beyond the panel", 2056, 1329, 2, 3456, 3456},
        {"modes unknown: not capped", 2056, 1329, 2, std::nullopt, 4112},
        {"fractional pixels are truncated", 1440.75, 900, 1.5, std::nullopt, 2161},
        {"a portrait screen", 1080, 1920, 1, 1920, 1920},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ScreenPreviewLevel::level(row.width, row.height, row.scale, row.native), PreviewLevel::screen(row.side)) << row.name;
    // With no screen at all the level falls back to a side of 2880.
    EXPECT_EQ(ScreenPreviewLevel::forScreen(nullptr), PreviewLevel::screen(2880));
}

// Each connector has a directory named card, dash, connector, holding a modes file with one
// WIDTHxHEIGHT per line; the first line is taken as the preferred mode, so the native long side is
// 2560 although 3200x1800 is larger.
TEST(ScreenPreviewLevel, ModesOfTheKernelsConnectorsWithThePreferredOneFirst) {
    corvane::testing::TempDir drm;
    drm.write("card0-eDP-1/modes", "2560x1600\n1920x1200\n3200x1800\n");
    drm.write("card1-HDMI-A-2/modes", "1920x1080i\n1280x720\n");
    drm.write("card1-DP-3/modes", "");

    const auto panel = ScreenPreviewLevel::connectorModes("eDP-1", drm.path());
    ASSERT_EQ(panel.size(), 3u);
    EXPECT_EQ(panel[0], (DisplayModeInfo{2560, 1600, true, false}));
    EXPECT_FALSE(panel[2].isNative);
    EXPECT_EQ(nativeLongSide(panel), 2560) << "the preferred mode, not the largest";

    // HDMI-2 finds the HDMI-A-2 directory, and the interlaced 1920x1080i line still counts as a
    // mode, giving two.
    EXPECT_EQ(ScreenPreviewLevel::connectorModes("HDMI-2", drm.path()).size(), 2u) << "the X server's name of the output";
    EXPECT_EQ(ScreenPreviewLevel::connectorModes("HDMI-A-2", drm.path()).size(), 2u);
    // An empty modes file, an unknown connector and a missing directory all give no modes.
    EXPECT_TRUE(ScreenPreviewLevel::connectorModes("DP-3", drm.path()).empty());
    EXPECT_TRUE(ScreenPreviewLevel::connectorModes("DP-1", drm.path()).empty());
    EXPECT_TRUE(ScreenPreviewLevel::connectorModes("eDP-1", drm.path() + "/missing").empty());
}

TEST(ViewerTypes, RawValuesAndTheStartPercentage) {
    EXPECT_EQ(fromRaw<ViewMode>("actual"), ViewMode::actual);
    EXPECT_EQ(toRaw(ViewMode::fit), "fit");
    EXPECT_FALSE(fromRaw<ViewMode>("Fit"));
    EXPECT_EQ(fromRaw<ZoomPercent>(400), ZoomPercent::p400);
    EXPECT_FALSE(fromRaw<ZoomPercent>(75));

    // The start percentage falls back to 100 when unset, when the integer matches no percentage,
    // such as 75, and when the value is stored as a string.
    auto settings = platform::Settings::inMemory();
    EXPECT_EQ(zoomStartPercent(*settings), ZoomPercent::p100);
    settings->setInteger(zoomStartPercentKey, 50);
    EXPECT_EQ(zoomStartPercent(*settings), ZoomPercent::p50);
    settings->setInteger(zoomStartPercentKey, 75);
    EXPECT_EQ(zoomStartPercent(*settings), ZoomPercent::p100);
    settings->setString(zoomStartPercentKey, "200");
    EXPECT_EQ(zoomStartPercent(*settings), ZoomPercent::p100);

    EXPECT_EQ(levelText(PreviewLevel::screen(2880)), "screen(side: 2880)");
    EXPECT_EQ(levelText(PreviewLevel::thumbnail(384)), "thumbnail(side: 384)");
    EXPECT_EQ(levelText(PreviewLevel::developed()), "developed");
}
