// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/tests/ViewerFixture.h"
#include "platform/Files.h"
#include "platform/Paths.h"

#include <gmock/gmock.h>

using namespace corvane;
using namespace corvane::testing;

namespace {

// 2880 is the controller's own screen level here: reporting it again logs nothing, and the
// screen-change test names it as the old side.
const PreviewLevel screenLevel = PreviewLevel::screen(2880);
const PreviewLevel fullLevel = PreviewLevel::full();
const PreviewLevel developedLevel = PreviewLevel::developed();

using ViewerNavigation = ViewerFixture;
using ViewerDrawingPass = ViewerFixture;
using ViewerZoom = ViewerFixture;
using ViewerReactions = ViewerFixture;

}  // namespace

TEST_F(ViewerNavigation, StepsWithoutWrappingAndTellsTheShell) {
    // With the decoder held no decode finishes, so the surface shows only what the test puts in
    // the cache.
    decoder->hold();
    std::vector<std::int64_t> indexes;
    std::vector<std::string> shown;
    viewer().onIndexChange = [&](std::int64_t i) { indexes.push_back(i); };
    viewer().onShow = [&](const std::string& file) { shown.push_back(file); };
    // Stepping stops at both ends instead of wrapping: onIndexChange fires only for real moves, 1
    // and 2, while onShow also fires for the opening photo, so three files are shown and three
    // opening events logged.
    viewer().open(shoot(3), 0);
    EXPECT_EQ(viewer().state(), ViewerState::showing(0, 3));

    // A step that cannot move records no key press, so no latency is pending.
    viewer().step(-1);  // before the first photo: nothing at all
    EXPECT_FALSE(viewer().pressedAt());
    viewer().step(+1);
    viewer().step(+1);
    viewer().step(+1);  // beyond the last
    EXPECT_EQ(viewer().index(), 2);
    EXPECT_EQ(indexes, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(shown, (std::vector<std::string>{photo(0), photo(1), photo(2)}));
    EXPECT_EQ(logged("apro").size(), 3u);
    viewer().step(-1);
    EXPECT_EQ(viewer().direction(), -1);
    EXPECT_EQ(viewer().currentFileName(), "IMG_1.CR3");
}

// With the same list and its folder still present, show only moves the index and returns to fit
// mode; the list is not treated as a new folder.
TEST_F(ViewerNavigation, ShowingTheSameListOnlyGoesToTheIndexInFitMode) {
    viewer().open(shoot(5), 1);
    settle();
    viewer().toggleZoom(false);
    ASSERT_EQ(viewer().mode(), ViewMode::actual);
    // 9 in a list of five is clamped to the last index, 4.
    viewer().show(shoot(5), 9);  // clamped
    EXPECT_EQ(viewer().index(), 4);
    EXPECT_EQ(viewer().mode(), ViewMode::fit);
    EXPECT_TRUE(logged("cartella senza foto").empty());

    // Once the folder's volume is reported gone, the same list is opened anew, which clears
    // folderRemoved.
    viewer().volumeUnmounted("/");
    ASSERT_TRUE(viewer().folderRemoved());
    viewer().show(shoot(5), 2);  // the disk went away: the list is opened anew
    EXPECT_FALSE(viewer().folderRemoved());
    EXPECT_EQ(viewer().index(), 2);
}

// reorder succeeds only when the folder and the set of files are unchanged and the entry at the
// new index is the photo already open; it then takes the new order and index.
TEST_F(ViewerNavigation, ReorderKeepsTheCurrentPhotoOnlyForTheSameFiles) {
    viewer().open(shoot(4), 1);
    auto reversed = shoot(4);
    std::reverse(reversed.files.begin(), reversed.files.end());
    auto other = shoot(4);
    other.files[3] = "/shoot/other.CR3";
    auto elsewhere = shoot(4, "/elsewhere");

    // Reversed, index 1 holds IMG_2 while IMG_1 is open; index 2 holds IMG_1, which is why the
    // later call succeeds.
    EXPECT_FALSE(viewer().reorder(reversed, 1)) << "the entry at the new index is not the current photo";
    EXPECT_FALSE(viewer().reorder(other, 1)) << "another set of files";
    EXPECT_FALSE(viewer().reorder(elsewhere, 1));
    EXPECT_FALSE(viewer().reorder(shoot(3), 1));
    EXPECT_TRUE(viewer().reorder(shoot(4), 1));
    EXPECT_TRUE(viewer().reorder(reversed, 2));
    EXPECT_EQ(viewer().index(), 2);
    EXPECT_EQ(viewer().files(), reversed.files);
    EXPECT_EQ(viewer().state(), ViewerState::showing(2, 4));
}

// A re-sort while a photo is open moves it to another place in the list: the overlay counts it
// there at once, with the photo on screen left as it is.
TEST_F(ViewerDrawingPass, AReorderCountsTheOpenPhotoAtItsNewPlace) {
    decoder->hold();
    viewer().open(shoot(12), 0);
    cacheAt(photo(0), screenLevel);
    viewer().showCurrent();
    ASSERT_EQ(surface.overlay.toStdString(), "1/12  IMG_0.CR3\nview: Fit   level: screen\ncache: 22 MB");
    const int photoChanges = surface.photoChanges;
    auto settled = shoot(12);
    // Rotating the first six entries left by one moves IMG_1 to IMG_5 onto indexes 0 to 4 and
    // IMG_0 onto index 5, so the overlay reads 6/12.
    std::rotate(settled.files.begin(), settled.files.begin() + 1, settled.files.begin() + 6);  // IMG_0 is 6th
    ASSERT_TRUE(viewer().reorder(settled, 5));
    EXPECT_EQ(surface.overlay.toStdString(), "6/12  IMG_0.CR3\nview: Fit   level: screen\ncache: 22 MB");
    EXPECT_EQ(surface.photoChanges, photoChanges) << "the photo is not drawn again";

    // A photo still loading when the order changes keeps saying so, at its new place.
    viewer().open(shoot(12, "/card"), 3);
    // Reversed, IMG_3 moves from index 3 to 12 − 1 − 3 = 8, shown as 9/12, and with nothing cached
    // its level still reads loading.
    auto again = shoot(12, "/card");
    std::reverse(again.files.begin(), again.files.end());
    ASSERT_TRUE(viewer().reorder(again, 8));
    EXPECT_THAT(surface.overlay.toStdString(), ::testing::StartsWith("9/12  IMG_3.CR3\nview: Fit   level: loading…"));
}

// Opening a folder without files gives the no-photos state with its subfolder names, logs one
// event with the subfolder count and path, and clears the photo and overlay; the index 3 lies
// outside the empty list.
TEST_F(ViewerNavigation, AnEmptyFolderListsItsSubfoldersAndClearsTheView) {
    PhotoFolder empty;
    empty.folder = "/shoot";
    empty.subfolders = {"Day 1", "Day 2"};
    viewer().open(empty, 3);
    EXPECT_EQ(viewer().state(), ViewerState::noPhotos({"Day 1", "Day 2"}));
    const auto events = logged("cartella senza foto");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].details.at("sottocartelle"), "2");
    EXPECT_EQ(events[0].details.at("percorso"), "/shoot");
    EXPECT_FALSE(surface.current());
    EXPECT_TRUE(surface.overlay.isEmpty());
    // Stepping does nothing here, and showCurrent on the out-of-range index resets the marks and
    // leaves no current file name.
    viewer().step(+1);  // nothing to step through
    viewer().showCurrent();
    EXPECT_EQ(surface.shownMarks, Marks::empty()) << "an index outside the list hides the marks";
    EXPECT_FALSE(viewer().currentFileName());
}

TEST_F(ViewerDrawingPass, ChoosesTheCachedLevelForTheMode) {
    struct Row {
        const char* name;
        ViewMode mode;
        std::vector<PreviewLevel> cached;
        std::optional<PreviewLevel> drawn;
        ViewMode effective;
    };
    const std::vector<Row> rows = {
        {"fit: screen before full", ViewMode::fit, {screenLevel, fullLevel}, screenLevel, ViewMode::fit},
        {"fit: full alone", ViewMode::fit, {fullLevel}, fullLevel, ViewMode::fit},
        {"fit: never a developed RAW", ViewMode::fit, {developedLevel}, std::nullopt, ViewMode::fit},
        {"fit: small while loading", ViewMode::fit, {PreviewLevel::small()}, PreviewLevel::small(), ViewMode::fit},
        {"actual: screen drawn fitted", ViewMode::actual, {screenLevel}, screenLevel, ViewMode::fit},
        {"actual: the best", ViewMode::actual, {screenLevel, fullLevel, developedLevel}, developedLevel, ViewMode::actual},
    };
    decoder->hold();
    viewer().open(shoot(rows.size()), 0);
    // Each row uses its own photo: its levels are cached, the viewer goes to it and the mode is
    // set, then fit is restored so the next row starts alike. Fit takes screen over full, never a
    // developed RAW, and a small preview while nothing better exists; actual with only a screen
    // level draws it fitted.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        for (const auto level : row.cached) cacheAt(photo(static_cast<int>(i)), level);
        viewer().goTo(static_cast<std::int64_t>(i));
        viewer().setMode(row.mode, true);
        EXPECT_EQ(surface.current() ? std::optional(surface.current()->level) : std::nullopt, row.drawn) << row.name;
        EXPECT_EQ(surface.mode(), row.effective) << row.name;
        viewer().setMode(ViewMode::fit, false);
    }
}

TEST_F(ViewerDrawingPass, MeasuresKeyToPhotoOnceWhenTheCachedPhotoIsDrawn) {
    decoder->hold();
    viewer().open(shoot(3), 0);
    cacheAt(photo(1), screenLevel);
    // A step onto a photo already cached is drawn at once, so the key-to-photo time is measured
    // then and the pending press cleared.
    viewer().step(+1);
    ASSERT_TRUE(surface.lastLatency());
    EXPECT_FALSE(viewer().pressedAt());
    EXPECT_THAT(surface.overlay.toStdString(), ::testing::HasSubstr("key → photo: "));
    const auto measured = surface.lastLatency();
    // The full level arriving later measures nothing and is not drawn, since fit mode keeps the
    // screen level, so photoChanges stays 1.
    cacheAt(photo(1), fullLevel);
    viewer().showCurrent();  // a later level arriving measures nothing
    EXPECT_EQ(surface.lastLatency(), measured);
    EXPECT_EQ(surface.photoChanges, 1) << "the full level is not drawn in fit mode when a screen level is there";
    EXPECT_TRUE(logged("tasto → foto lento").empty());
}

TEST_F(ViewerDrawingPass, AStepWithNothingCachedIsMeasuredWhenItsDecodeArrivesAndSlowStepsAreLogged) {
    decoder->hold();
    viewer().open(shoot(3), 0);
    // With nothing cached the press stays pending and the overlay says loading until a decode
    // arrives.
    viewer().step(+1);
    EXPECT_FALSE(surface.lastLatency());
    EXPECT_TRUE(viewer().pressedAt());
    EXPECT_THAT(surface.overlay.toStdString(), ::testing::HasSubstr("loading…"));
    // Held past the slow mark; the decodes then end and their positions reach the controller.
    main.runFor(std::chrono::milliseconds(130));
    settle();
    ASSERT_TRUE(surface.lastLatency());
    EXPECT_GT(*surface.lastLatency(), ViewerController::slowStepMs);
    const auto slow = logged("tasto → foto lento");
    ASSERT_EQ(slow.size(), 1u);
    EXPECT_EQ(slow[0].kind, "slow");
    EXPECT_EQ(slow[0].details.at("file"), "IMG_1.CR3");
    EXPECT_EQ(slow[0].details.at("modo"), "adatta");
    EXPECT_EQ(slow[0].details.at("livello"), "screen(side: 2880)");
    EXPECT_EQ(slow[0].details.count("disegno ms"), 1u);
    EXPECT_GE(std::stod(slow[0].details.at("ms")), 130);
}

TEST_F(ViewerDrawingPass, AnUnreadablePhotoIsReportedOnceTheListIsTheControllers) {
    // The files are there: the one that fails is damaged, not gone.
    const PhotoFolder listed = shoot(3, dir.path() + "/shoot");
    for (const std::string& file : listed.files) dir.write("shoot/" + platform::Paths::fileName(file), "x");
    // Only IMG_1 fails; the first photo decodes, so nothing is reported until the viewer steps
    // onto IMG_1.
    decoder->fail(listed.files[1]);
    viewer().open(listed, 0);
    settle();
    EXPECT_FALSE(viewer().unreadableFile());
    viewer().step(+1);
    settle();
    EXPECT_EQ(viewer().unreadableFile(), "IMG_1.CR3");
    EXPECT_EQ(viewer().condition(), PhotoCondition::unreadable);
    EXPECT_THAT(surface.overlay.toStdString(), ::testing::HasSubstr("Preview not available"));
    // Showing the same failing photo again adds no log entry; the failure is logged once per file
    // until the folder is opened again, as the second open raising the count to 2 shows.
    viewer().showCurrent();
    EXPECT_EQ(logged("Anteprima non disponibile").size(), 1u) << "logged once per file until the next open";
    EXPECT_TRUE(viewer().pressedAt()) << "nothing was drawn, nothing measured";
    viewer().step(+1);
    EXPECT_FALSE(viewer().unreadableFile());
    EXPECT_NE(viewer().condition(), PhotoCondition::unreadable);
    viewer().open(listed, 1);
    settle();
    EXPECT_EQ(logged("Anteprima non disponibile").size(), 2u);
}

// A photo whose file went away after the folder was listed (the folder renamed or moved while
// shown) cannot be read either, and says that it is no longer in its folder; one whose file is
// there and fails to decode still says it may be damaged.
TEST_F(ViewerDrawingPass, APhotoWhoseFileWentAwaySaysSoWhereADamagedOneStillSaysItMayBeDamaged) {
    // Both files fail in the decoder, but IMG_2 is also deleted after the listing, so the two are
    // told apart by whether the file still exists: IMG_1 is unreadable, IMG_2 gone, and both
    // report their file name.
    const PhotoFolder listed = shoot(3, dir.path() + "/shoot");
    for (const std::string& file : listed.files) dir.write("shoot/" + platform::Paths::fileName(file), "x");
    decoder->fail(listed.files[1]);
    decoder->fail(listed.files[2]);  // as the decoder fails for a file that is not there
    ASSERT_TRUE(platform::Files::remove(listed.files[2]).ok());  // after the listing
    viewer().open(listed, 0);
    struct Row {
        int index;
        PhotoCondition condition;
    };
    for (const Row row : {Row{1, PhotoCondition::unreadable}, Row{2, PhotoCondition::gone}}) {
        SCOPED_TRACE(row.index);
        viewer().goTo(row.index);
        settle();
        viewer().showCurrent();
        EXPECT_EQ(viewer().unreadableFile(), platform::Paths::fileName(listed.files[std::size_t(row.index)]));
        EXPECT_EQ(viewer().condition(), row.condition);
    }
}

TEST_F(ViewerDrawingPass, OverlayTextAndZoomLabel) {
    decoder->hold();
    viewer().open(shoot(12), 9);
    cacheAt(photo(9), screenLevel);
    viewer().showCurrent();
    // The overlay counts from 1, so index 9 of 12 shows as 10/12.
    EXPECT_EQ(surface.overlay.toStdString(), "10/12  IMG_9.CR3\nview: Fit   level: screen\ncache: 22 MB");
    surface.setLastLatency(12.34);
    surface.setLastZoomLatency(456.4);
    // Latencies are rounded for display, 12.34 to one decimal as 12.3 and 456.4 to a whole 456;
    // with no level given the level line reads Preview not available.
    EXPECT_EQ(viewer().infoText(std::nullopt, true).toStdString(),
              "10/12  IMG_9.CR3\nview: Fit   level: Preview not available\nkey → photo: 12.3 ms\nfull size from scratch: 456 ms\ncache: 22 MB");
    viewer().setZoomScale(1.0);
    EXPECT_EQ(viewer().zoomLabel().toStdString(), "100%");
    // A scale of 0.125 is 12.5 percent and shows as 13%.
    viewer().setZoomScale(0.125);
    EXPECT_EQ(viewer().zoomLabel().toStdString(), "13%");
}

TEST_F(ViewerDrawingPass, ThePhotoLayerChangesOnlyWithTheImageOrTheModeAndMarksFollowTheStore) {
    decoder->hold();
    int shownImages = 0;
    viewer().onShownImage = [&] { ++shownImages; };
    viewer().marks = [](const std::string&) { return Marks(2, LabelColor::red, Flag::reject); };
    viewer().stackLabel = [](const std::string& file) -> std::optional<std::string> {
        if (file == photo(0)) return "3 photos";
        return std::nullopt;
    };
    viewer().open(shoot(2), 0);
    cacheAt(photo(0), screenLevel);
    viewer().showCurrent();
    // Redrawing the same cached image neither changes the photo layer nor calls onShownImage
    // again, while the marks and stack label come from the marks and stackLabel callbacks for the
    // shown file.
    const int changes = surface.photoChanges;
    viewer().showCurrent();
    viewer().showCurrent();
    EXPECT_EQ(surface.photoChanges, changes);
    EXPECT_EQ(shownImages, 1);
    EXPECT_EQ(surface.shownMarks, Marks(2, LabelColor::red, Flag::reject));
    EXPECT_EQ(surface.shownLabel, QString("3 photos"));
    ASSERT_TRUE(viewer().shownImage());
    EXPECT_EQ(viewer().shownImage()->level, screenLevel);
}

TEST_F(ViewerZoom, ModesAndTheTemporaryZoom) {
    decoder->hold();
    int left = 0;
    viewer().onLeave = [&] { ++left; };
    viewer().open(shoot(2), 0);

    // The fixture starts the controller at 200 percent, so entering actual mode gives a scale of
    // 2.0 and returning to fit gives 1.0.
    viewer().holdZoom(true);  // Space: to the zoom percentage
    EXPECT_EQ(viewer().mode(), ViewMode::actual);
    EXPECT_EQ(viewer().zoomScale(), 2.0);
    viewer().holdZoom(true);  // nothing in actual mode
    viewer().holdZoom(false);
    EXPECT_EQ(viewer().mode(), ViewMode::fit);
    EXPECT_EQ(viewer().zoomScale(), 1.0);

    viewer().holdZoom(true);
    // A toggle while Space is held takes over the mode, so the release leaves fit in place.
    viewer().toggleZoom(false);  // "z" while Space is held: the release then changes nothing
    viewer().holdZoom(false);
    EXPECT_EQ(viewer().mode(), ViewMode::fit);
    viewer().toggleZoom(true);
    EXPECT_EQ(viewer().zoomScale(), 2.0);
    viewer().toggleZoom(false);
    viewer().toggleZoom(false);
    EXPECT_EQ(viewer().zoomScale(), 1.0);

    // The first escape leaves actual mode without calling onLeave; only an escape already in fit
    // mode calls it.
    viewer().escape();
    EXPECT_EQ(viewer().mode(), ViewMode::fit);
    EXPECT_EQ(left, 0);
    viewer().escape();
    EXPECT_EQ(left, 1);

    viewer().zoom(ZoomPercent::p50);
    EXPECT_EQ(viewer().zoomPercent(), ZoomPercent::p50);
    EXPECT_EQ(viewer().zoomScale(), 0.5);
    viewer().fitToWindow();
    EXPECT_EQ(viewer().mode(), ViewMode::fit);
}

TEST_F(ViewerZoom, PinchStartsFromTheFitScaleAndScalesStayInBounds) {
    decoder->hold();
    viewer().open(shoot(1), 0);
    surface.fit = 0.25;
    // A pinch multiplies the starting scale by one plus the magnification: from the fit scale
    // 0.25, 0.25 × 1.2 = 0.3, then 0.3 × 2 = 0.6; with no fit scale it starts from 1, giving 1.5.
    viewer().magnify(0.2);
    EXPECT_DOUBLE_EQ(viewer().zoomScale(), 0.3);
    EXPECT_EQ(viewer().mode(), ViewMode::actual);
    viewer().magnify(1.0);
    EXPECT_DOUBLE_EQ(viewer().zoomScale(), 0.6);
    // Scales are clamped to between 0.1 and 4.0.
    viewer().setZoomScale(0.01);
    EXPECT_DOUBLE_EQ(viewer().zoomScale(), 0.1);
    viewer().setZoomScale(9);
    EXPECT_DOUBLE_EQ(viewer().zoomScale(), 4.0);
    viewer().fitToWindow();
    surface.fit.reset();
    viewer().magnify(0.5);  // no fit scale: from 1
    EXPECT_DOUBLE_EQ(viewer().zoomScale(), 1.5);
}

TEST_F(ViewerReactions, UnmountOfTheFoldersVolumeOnly) {
    struct Row {
        const char* volume;
        bool removed;
    };
    // The volume matches the folder /media/Card/DCIM only at a path-component boundary: /media/Car
    // and /media/Cards leave it, /media/Card with or without a trailing slash removes it; each row
    // reopens the folder first.
    const Row rows[] = {{"/media/Car", false}, {"/media/Cards", false}, {"/media/Card", true}, {"/media/Card/", true}};
    for (const auto& row : rows) {
        viewer().open(shoot(2, "/media/Card/DCIM"), 0);
        viewer().volumeUnmounted(std::string(row.volume));
        EXPECT_EQ(viewer().folderRemoved(), row.removed) << row.volume;
    }
    // An unknown volume adds no event, so the log holds only the two matching unmounts, and a
    // removed folder makes reorder fail so the list is opened anew.
    viewer().volumeUnmounted(std::nullopt);
    const auto events = logged("disco della cartella tolto");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].details.at("percorso"), "/media/Card/DCIM");
    EXPECT_FALSE(viewer().reorder(shoot(2, "/media/Card/DCIM"), 0)) << "a removed folder is opened anew";
}

TEST_F(ViewerReactions, TheMountWatcherReportsThePulledCard) {
    const auto table = dir.write("mountinfo", "22 1 8:2 / / rw - ext4 /dev/sda2 rw\n40 22 8:17 / /media/Card rw - vfat /dev/sdb1 rw\n");
    platform::MountWatcher mounts(main, table);
    ViewerController::Options options;
    options.decoder = decoder;
    options.cacheBudget = 1 << 30;
    options.mounts = &mounts;
    // A separate controller is built because the fixture's has no mount watcher.
    ViewerController watching(surface, settings, events, main, ZoomPercent::p100, options);
    watching.open(shoot(1, "/media/Card/DCIM"), 0);
    // Rewriting the table without the /media/Card line and rescanning reports that mount gone,
    // which reaches the controller once the dispatcher runs its pending tasks.
    dir.write("mountinfo", "22 1 8:2 / / rw - ext4 /dev/sda2 rw\n");
    mounts.rescan();
    main.runPending();
    EXPECT_TRUE(watching.folderRemoved());
    surface.setController(nullptr);
}

TEST_F(ViewerReactions, ScreenChangesAndTheAcceleratorSwitchActOnlyOnRealChanges) {
    decoder->hold();
    viewer().open(shoot(3), 0);
    cacheAt(photo(0), screenLevel);
    // The settings start with acceleration on, so enabling it and reporting the current screen
    // level again are no changes and log nothing beyond the opening event.
    viewer().screenChanged(screenLevel);
    viewer().setHardwareAcceleration(true);
    EXPECT_TRUE(logged("schermo cambiato").empty());
    EXPECT_EQ(logged().size(), 1u) << "only the opening";

    // A real change logs the old and new levels and becomes the controller's screen level.
    viewer().screenChanged(PreviewLevel::screen(3456));
    const auto changed = logged("schermo cambiato");
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].details.at("da"), "screen(side: 2880)");
    EXPECT_EQ(changed[0].details.at("a"), "screen(side: 3456)");
    EXPECT_EQ(viewer().screenLevel(), PreviewLevel::screen(3456));

    // Turning acceleration off logs an event of kind launch, stores the setting and empties the
    // cache.
    viewer().setHardwareAcceleration(false);
    EXPECT_EQ(logged("acceleratore hardware spento").size(), 1u);
    EXPECT_EQ(logged("acceleratore hardware spento")[0].kind, "launch");
    EXPECT_FALSE(settings->hardwareAcceleration());
    EXPECT_EQ(cache()->usedBytes(), 0);
}
