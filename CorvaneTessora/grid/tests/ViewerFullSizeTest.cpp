// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/tests/ViewerFixture.h"

#include "MediaPreview/PreviewDecoder.h"
#include "platform/Files.h"

#include <algorithm>

using namespace corvane;
using namespace corvane::testing;

namespace {

// Tests how the viewer gets full-size and developed previews, using the fixture's fake decoder,
// cache, surface and main loop. The loupe asks for a full-size preview only when the cache lacks
// it. At actual size, development goes only to the photo the viewer settles on, and only when its
// cached full-size preview is smaller than the recorded sensor image and the file is whole.
// Failures and damaged files are checked through logged events, the photo's condition and the
// overlay text. Two tests run a real PreviewDecoder on files on disk and skip when those files are
// missing.
const PreviewLevel full = PreviewLevel::full();
const PreviewLevel developed = PreviewLevel::developed();

class ViewerCloseLook : public ViewerFixture {
protected:
    // Counts the decoder's calls at `level`. An empty `file` counts calls for every file;
    // otherwise only calls whose URL equals it are counted. The calls are read afresh on each use,
    // so a count taken after runUntil includes the tasks that finished meanwhile.
    std::size_t callsAt(PreviewLevel level, const std::string& file = {}) {
        const auto calls = decoder->calls();
        return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [&](const PreviewKey& key) {
            return key.level == level && (file.empty() || key.url == file);
        }));
    }
    // Full previews of 1000 pixels standing for RAWs of 6000.
    void openWithSmallEmbeddedPreviews(int count) {
        // A 30 ms settle is long enough for the consecutive steps of a test to fall within it. It
        // is also short enough for runUntil, and for runFor of 60 or 80 ms, to get past it.
        viewer().developSettle = std::chrono::milliseconds(30);
        // The 6000 is the recorded sensor long side, larger than the cached image, so each photo
        // becomes a candidate for development once it is shown at actual size.
        for (int i = 0; i < count; ++i) cacheAt(photo(i), full, 6000);
        viewer().open(shoot(count), 0);
    }
    bool runUntil(const std::function<bool()>& done) { return main.runUntil(done); }
    // A viewer on `view` that decodes the real file `raw` of `folder`, opened on it at actual size.
    std::unique_ptr<ViewerController> realViewerAtActualSize(FakeSurface& view, const std::string& folder, const std::string& raw) {
        ViewerController::Options options;
        // A real decoder replaces the fixture's fake, so these viewers read the actual file;
        // callsAt counts only the fake's calls, not these.
        options.decoder = std::make_shared<PreviewDecoder>(settings);
        // The shift is done on a 64-bit value, because shifting an int by 32 would be undefined.
        options.cacheBudget = std::int64_t{1} << 32;
        auto real = std::make_unique<ViewerController>(view, settings, events, main, ZoomPercent::p100, options);
        real->developSettle = std::chrono::milliseconds(10);
        PhotoFolder shown;
        shown.folder = folder;
        shown.files = {raw};
        real->open(shown, 0);
        // The viewer is switched to actual size after opening, and the tests then expect
        // ViewMode::actual on the surface.
        real->toggleZoom(false);
        return real;
    }
};

}  // namespace

TEST_F(ViewerCloseLook, TheLoupeLoadsTheFullSizeOnceAndOnlyWhenMissing) {
    // Holding the decoder keeps every requested task pending until release(), so isLoadingFull can
    // be observed while the load is in flight.
    decoder->hold();
    viewer().open(shoot(3), 0);
    cacheAt(photo(1), full);
    viewer().goTo(1);
    surface.loupe = true;
    viewer().loadFullSize();  // cached: redrawn at once, no task
    EXPECT_FALSE(viewer().isLoadingFull(photo(1)));
    EXPECT_EQ(surface.current()->level, full);

    viewer().goTo(0);
    viewer().loadFullSize();
    // A second request while the first is still pending must not start another task, so the count
    // at the end is one call.
    viewer().loadFullSize();
    ASSERT_TRUE(viewer().isLoadingFull(photo(0)));
    decoder->release();
    ASSERT_TRUE(runUntil([&] { return !viewer().isLoadingFull(photo(0)); }));
    EXPECT_EQ(callsAt(full, photo(0)), 1u);
    EXPECT_TRUE(cache()->preview({photo(0), full}));
    // The zoom latency is recorded because the full-size preview arrives while its photo is still
    // current; the next test checks the opposite case.
    EXPECT_TRUE(surface.lastZoomLatency()) << "the loupe is still held on this photo";
}

TEST_F(ViewerCloseLook, AFullSizeThatArrivesAfterMovingOnLeavesTheOverlayTimeAlone) {
    decoder->hold();
    viewer().open(shoot(3), 0);
    surface.loupe = true;
    viewer().loadFullSize();
    // The viewer moves on while the full-size decode is held, so the decode completes for a photo
    // that is no longer shown.
    viewer().step(+1);
    decoder->release();
    ASSERT_TRUE(runUntil([&] { return !viewer().isLoadingFull(photo(0)); }));
    EXPECT_FALSE(surface.lastZoomLatency());
    EXPECT_TRUE(cache()->preview({photo(0), full})) << "kept for when the photo comes back";
}

TEST_F(ViewerCloseLook, AFailedFullSizeIsLoggedAndMayBeRetried) {
    // The fake decoder fails only this photo at this level; its error text appears as "unreadable"
    // in the logged details.
    decoder->fail(photo(0), full);
    viewer().open(shoot(1), 0);
    surface.loupe = true;
    viewer().loadFullSize();
    ASSERT_TRUE(runUntil([&] { return !viewer().isLoadingFull(photo(0)); }));
    const auto failed = logged("100% non disponibile");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].details.at("errore"), "unreadable");
    // A failed full-size load is not remembered, so asking again starts a new task, unlike a
    // failed development.
    viewer().loadFullSize();
    EXPECT_TRUE(viewer().isLoadingFull(photo(0)));
    ASSERT_TRUE(runUntil([&] { return !viewer().isLoadingFull(photo(0)); }));
}

TEST_F(ViewerCloseLook, OnlyThePhotoTheUserStaysOnIsDeveloped) {
    openWithSmallEmbeddedPreviews(4);
    viewer().toggleZoom(false);
    // The target is set as soon as the zoom reaches actual size; the decode itself is asked for
    // only after the settle time.
    ASSERT_EQ(viewer().developTarget(), photo(0));
    viewer().step(+1);
    viewer().step(+1);
    viewer().step(+1);  // each within the settle time of the one before
    ASSERT_TRUE(runUntil([&] { return cache()->preview({photo(3), developed}).has_value() && !viewer().developTarget(); }));
    // This runs for twice the settle time, so a development queued for any photo left earlier
    // would have shown up in the counts below.
    main.runFor(std::chrono::milliseconds(60));
    EXPECT_EQ(callsAt(developed), 1u);
    EXPECT_EQ(callsAt(developed, photo(3)), 1u);
    EXPECT_EQ(surface.current()->level, developed);
    EXPECT_TRUE(surface.lastZoomLatency());
    viewer().showCurrent();  // developed: nothing more to ask
    EXPECT_FALSE(viewer().developTarget());
}

TEST_F(ViewerCloseLook, NoDevelopmentWithoutAClearlySmallerPreviewOrAfterReturningToFit) {
    viewer().developSettle = std::chrono::milliseconds(30);
    cacheAt(photo(0), full);  // as large as the sensor image
    cacheAt(photo(1), full, 6000);
    viewer().open(shoot(2), 0);
    viewer().toggleZoom(false);
    // Photo 0 gets no target because its cached full-size preview already matches the sensor size.
    EXPECT_FALSE(viewer().developTarget());
    viewer().step(+1);
    EXPECT_EQ(viewer().developTarget(), photo(1));
    viewer().escape();  // back to fit within the settle time
    // 80 ms is well past the 30 ms settle, so a development left pending would have been asked for
    // by now.
    main.runFor(std::chrono::milliseconds(80));
    EXPECT_FALSE(viewer().developTarget());
    EXPECT_EQ(callsAt(developed), 0u);
}

TEST_F(ViewerCloseLook, AFailedDevelopmentIsNotRetriedUntilTheFolderOpensAgain) {
    decoder->fail(photo(0), developed);
    openWithSmallEmbeddedPreviews(1);
    viewer().toggleZoom(false);
    // A failed development marks the photo undevelopable and logs once. After that, showCurrent
    // asks for nothing and the full-size preview stays on screen.
    ASSERT_TRUE(runUntil([&] { return viewer().isUndevelopable(photo(0)); }));
    EXPECT_EQ(logged("RAW non sviluppabile").size(), 1u);
    viewer().showCurrent();
    EXPECT_FALSE(viewer().developTarget());
    EXPECT_EQ(surface.current()->level, full) << "the full-size preview stays on screen";

    // Reopening the folder clears the undevelopable mark, so the development is asked for again
    // (two calls in all) and fails again.
    viewer().open(shoot(1), 0);
    viewer().toggleZoom(false);
    ASSERT_TRUE(runUntil([&] { return callsAt(developed) == 2; }));
    ASSERT_TRUE(runUntil([&] { return viewer().isUndevelopable(photo(0)); }));
}

TEST_F(ViewerCloseLook, TheCompleteCanonRawDevelopsAtActualSize) {
    const std::string raw = "/usr/share/doc/rawtran/IMG_5952.CR2";
    // The test is skipped, not failed, when the file is not installed.
    if (!platform::Files::exists(raw)) GTEST_SKIP() << "the complete Canon RAW of the rawtran-doc package is not installed";
    FakeSurface view;
    const auto real = realViewerAtActualSize(view, "/usr/share/doc/rawtran", raw);
    // The prefetcher brings the embedded 1728-pixel JPEG, smaller than the 3522-pixel sensor image;
    // the development follows.
    ASSERT_TRUE(main.runUntil([&] { return view.current() && view.current()->level == developed; }));
    EXPECT_EQ(view.current()->image.width(), 3522);
    EXPECT_EQ(view.mode(), ViewMode::actual);
    // The file's embedded full-size preview stays cached beside the developed one.
    EXPECT_TRUE(real->cache()->preview({raw, full}));
    EXPECT_TRUE(view.lastZoomLatency());
    // The surface drops its controller before `real`, declared after `view`, is destroyed at the
    // end of the scope.
    view.setController(nullptr);
}

TEST_F(ViewerCloseLook, ARawThatCannotBeDevelopedSaysSoAndKeepsItsEmbeddedPreview) {
    decoder->fail(photo(0), developed);
    openWithSmallEmbeddedPreviews(2);
    // Before any zoom no development has been tried, so the condition is still whole.
    EXPECT_EQ(viewer().condition(), PhotoCondition::whole);
    viewer().toggleZoom(false);
    // The failure alone redraws the photo: the overlay and the condition say it at once.
    ASSERT_TRUE(runUntil([&] { return viewer().condition() == PhotoCondition::undevelopable; }));
    EXPECT_TRUE(surface.overlay.contains("level: full\nthe RAW can't be developed")) << surface.overlay.toStdString();
    EXPECT_EQ(surface.current()->level, full);
    // The failure keeps the actual-size mode; only the level shown and the overlay change.
    EXPECT_EQ(surface.mode(), ViewMode::actual);
    viewer().step(+1);
    // The undevelopable condition belongs to photo 0 only: the next photo, whose development is
    // not set to fail, reads whole again.
    EXPECT_EQ(viewer().condition(), PhotoCondition::whole);
    EXPECT_FALSE(surface.overlay.contains("developed")) << surface.overlay.toStdString();
}

TEST_F(ViewerCloseLook, ADamagedFileSaysSoAtEveryLevelAndItsStandInIsNeverShownAsTheFullSize) {
    viewer().developSettle = std::chrono::milliseconds(10);
    // Each row describes one kind of damaged file: its cached image size, the sensor long side
    // recorded with it, the decoder's flags, and what the viewer must report at fit and at actual
    // size.
    struct Row {
        const char* what;
        int width, height;
        std::int64_t fullLongSide;
        bool rawDataCut, standIn;
        PhotoCondition condition;
        ViewMode atActualSize;
        const char* overlay;
    };
    // What the decoder gives at every level for each kind of damaged file.
    const Row rows[] = {
        {"a JPEG cut short: its embedded thumbnail", 160, 120, 4000, false, true, PhotoCondition::damaged, ViewMode::fit,
         "level: thumbnail\ndamaged file: only its embedded thumbnail"},
        {"a RAW cut to its thumbnail", 160, 120, 3880, true, true, PhotoCondition::cutRaw, ViewMode::fit,
         "level: thumbnail\ndamaged file: its image data is cut short"},
        {"a RAW cut after its full-size JPEG", 3000, 2000, 3000, true, false, PhotoCondition::cutRaw, ViewMode::actual,
         "level: full\ndamaged file: its image data is cut short"},
        {"a RAW cut after a JPEG smaller than its sensor", 1616, 1080, 4928, true, false, PhotoCondition::cutRaw, ViewMode::actual,
         "level: full\ndamaged file: its image data is cut short"},
    };
    const int count = static_cast<int>(std::size(rows));
    for (int i = 0; i < count; ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.what);
        // The screen level and the full level are both cached with the same damaged image, so the
        // fit view and the actual-size view each find their preview in the cache.
        for (const auto level : {PreviewLevel::screen(2880), full}) {
            DecodedPreview preview(platform::Image::allocate(r.width, r.height), level, r.fullLongSide);
            preview.damaged = true;
            preview.rawDataCut = r.rawDataCut;
            // The two thumbnail rows set standIn. For those rows the viewer keeps fit even at
            // actual size and shows the thumbnail overlay in both passes.
            preview.standIn = r.standIn;
            cache()->insert(preview, {photo(i), level});
        }
        // The viewer opens on photo i, whose previews were just inserted. Each row uses its own
        // photo, so cache entries from earlier rows do not interfere.
        viewer().open(shoot(count), i);
        for (const bool actual : {false, true}) {
            SCOPED_TRACE(actual ? "actual" : "fit");
            // The second pass switches to actual size; the toggle at the end of the row switches
            // it back.
            if (actual) viewer().toggleZoom(false);
            EXPECT_EQ(viewer().condition(), r.condition);
            EXPECT_EQ(surface.mode(), actual ? r.atActualSize : ViewMode::fit) << "a stand-in is not blown up as if it were the photo at 100 %";
            // A row without standIn shows the screen-level overlay at fit and its own overlay only
            // at actual size. A standIn row shows its thumbnail overlay in both passes.
            EXPECT_TRUE(surface.overlay.contains(actual || r.standIn ? r.overlay : "level: screen\ndamaged file")) << surface.overlay.toStdString();
        }
        // 40 ms is four times the 10 ms settle, enough for a development to have been asked for if
        // the viewer wanted one.
        main.runFor(std::chrono::milliseconds(40));
        EXPECT_FALSE(viewer().developTarget()) << "a damaged file has no whole sensor data to develop";
        EXPECT_EQ(callsAt(developed), 0u);
        viewer().toggleZoom(false);
    }
}

TEST_F(ViewerCloseLook, ARawCutBeforeItsSensorDataShowsItsPreviewAndSaysItIsDamaged) {
    // The test needs the sample files and does not run without them.
    CORVANE_REQUIRE_SAMPLES();
    // A Sony ARW whose sensor data lies beyond its end, under its real extension: damaged from its
    // first preview on, and never sent to development.
    const auto bytes = platform::Files::readAll(corvane::testing::sample("raw/sony-arw/ARW.exif"));
    ASSERT_TRUE(bytes);
    const std::string raw = dir.write("cut/DSC00001.ARW", *bytes);
    FakeSurface view;
    const auto real = realViewerAtActualSize(view, dir.path() + "/cut", raw);
    ASSERT_TRUE(main.runUntil([&] { return view.current() && view.current()->level == full; }));
    EXPECT_EQ(real->condition(), PhotoCondition::cutRaw);
    // 1616 is the width of the file's embedded preview, not of a developed image.
    EXPECT_EQ(view.current()->image.width(), 1616);
    main.runFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(real->developTarget());
    EXPECT_FALSE(real->cache()->preview({raw, developed}));
    EXPECT_TRUE(view.overlay.contains("level: full\ndamaged file: its image data is cut short")) << view.overlay.toStdString();
    // A cut RAW is never sent to development, so no undevelopable event is logged for it either.
    EXPECT_TRUE(logged("RAW non sviluppabile").empty());
    view.setController(nullptr);
}
