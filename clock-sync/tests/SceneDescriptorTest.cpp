// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/SceneDescriptor.h"
#include "clock-sync/tests/SceneSamples.h"

#include <gtest/gtest.h>

#include <thread>

using namespace corvane;

namespace {

// Returns the upper of the two middle values for an even count. The vector is taken by value, so
// sorting leaves the caller's copy alone.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Every frame in the two sequences named here shows a different place, so any pair inside them
// also counts as a negative.
bool negatives(const scenes::Sample& a, const scenes::Sample& b) {
    // Different places: other sequences, the eight places of one walk, the three views of one inn.
    return a.sequence != b.sequence || a.sequence == "tuscany-walk-nikon-p6000" || a.sequence == "no-overlap-canon-s5is";
}

class SceneDescriptorSamples : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the sample folder, every test of the fixture is skipped rather than failed.
        samples = scenes::loadScenes();
        if (samples.empty()) GTEST_SKIP() << "scene samples not found under " << scenes::scenesFolder();
        // One print per sample in sample order, so prints[i] belongs to samples[i].
        for (const auto& s : samples) prints.push_back(*descriptor.print(s.image));
        // Each sample's median distance to the samples of other sequences: what "typical" is.
        for (std::size_t i = 0; i < samples.size(); ++i) {
            std::vector<double> others;
            for (std::size_t j = 0; j < samples.size(); ++j)
                if (samples[j].sequence != samples[i].sequence) others.push_back(d(i, j));
            typical.push_back(median(others));
        }
    }
    // The distance between two stored prints. They come from one descriptor, so a value is
    // expected every time.
    double d(std::size_t i, std::size_t j) const { return *descriptor.distance(prints[i], prints[j]); }

    GlobalSceneDescriptor descriptor;
    std::vector<scenes::Sample> samples;
    std::vector<ScenePrint> prints;
    std::vector<double> typical;
};

}  // namespace

TEST(SceneDescriptorTest, SameImageIsZeroAndPrintsAreDeterministic) {
    platform::Image image = platform::Image::allocate(300, 200);
    // A horizontal ramp, a 20-pixel checkerboard and a vertical ramp in the three colour channels,
    // fully opaque, so the print has structure to describe.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            std::uint8_t* p = image.row(y) + 4 * x;
            p[0] = static_cast<std::uint8_t>(x * 255 / 300);
            p[1] = static_cast<std::uint8_t>((x / 20 + y / 20) % 2 ? 200 : 30);
            p[2] = static_cast<std::uint8_t>(y);
            p[3] = 255;
        }
    const GlobalSceneDescriptor descriptor;
    const auto print = descriptor.print(image);
    ASSERT_TRUE(print);
    EXPECT_EQ(print->values.size(), GlobalSceneDescriptor::length);
    // A print is at distance exactly 0 from itself.
    EXPECT_EQ(descriptor.distance(*print, *print), 0.0f);
    std::vector<std::optional<ScenePrint>> fromThreads(6);
    std::vector<std::thread> threads;
    // Six threads print the same image with one const descriptor, and each result must equal the
    // single-threaded one.
    for (auto& slot : fromThreads) threads.emplace_back([&] { slot = descriptor.print(image); });
    for (auto& thread : threads) thread.join();
    for (const auto& other : fromThreads) EXPECT_EQ(other, print);
    EXPECT_FALSE(descriptor.print(platform::Image()));
    // An empty image and a 10 × 300 image are both refused.
    EXPECT_FALSE(descriptor.print(platform::Image::allocate(10, 300)));
    // Prints of different lengths have no distance.
    EXPECT_FALSE(descriptor.distance(*print, ScenePrint{{1, 2, 3}}));
}

TEST_F(SceneDescriptorSamples, SameScenesVoteAndDifferentPlacesNever) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
        for (std::size_t j = i + 1; j < samples.size(); ++j) {
            const auto& a = samples[i];
            const auto& b = samples[j];
            const std::string pair = a.sequence + "/" + a.name + " ~ " + b.name;
            // Different places must stay more than 0.6 apart.
            if (negatives(a, b)) {
                EXPECT_GT(d(i, j), 0.6) << pair;
            } else if (a.kind == "panorama" && std::abs(a.frame - b.frame) == 1) {
                EXPECT_LE(d(i, j), 0.8) << pair;
            } else if (a.kind == "brackets") {
                EXPECT_LE(d(i, j), 0.6) << pair;
            } else if (a.kind == "same-scene") {
                EXPECT_LE(d(i, j), 0.6) << pair;
                // Same-scene pairs must also be well below what is typical for either sample.
                EXPECT_LE(d(i, j), 0.65 * std::min(typical[i], typical[j])) << pair;
            }
        }
    }
}

TEST_F(SceneDescriptorSamples, WhatASecondCameraChangesStaysAVote) {
    for (const auto& change : scenes::changes()) {
        // A corner crop is a real change of viewpoint: worth a second look, not always a vote.
        const double limit = change.name == "crop 85% corner" ? 0.8 : 0.6;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // Each change is applied to the decoded sample and printed afresh, then compared with
            // the untouched print.
            const auto changed = descriptor.print(change.apply(samples[i].image));
            ASSERT_TRUE(changed);
            const double distance = *descriptor.distance(prints[i], *changed);
            EXPECT_LE(distance, limit) << change.name << " " << samples[i].name;
            // Besides the fixed limit, the changed print must be closer than 0.65 of the sample's
            // typical distance.
            EXPECT_LE(distance, 0.65 * typical[i]) << change.name << " " << samples[i].name;
        }
    }
}
