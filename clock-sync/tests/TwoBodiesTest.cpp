// SPDX-License-Identifier: LicenseRef-Proprietary
// The whole analysis on a real two-body shoot: files decoded through the preview decoder, our
// scene prints, the estimator, at several clock offsets of either sign.
#include "MediaPreview/PreviewDecoder.h"
#include "clock-sync/ClockEstimator.h"
#include "clock-sync/VisionSceneComparer.h"
#include "clock-sync/tests/TwoBodies.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace corvane;

TEST(TwoBodiesTest, ProposesTheOffsetBetweenTwoBodies) {
    corvane::testing::TempDir dir;
    const std::string folder = dir.path() + "/shoot";
    constexpr double made = 3797;  // 1 h 3 min 17 s
    // A small shoot keeps the test quick; other offsets re-time the second body's shots.
    if (!twobodies::make(folder, made, 12)) GTEST_SKIP() << "make-two-bodies could not run (needs ImageMagick and exiftool)";
    const auto shoot = twobodies::read(folder);
    ASSERT_GE(shoot.shots.size(), 12u);
    const std::string second = "Canon EOS R6 7002002";
    VisionSceneComparer comparer(scenePreviewLoader(shoot.files, std::make_shared<PreviewDecoder>(std::make_shared<DecoderSettings>(true))), {});
    for (const double offset : {made, -1200.0, 39600.0, 0.0}) {
        std::vector<ClockShot> shots = shoot.shots;
        for (auto& shot : shots) {
            if (shot.body == second) shot.time += offset - made;
        }
        const auto proposals = ClockProposals::propose(shots, ClockEstimator{}, comparer);
        comparer.clearImages();
        if (offset == 0) {
            // Nothing to correct: no proposal, or one of 0 s.
            for (const auto& p : proposals) EXPECT_EQ(p.estimate.offset, 0);
            continue;
        }
        ASSERT_EQ(proposals.size(), 1u) << offset;
        const auto& p = proposals.front();
        // The second body's clock runs `offset` ahead: its correction is −offset, or +offset for
        // the first body when the second is the reference.
        const double expected = p.body == second ? -offset : offset;
        EXPECT_NEAR(p.estimate.offset, expected, 2) << offset;
        EXPECT_NE(p.estimate.confidence, ClockConfidence::low) << offset;
        EXPECT_GE(p.estimate.votes, 5) << offset;
    }
}
