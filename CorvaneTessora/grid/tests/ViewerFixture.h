// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/grid/ViewerController.h"
#include "CorvaneTessora/grid/tests/FakeSurface.h"
#include "MediaPreview/tests/FakeDecoder.h"
#include "diagnostics/EventLog.h"
#include "platform/ManualDispatcher.h"
#include "testsupport/QtApplication.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace corvane::testing {

inline std::string photo(int i) { return "/shoot/IMG_" + std::to_string(i) + ".CR3"; }

inline PhotoFolder shoot(int count, std::string folder = "/shoot") {
    PhotoFolder listed;
    listed.folder = folder;
    for (int i = 0; i < count; ++i) listed.files.push_back(folder + "/IMG_" + std::to_string(i) + ".CR3");
    return listed;
}

inline DecodedPreview previewOf(PreviewLevel level, int longSide = 0, std::optional<std::int64_t> fullLongSide = std::nullopt) {
    const int side = longSide ? longSide : level.hasSide() ? level.side() : 1000;
    return DecodedPreview(platform::Image::allocate(side, side * 2 / 3), level, fullLongSide);
}

// A controller on a fake decoder and a recording surface, with the main thread driven by the test.
template <typename Surface>
class ViewerFixtureOf : public ::testing::Test {
protected:
    void TearDown() override {
        decoder->release();
        decoder->waitUntilIdle();
        // Results of decodes still on their way to the main thread.
        main.runFor(std::chrono::milliseconds(5));
    }

    // The controller with `surface`; made on first use so a test may set up the surface first.
    ViewerController& viewer() {
        if (!controller) {
            ViewerController::Options options;
            options.decoder = decoder;
            options.cacheBudget = std::int64_t{1} << 40;
            options.maxConcurrent = 2;
            controller = std::make_unique<ViewerController>(surface, settings, events, main, ZoomPercent::p200, options);
        }
        return *controller;
    }
    std::shared_ptr<PreviewCache> cache() { return viewer().cache(); }
    void cacheAt(const std::string& file, PreviewLevel level, std::optional<std::int64_t> fullLongSide = std::nullopt, int longSide = 0) {
        cache()->insert(previewOf(level, longSide, fullLongSide), {file, level});
    }
    // Lets every decode finish and delivers the positions to the controller.
    void settle() { ASSERT_TRUE(corvane::testing::settle(viewer().prefetcher(), *decoder, main)); }
    std::vector<LoggedEvent> logged(const std::string& message = {}) { return loggedEvents(logFile, message); }

    TempDir dir;
    std::string logFile = dir.file("events.jsonl");
    EventLog events{logFile, "test", "1", 1 << 20};
    platform::ManualDispatcher main;
    std::shared_ptr<FakeDecoder> decoder = std::make_shared<FakeDecoder>();
    std::shared_ptr<DecoderSettings> settings = std::make_shared<DecoderSettings>(true);
    bool applicationReady = (application(), true);  // before any widget
    Surface surface;
    std::unique_ptr<ViewerController> controller;
};

using ViewerFixture = ViewerFixtureOf<FakeSurface>;

}  // namespace corvane::testing
