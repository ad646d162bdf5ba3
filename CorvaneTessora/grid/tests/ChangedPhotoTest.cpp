// SPDX-License-Identifier: LicenseRef-Proprietary
// A copy that completes while its folder is open (a card copied into the folder being culled): a
// cut Canon RAW and half a camera JPEG are said damaged, rightly; once the rest of each is appended,
// the grid and the viewer say they are whole the next time the photo is shown (selected, stepped
// to, its folder loaded again), without a restart.
#include "CorvaneTessora/grid/GridController.h"
#include "CorvaneTessora/grid/GridView.h"
#include "CorvaneTessora/grid/ViewerController.h"
#include "CorvaneTessora/grid/tests/FakeSurface.h"
#include "MediaPreview/PreviewDecoder.h"
#include "MediaPreview/ThumbnailLoader.h"
#include "diagnostics/EventLog.h"
#include "platform/Files.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "testsupport/QtApplication.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <fstream>

using namespace corvane;
using namespace corvane::testing;

namespace {

const char* wholeCanonRawOfRawtran = "/usr/share/doc/rawtran/IMG_5952.CR2";
constexpr std::size_t rawKept = 3'000'000;  // past its previews, well short of its sensor data

void appendTo(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class CompletedCopy : public ::testing::Test {
protected:
    void SetUp() override {
        if (!platform::Files::exists(wholeCanonRawOfRawtran)) GTEST_SKIP() << "the complete Canon RAW of the rawtran-doc package is not installed";
        CORVANE_REQUIRE_SAMPLES();
        application();
        raw = *platform::Files::readAll(wholeCanonRawOfRawtran);
        jpeg = *platform::Files::readAll(sample("jpeg/_MG_0631.JPG"));
        shown.folder = dir.path();
        shown.files = {dir.write("_MG_0005.CR2", raw.substr(0, rawKept)), dir.write("P0006.JPG", jpeg.substr(0, jpeg.size() / 2)),
                       dir.write("P0007.JPG", *platform::Files::readAll(sample("jpeg/canon-dslr.jpg")))};
        elsewhere.folder = dir.file("other");
        elsewhere.files = {dir.write("other/P0001.JPG", *platform::Files::readAll(sample("jpeg/DSCN0010.jpg")))};
    }
    // The rest of both files: byte for byte the camera's files now.
    void complete() {
        appendTo(shown.files[0], std::string_view(raw).substr(rawKept));
        appendTo(shown.files[1], std::string_view(jpeg).substr(jpeg.size() / 2));
    }
    bool runUntil(const std::function<bool()>& done) { return main.runUntil(done); }

    TempDir dir;
    std::string raw, jpeg;
    PhotoFolder shown, elsewhere;
    platform::ManualDispatcher main;
    std::shared_ptr<DecoderSettings> settings = std::make_shared<DecoderSettings>(true);
    std::shared_ptr<PreviewDecoder> decoder = std::make_shared<PreviewDecoder>(settings);
};

}  // namespace

TEST_F(CompletedCopy, TheGridSaysWholeOnceThePhotoIsShownAgain) {
    struct Way {
        const char* what;
        std::function<void(GridController&)> showAgain;
    };
    const Way ways[] = {
        {"each selected again", [](GridController& grid) { grid.select(1), grid.select(0), grid.select(2), grid.select(1); }},
        {"its folder loaded again", [this](GridController& grid) { grid.show(elsewhere, 0), grid.show(shown, 0); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        SetUp();  // the cut files again
        auto loader = std::make_shared<ThumbnailLoader>(std::make_shared<PreviewCache>(std::int64_t{1} << 30), decoder, 4, main);
        GridController grid(loader, platform::Settings::inMemory());
        grid.gridView()->resize(900, 600);
        grid.gridView()->show();
        QCoreApplication::processEvents();
        grid.show(shown, 0);
        const auto says = [&](PhotoCondition raw, PhotoCondition jpeg) {
            return runUntil([&] {
                return grid.condition(0) == raw && grid.condition(1) == jpeg && loader->cachedThumbnail(0, 1) && loader->cachedThumbnail(1, 1);
            });
        };
        ASSERT_TRUE(says(PhotoCondition::cutRaw, PhotoCondition::damaged));
        complete();
        way.showAgain(grid);
        EXPECT_TRUE(says(PhotoCondition::whole, PhotoCondition::whole))
            << "the RAW " << static_cast<int>(grid.condition(0)) << ", the JPEG " << static_cast<int>(grid.condition(1));
        EXPECT_EQ(grid.condition(2), PhotoCondition::whole);
        grid.gridView()->hide();
    }
}

TEST_F(CompletedCopy, TheViewerSaysWholeOnceThePhotoIsSteppedToAgain) {
    TempDir logs;
    EventLog events{logs.file("events.jsonl"), "test", "1", 1 << 20};
    FakeSurface surface;
    ViewerController::Options options;
    options.decoder = decoder;
    options.cacheBudget = std::int64_t{1} << 32;
    options.maxConcurrent = 2;
    ViewerController viewer(surface, settings, events, main, ZoomPercent::p100, options);
    const auto shows = [&](PhotoCondition condition) {
        return runUntil([&] { return surface.current() && viewer.condition() == condition; });
    };
    // Each cut file seen at Fit and at 100 %, so that the viewer keeps previews of both levels.
    viewer.open(shown, 0);
    for (const PhotoCondition condition : {PhotoCondition::cutRaw, PhotoCondition::damaged}) {
        ASSERT_TRUE(shows(condition));
        viewer.toggleZoom(false);
        ASSERT_TRUE(runUntil([&] { return surface.current()->level == PreviewLevel::full() && viewer.condition() == condition; }));
        viewer.toggleZoom(false);
        viewer.step(+1);
    }

    complete();
    for (const char* what : {"the JPEG", "the RAW"}) {
        SCOPED_TRACE(what);
        viewer.step(-1);
        EXPECT_TRUE(shows(PhotoCondition::whole)) << static_cast<int>(viewer.condition());
        EXPECT_FALSE(surface.current()->damaged);
    }
    viewer.toggleZoom(false);
    EXPECT_TRUE(runUntil([&] { return surface.current()->level >= PreviewLevel::full(); }));
    EXPECT_EQ(viewer.condition(), PhotoCondition::whole);
    EXPECT_FALSE(surface.current()->damaged);
    surface.setController(nullptr);
}
