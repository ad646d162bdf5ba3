// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/InspectorView.h"

#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/cull/tests/CullFakes.h"
#include "CorvaneTessora/grid/HistogramView.h"
#include "CorvaneTessora/grid/InspectorModel.h"
#include "CorvaneTessora/grid/InspectorText.h"
#include "CorvaneTessora/grid/tests/ViewerFixture.h"
#include "CullCore/CullStore.h"
#include "platform/Settings.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QTextEdit>
#include <QTranslator>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <utility>

using namespace corvane;
using namespace corvane::testing;

namespace {

// The panel over a real viewer on a fake surface, a cull controller on a fake grid, and a model
// whose reads come from a table and run at once.
class InspectorViewTest : public ViewerFixture {
protected:
    // Built on the first call, so a test can fill the table, store and settings beforehand; the
    // model's reader looks the path up in the table (nullopt when it is not there), and its
    // dispatcher runs each read at once unless holdReads queues it.
    InspectorView& panel() {
        if (!view) {
            // The viewer is made before the controller and model, which take it.
            viewer();
            cull = std::make_unique<CullController>(
                store, [this] { return level; }, grid, viewer(), defaults, main);
            model = std::make_unique<InspectorModel>(
                [this](const std::string& path) -> std::optional<PhotoDetails> {
                    const auto found = table.find(path);
                    if (found == table.end()) return std::nullopt;
                    return found->second;
                },
                InspectorModel::defaultSettle, main, defaults, [this](std::function<void()> job) {
                    if (holdReads) heldReads.push_back(std::move(job));
                    else job();
                });
            view = std::make_unique<InspectorView>(*model, viewer(), *cull, defaults);
            // Records each URL instead of opening it and reports success, so the panel shows no
            // failure notice.
            view->openUrl = [this](const QUrl& url) {
                opened.push_back(url.toString());
                return true;
            };
            // Reads the flag at call time, so a test can change it between clicks.
            view->hasGeoHandler = [this] { return geoHandler; };
            // Runs background work at once on the calling thread, so its result is in place when
            // the triggering call returns.
            view->background = [](std::function<void()> work) { work(); };
        }
        return *view;
    }
    // Makes `file` the active photo (selected in the grid) and lets its details arrive.
    void activate(const std::string& file) {
        panel();
        // The grid shows the file so the controller's mark actions have it as their target.
        grid.show({file});
        // The image source never gives a preview.
        model->show(file, [] { return std::optional<platform::Image>(); });
        // Details are read only after the settle delay on the main queue; advancing the fake clock
        // by it and running the pending tasks delivers them.
        main.advance(InspectorModel::defaultSettle);
        main.runPending();
    }

    std::shared_ptr<platform::Settings> defaults = platform::Settings::inMemory();
    CullStore store;
    FakeGrid grid;
    // Tests start at grid level, where the zoom controls are off.
    std::optional<ViewerLevel> level = ViewerLevel::grid;
    // Details per path; a path that is missing reads as a photo without details.
    std::map<std::string, PhotoDetails> table;
    // Background work (reads and histograms) waits here while set, as on a busy machine.
    bool holdReads = false;
    // Queued jobs, which a test runs itself in order once it clears holdReads.
    std::vector<std::function<void()>> heldReads;
    // URLs in the order the panel asked to open them.
    std::vector<QString> opened;
    bool geoHandler = false;
    std::unique_ptr<CullController> cull;
    std::unique_ptr<InspectorModel> model;
    std::unique_ptr<InspectorView> view;
};

PhotoDetails fullDetails() {
    PhotoDetails d;
    d.captureDate = *platform::Iso8601::parse("2024-02-18T08:55:27Z");
    d.exposureTime = 0.01;
    d.fNumber = 2.8;
    d.iso = 100;
    d.make = "Canon";
    d.model = "Canon EOS RP";
    d.latitude = 45.0;
    d.longitude = -9.1875;
    // Two groups, in this order, which allMetadata keeps.
    d.all = {{"Exif", {{"FNumber", "2.8"}, {"ISOSpeedRatings", "100"}}}, {"TIFF", {{"Make", "Canon"}}}};
    return d;
}

}  // namespace

TEST_F(InspectorViewTest, ClosedSectionsStartWithAllMetadataAndAreStoredSorted) {
    // Fresh settings: only "all" is closed.
    EXPECT_EQ(panel().closed(), (std::set<std::string>{"all"}));
    for (const auto& id : InspectorView::sectionIds()) EXPECT_EQ(panel().isSectionOpen(id), id != "all") << id;
    EXPECT_FALSE(defaults->contains(InspectorView::closedKey)) << "the initial load writes nothing";
    panel().setSectionOpen("camera", false);
    // A change writes the whole closed set, sorted.
    EXPECT_EQ(defaults->strings(InspectorView::closedKey), (std::vector<std::string>{"all", "camera"}));

    // A later launch: the stored set, unknown ids kept and written back.
    defaults->setStrings(InspectorView::closedKey, {"camera", "someday"});
    // A second view reads the stored set when it is built.
    InspectorView again(*model, viewer(), *cull, defaults);
    EXPECT_FALSE(again.isSectionOpen("camera"));
    EXPECT_TRUE(again.isSectionOpen("all"));
    again.setSectionOpen("all", false);
    // The unknown "someday" is kept and written back with the rest, sorted.
    EXPECT_EQ(defaults->strings(InspectorView::closedKey), (std::vector<std::string>{"all", "camera", "someday"}));

    // A single string where a list belongs is not read as the set; the view falls back to its
    // default.
    defaults->setString(InspectorView::closedKey, "camera");
    InspectorView damaged(*model, viewer(), *cull, defaults);
    EXPECT_EQ(damaged.closed(), (std::set<std::string>{"all"}));
}

TEST_F(InspectorViewTest, SectionsFollowTheActivePhotoAndItsDetails) {
    // With no active photo, even zoom and rating are hidden.
    EXPECT_FALSE(panel().isSectionShown("zoom"));
    EXPECT_FALSE(panel().isSectionShown("rating"));

    activate("/shoot/unreadable.jpg");  // no details
    EXPECT_EQ(panel().headerName(), "unreadable.jpg");
    EXPECT_TRUE(panel().headerSummary().isEmpty());
    std::vector<std::string> shown;
    for (const auto& id : InspectorView::sectionIds())
        if (panel().isSectionShown(id)) shown.push_back(id);
    // Without details, only the sections that need none are shown.
    EXPECT_EQ(shown, (std::vector<std::string>{"zoom", "histogram", "rating"}));
    // The image source gives no preview, so the histogram waits with its placeholder.
    EXPECT_EQ(panel().histogramView().placeholderText(), "No preview yet");

    table["/shoot/a.jpg"] = fullDetails();
    activate("/shoot/a.jpg");
    shown.clear();
    for (const auto& id : InspectorView::sectionIds())
        if (panel().isSectionShown(id)) shown.push_back(id);
    // Full details show every section but iptc, which fullDetails leaves empty.
    EXPECT_EQ(shown, (std::vector<std::string>{"zoom", "histogram", "rating", "shooting", "camera", "file", "place", "all"}));
    // The summary joins shutter, aperture and ISO with " · ".
    EXPECT_EQ(panel().headerSummary(), "1/100 s · f/2.8 · ISO 100");
    EXPECT_EQ(panel().rows("camera"), (std::vector<InspectorRow>{{"Camera", "Canon EOS RP"}}));
    // Each group is a name line, its tags indented two spaces as "key: value", with a blank line
    // between groups and no trailing newline.
    EXPECT_EQ(panel().allMetadata(), "Exif\n  FNumber: 2.8\n  ISOSpeedRatings: 100\n\nTIFF\n  Make: Canon");

    // Altitude without a longitude: no place section at all.
    PhotoDetails high;
    high.latitude = 46.0;
    high.altitude = 3000;
    table["/shoot/b.jpg"] = high;
    activate("/shoot/b.jpg");
    EXPECT_FALSE(panel().isSectionShown("place"));
    // "all" is hidden as well, because these details hold no tag groups.
    EXPECT_FALSE(panel().isSectionShown("all"));

    // Coordinates out of range: no coordinates row, the map button all the same.
    PhotoDetails odd;
    odd.latitude = 95;
    odd.longitude = 200;
    odd.altitude = 10;
    table["/shoot/c.jpg"] = odd;
    activate("/shoot/c.jpg");
    EXPECT_EQ(panel().rows("place"), (std::vector<InspectorRow>{{"Altitude", "10 m"}}));
    // isVisibleTo checks against the panel, so the result does not depend on the panel being on
    // screen.
    EXPECT_TRUE(panel().mapsButton()->isVisibleTo(&panel()));

    // The second argument is the selection count: two or more give a selection line, one gives
    // none.
    panel().setContext(false, 2);
    EXPECT_EQ(panel().selectionText(), "2 photos selected");
    panel().setContext(false, 1);
    EXPECT_TRUE(panel().selectionText().isEmpty());

    // With no active photo the zoom section hides too.
    model->show(std::nullopt, {});
    EXPECT_FALSE(panel().isSectionShown("zoom"));
    EXPECT_FALSE(panel().isSectionShown("shooting"));
}

TEST_F(InspectorViewTest, MarkControlsShowThePhotosMarksAndMarkTheTargets) {
    // The marks are put straight into the store before activation, so the controls must read them
    // when the photo becomes active.
    store.apply(CullAction::setStars(3), {"/shoot/a.jpg"});
    store.apply(CullAction::toggleColor(LabelColor::purple), {"/shoot/a.jpg"});
    activate("/shoot/a.jpg");
    EXPECT_EQ(panel().starButton(3)->text(), "★");
    EXPECT_EQ(panel().starButton(4)->text(), "☆");
    EXPECT_EQ(panel().colorButton(LabelColor::purple)->text(), "●");
    EXPECT_EQ(panel().colorButton(LabelColor::red)->text(), "○");
    EXPECT_TRUE(panel().flagButton(Flag::none)->isChecked());

    panel().starButton(3)->click();  // the photo's own count again clears it
    EXPECT_EQ(store.marks("/shoot/a.jpg").stars, 0);
    store.apply(CullAction::setStars(2), {"/shoot/a.jpg"});
    // With 2 stars, a click on the third star sets 3 instead of clearing.
    panel().starButton(3)->click();
    EXPECT_EQ(store.marks("/shoot/a.jpg").stars, 3);
    EXPECT_EQ(panel().starButton(3)->text(), "★") << "redrawn from the controller's revision";

    // Clicking the photo's own colour again toggles it off.
    panel().colorButton(LabelColor::purple)->click();
    EXPECT_EQ(store.marks("/shoot/a.jpg").color, std::nullopt);
    panel().flagButton(Flag::reject)->click();
    EXPECT_EQ(store.marks("/shoot/a.jpg").flag, Flag::reject);
    EXPECT_TRUE(panel().flagButton(Flag::reject)->isChecked());

    // Two photos selected: the controls show the active photo, the actions mark both.
    grid.show({"/shoot/a.jpg", "/shoot/b.jpg"}, {0, 1});
    // Both selected photos get five stars.
    panel().starButton(5)->click();
    EXPECT_EQ(store.marks("/shoot/a.jpg").stars, 5);
    EXPECT_EQ(store.marks("/shoot/b.jpg").stars, 5);
}

TEST_F(InspectorViewTest, ZoomIsOffAtGridLevelAndTheSliderRunsFromTenToFourHundredPercent) {
    activate("/shoot/a.jpg");
    // At grid level the zoom controls are off and a hint shows instead.
    EXPECT_FALSE(panel().zoomContent()->isEnabled());
    EXPECT_TRUE(panel().showsZoomHint());

    // The surface fits the photo at 25 %.
    surface.fit = 0.25;
    viewer().show(shoot(3), 0);
    panel().setContext(true, 1);
    EXPECT_TRUE(panel().zoomContent()->isEnabled());
    EXPECT_FALSE(panel().showsZoomHint());
    // The slider runs from 0 to 1000 over scales 0.1 to 4 on a log scale, position = log(scale /
    // 0.1) / log(40); a fit of 0.25 gives log(2.5)/log(40) ≈ 0.248.
    EXPECT_NEAR(panel().zoomSlider()->value() / 1000.0, std::log(2.5) / std::log(40.0), 0.001);
    EXPECT_EQ(viewer().mode(), ViewMode::fit) << "showing the position changes nothing";

    // Clicks on the panel leave the keyboard with the viewer.
    EXPECT_EQ(panel().zoomSlider()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(panel().starButton(1)->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(panel().focusPolicy(), Qt::NoFocus);

    // The top of the slider is scale 4.0 and leaves fit for actual mode.
    panel().zoomSlider()->setValue(1000);
    EXPECT_EQ(viewer().mode(), ViewMode::actual);
    EXPECT_NEAR(viewer().zoomScale(), 4.0, 1e-9);
    // Scales outside the range clamp: 8 gives position 1 and 0.01 gives 0; sliderScale inverts
    // sliderPosition.
    EXPECT_DOUBLE_EQ(InspectorView::sliderPosition(8), 1.0);
    EXPECT_DOUBLE_EQ(InspectorView::sliderPosition(0.01), 0.0);
    EXPECT_NEAR(InspectorView::sliderScale(InspectorView::sliderPosition(0.5)), 0.5, 1e-12);
}

TEST_F(InspectorViewTest, InFitModeTheSliderShowsThePhotoOnScreenAfterStepsLatePreviewsAndResizes) {
    // The integer slider value for a scale, rounded to nearest.
    const auto position = [](double scale) { return static_cast<int>(std::lround(InspectorView::sliderPosition(scale) * 1000)); };
    double viewWidth = 500;  // a photo fits at the view's width over its own
    // Fit is the view's width over the photo's: 500/1000 = 0.5 for photo 0 and 500/2000 = 0.25 for
    // photo 1.
    surface.fitOfWidth = [&](int width) { return std::optional<double>(viewWidth / width); };
    cacheAt(photo(0), PreviewLevel::screen(2880), std::nullopt, 1000);
    cacheAt(photo(1), PreviewLevel::screen(2880), std::nullopt, 2000);
    // The decoder is held, so photo 2 has no preview until the test caches one.
    decoder->hold();  // photo 2 arrives only when the test says
    panel().setContext(true, 1);
    viewer().open(shoot(3), 0);
    EXPECT_EQ(panel().zoomSlider()->value(), position(0.5));
    // The step updates the slider to photo 1's own fit.
    viewer().step(+1);
    EXPECT_EQ(panel().zoomSlider()->value(), position(0.25)) << "the new photo's scale, not the previous one's";

    viewer().step(+1);  // nothing cached yet: 100 %
    EXPECT_EQ(panel().zoomSlider()->value(), position(1.0));
    // A 4000-pixel preview gives 500/4000 = 0.125 once the viewer shows it again.
    cacheAt(photo(2), PreviewLevel::screen(2880), std::nullopt, 4000);
    viewer().showCurrent();  // as when the prefetcher delivers it
    EXPECT_EQ(panel().zoomSlider()->value(), position(0.125));

    viewWidth = 1000;  // the window grows
    // Laid out again at a width of 1000: 1000/4000 = 0.25.
    surface.layoutPhoto();
    EXPECT_EQ(panel().zoomSlider()->value(), position(0.25));
}

TEST_F(InspectorViewTest, TheCheckedFlagIsPlainAtAGlance) {
    activate("/shoot/a.jpg");
    panel().resize(300, 800);
    panel().show();
    // The middle of each segment, away from its word: the checked one stands out by far.
    const auto fillOf = [&](Flag flag) {
        // Pixel three from the left, half way down, is taken as the segment's fill.
        QAbstractButton* button = panel().flagButton(flag);
        const QImage image = button->grab().toImage();
        return QColor(image.pixel(3, image.height() / 2));
    };
    // The sum of the channel differences, from 0 to 765.
    const auto distance = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    for (const Flag checked : {Flag::pick, Flag::none, Flag::reject}) {
        SCOPED_TRACE(std::to_string(toRaw(checked)));
        // Setting the flag through the controller must check the matching segment.
        cull->applyToFiles(CullAction::setFlag(checked), {"/shoot/a.jpg"});
        ASSERT_TRUE(panel().flagButton(checked)->isChecked());
        for (const Flag other : {Flag::pick, Flag::none, Flag::reject})
            if (other != checked) EXPECT_GT(distance(fillOf(checked), fillOf(other)), 150);
    }
    // Reject in the reject mark's colour: red well above green and blue.
    const QColor reject = fillOf(Flag::reject);
    EXPECT_GT(reject.red() - reject.green(), 80);
}

TEST_F(InspectorViewTest, ALongFlagWordFitsItsSegmentWhenChecked) {
    // The Italian words, much longer in the middle: each checked (bold) word keeps its whole width
    // inside its segment, with its 3-pixel padding and border, on a panel of the usual width.
    class LongWords : public QTranslator {
    public:
        QString translate(const char*, const char* source, const char* = nullptr, int = -1) const override {
            const QString text = QString::fromUtf8(source);
            if (text == "Pick") return QStringLiteral("Scelta");
            if (text == "Unflagged") return QStringLiteral("Senza contrassegno");
            if (text == "Reject") return QStringLiteral("Scartata");
            return {};
        }
    } words;
    // The translator is in place only while activate builds the panel; the words set then stay on
    // the buttons after it is removed.
    QCoreApplication::installTranslator(&words);
    activate("/shoot/a.jpg");
    QCoreApplication::removeTranslator(&words);
    panel().resize(270, 800);
    panel().show();
    for (const Flag flag : {Flag::pick, Flag::none, Flag::reject}) {
        cull->applyToFiles(CullAction::setFlag(flag), {"/shoot/a.jpg"});
        QAbstractButton* button = panel().flagButton(flag);
        ASSERT_TRUE(button->isChecked());
        QFont bold = button->font();
        // Measured in bold, as a checked segment draws its word.
        bold.setWeight(QFont::DemiBold);
        // 8 is the padding and border on both sides: 2 × (3 + 1).
        EXPECT_GE(button->width(), QFontMetrics(bold).horizontalAdvance(button->text()) + 8) << button->text().toStdString();
    }
}

TEST_F(InspectorViewTest, MapsOpenTheDesktopsGeoHandlerElseOpenStreetMapFromNumbersOnly) {
    table["/shoot/a.jpg"] = fullDetails();
    activate("/shoot/a.jpg");
    // The first click, with no geo handler, opens the web map; the second, with one, opens a geo:
    // URI, as the order in `opened` shows.
    panel().mapsButton()->click();
    geoHandler = true;
    panel().mapsButton()->click();
    EXPECT_EQ(opened, (std::vector<QString>{"https://www.openstreetmap.org/?mlat=45.0&mlon=-9.1875#map=15/45.0/-9.1875",
                                             "geo:45.0,-9.1875"}));
    // Lets any queued notice appear; none should, since both openings succeeded.
    QCoreApplication::processEvents();
    EXPECT_EQ(panel().findChild<QMessageBox*>("mapsFailed"), nullptr);
    // coordinateText gives the shortest text that reads back as the same double, so 0.1 + 0.2
    // keeps all its digits and a whole number gets ".0".
    EXPECT_EQ(InspectorView::coordinateText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(InspectorView::coordinateText(-180), "-180.0");
    // NaN or infinite coordinates give no URL at all.
    EXPECT_FALSE(InspectorView::geoUrl(std::nan(""), 9));
    EXPECT_FALSE(InspectorView::webMapUrl(45, INFINITY));
}

TEST_F(InspectorViewTest, MapsNeverHoldTheWindowAndSayWhenNothingOpenedThePlace) {
    table["/shoot/a.jpg"] = fullDetails();
    activate("/shoot/a.jpg");
    panel().show();
    // The desktop's handler lookup hangs; the click comes back at once and the panel takes events.
    std::mutex mutex;
    std::condition_variable changed;
    bool asked = false, released = false;
    // Sets asked and wakes the test before blocking until release, so the test knows the lookup
    // has started.
    panel().hasGeoHandler = [&] {
        std::unique_lock lock(mutex);
        asked = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
        return false;
    };
    // Every opening fails, so the failure notice must come.
    panel().openUrl = [](const QUrl&) { return false; };
    // The shared pool runs the lookup off the GUI thread.
    panel().background = Background::sharedPool();
    const auto release = [&] {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    };
    // The guard releases the lookup when the test exits, even after a failed assertion, so the
    // pool thread does not wait forever on a condition variable in this stack frame.
    struct Guard {
        std::function<void()> done;
        ~Guard() { done(); }
    } guard{release};
    panel().mapsButton()->click();
    {
        std::unique_lock lock(mutex);
        // Waits until the lookup is really running before checking the panel.
        changed.wait(lock, [&] { return asked; });
    }
    // The lookup is still held: that the panel takes events now is the proof that nothing waits for it.
    panel().setSectionOpen("place", false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel().isSectionOpen("place"));
    release();
    QMessageBox* notice = nullptr;
    // Polls the event loop in 10 ms slices until the notice made after the lookup returns appears;
    // there is no time limit, so a notice that never comes hangs the test.
    while (!notice) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        notice = panel().findChild<QMessageBox*>("mapsFailed");
    }
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), "No map application or web browser opened the place.");
    // The notice ends with the web URL, which nothing managed to open.
    EXPECT_TRUE(notice->informativeText().endsWith("https://www.openstreetmap.org/?mlat=45.0&mlon=-9.1875#map=15/45.0/-9.1875"));
    // The box is a child of the panel and is deleted here.
    delete notice;
}

TEST_F(InspectorViewTest, ClockRowsComeFromTheInstalledOffset) {
    table["/shoot/a.jpg"] = fullDetails();
    activate("/shoot/a.jpg");
    const auto labels = [&] {
        std::vector<std::string> out;
        for (const auto& row : panel().rows("shooting")) out.push_back(row.label);
        return out;
    };
    // Without an installed offset, ISO is the last shooting row.
    EXPECT_EQ(labels().back(), "ISO");
    // The offset function is called with the details: 90 s for this model and zero otherwise; the
    // clock rows appear at the end without a new read.
    panel().setClockOffset([](const PhotoDetails& d) { return d.model == "Canon EOS RP" ? 90.0 : 0.0; });
    EXPECT_EQ(labels().back(), "Clock offset");
    EXPECT_EQ(panel().rows("shooting").back().value, "+1 min 30 s compared to the camera's clock");
}

TEST_F(InspectorViewTest, APhotoThatCantBeReadOrIsShownInPartSaysSoInsteadOfWaitingForAPreview) {
    panel();
    PhotoCondition verdict = PhotoCondition::unreadable;
    grid.show({"/shoot/broken.jpg"});
    // The third argument gives the photo's condition; refreshCondition calls it again.
    model->show("/shoot/broken.jpg", [] { return std::optional<platform::Image>(); }, [&] { return verdict; });
    main.advance(InspectorModel::defaultSettle);
    main.runPending();
    EXPECT_EQ(panel().noticeTitle(), "This photo can't be read");
    EXPECT_EQ(panel().noticeDetail(), "broken.jpg may be damaged or still being copied. Use the arrows to go on.");
    EXPECT_EQ(panel().histogramView().placeholderText(), "No preview") << "no preview will ever come";
    verdict = PhotoCondition::gone;
    // refreshCondition asks the verdict function again and updates the notice without a new show.
    model->refreshCondition();
    EXPECT_EQ(panel().noticeTitle(), "This photo is no longer in its folder");
    EXPECT_EQ(panel().noticeDetail(), "broken.jpg was moved, renamed or deleted since its folder was opened. Use the arrows to go on.");
    EXPECT_EQ(panel().histogramView().placeholderText(), "No preview");

    // The shell asks again when a decode of the photo ends: the verdict follows.
    verdict = PhotoCondition::undevelopable;
    model->refreshCondition();
    EXPECT_EQ(panel().noticeTitle(), "This RAW can't be developed");
    // Unlike unreadable and gone, this verdict keeps the placeholder that waits for a preview.
    EXPECT_EQ(panel().histogramView().placeholderText(), "No preview yet");
    verdict = PhotoCondition::damaged;
    model->refreshCondition();
    EXPECT_EQ(panel().noticeTitle(), "This photo can't be read whole");
    verdict = PhotoCondition::cutRaw;
    model->refreshCondition();
    // cutRaw shares damaged's title; only its detail differs.
    EXPECT_EQ(panel().noticeTitle(), "This photo can't be read whole");
    EXPECT_EQ(panel().noticeDetail(), "The image data of broken.jpg runs past the end of the file, as after an interrupted copy. "
                                      "Only its embedded previews can be shown.");

    // Another photo starts from its own verdict, and no photo has none.
    model->show("/shoot/fine.jpg", [] { return std::optional<platform::Image>(); }, [] { return PhotoCondition::whole; });
    EXPECT_TRUE(panel().noticeTitle().isEmpty());
    model->show("/shoot/broken.jpg", [] { return std::optional<platform::Image>(); }, [] { return PhotoCondition::unreadable; });
    EXPECT_FALSE(panel().noticeTitle().isEmpty());
    // With no photo the condition resets to whole and no notice shows.
    model->show(std::nullopt, {});
    EXPECT_EQ(model->condition(), PhotoCondition::whole);
    EXPECT_TRUE(panel().noticeTitle().isEmpty());
}

// The shell makes another photo active while the panel shows one (a step, a re-sort that moves the
// selection): from that moment to the arrival of the new photo's own details and histogram, the
// panel names the new photo and shows nothing that was read or counted for the old one.
TEST_F(InspectorViewTest, ThePanelNeverShowsAnotherPhotosDetailsOrHistogramUnderItsName) {
    PhotoDetails canon = fullDetails();
    // The two photos differ in every summary field, so any leftover of one would show under the
    // other.
    canon.model = "Canon EOS 30D";
    canon.exposureTime = 1.0 / 400;
    canon.fNumber = 22;
    canon.iso = 640;
    table["/shoot/_MG_0005.CR2"] = canon;
    PhotoDetails nikon;
    nikon.model = "NIKON D850";
    nikon.exposureTime = 1.0 / 30;
    nikon.fNumber = 8;
    nikon.iso = 100;
    table["/shoot/DSC_0001.NEF"] = nikon;
    // A real 30 × 20 image, so a histogram gets counted.
    const auto image = [] { return std::optional<platform::Image>(platform::Image::allocate(30, 20)); };

    panel();
    model->show("/shoot/_MG_0005.CR2", image);
    main.advance(InspectorModel::defaultSettle);
    main.runPending();
    ASSERT_EQ(panel().headerSummary(), "1/400 s · f/22 · ISO 640");
    ASSERT_EQ(panel().rows("camera"), (std::vector<InspectorRow>{{"Camera", "Canon EOS 30D"}}));
    ASSERT_TRUE(panel().histogramView().placeholderText().isEmpty()) << "the Canon's histogram is drawn";

    // From here reads are queued, and the panel must show nothing of the Canon while it waits.
    holdReads = true;
    const auto nothingOfTheCanon = [&](const char* moment) {
        EXPECT_EQ(panel().headerName(), "DSC_0001.NEF") << moment;
        EXPECT_TRUE(panel().headerSummary().isEmpty()) << moment;
        for (const char* id : {"shooting", "camera", "file", "place", "iptc", "all"})
            EXPECT_FALSE(panel().isSectionShown(id)) << moment << ": " << id;
        EXPECT_EQ(panel().histogramView().placeholderText(), "No preview yet") << moment;
    };
    model->show("/shoot/DSC_0001.NEF", image);
    nothingOfTheCanon("settling");
    main.advance(InspectorModel::defaultSettle);
    main.runPending();
    // The read is queued only after the settle delay.
    ASSERT_EQ(heldReads.size(), 1u);
    nothingOfTheCanon("reading");

    holdReads = false;
    // std::exchange empties heldReads before the jobs run; runPending then delivers their results
    // on the main queue.
    for (auto& job : std::exchange(heldReads, {})) job();
    main.runPending();
    EXPECT_EQ(panel().headerSummary(), "1/30 s · f/8 · ISO 100");
    EXPECT_EQ(panel().rows("camera"), (std::vector<InspectorRow>{{"Camera", "NIKON D850"}}));
    EXPECT_TRUE(panel().histogramView().placeholderText().isEmpty()) << "its own histogram, counted after its details";

    // Back to the Canon before its details come again: the Nikon's go with the Nikon's name.
    model->show("/shoot/_MG_0005.CR2", image);
    EXPECT_EQ(panel().headerName(), "_MG_0005.CR2");
    EXPECT_TRUE(panel().headerSummary().isEmpty());
    EXPECT_FALSE(panel().isSectionShown("camera"));
    // With reads no longer held, the Canon's details still come only after the settle delay.
    main.advance(InspectorModel::defaultSettle);
    main.runPending();
    EXPECT_EQ(panel().rows("camera"), (std::vector<InspectorRow>{{"Camera", "Canon EOS 30D"}}));
}

// A step at a photographer's pace: the panel must not lay itself out again for the new photo
// before its details are there, nor build its rows anew when they come.
TEST_F(InspectorViewTest, SteppingKeepsThePanelsPlaceAndItsRowsUntilTheNextDetailsArrive) {
    PhotoDetails first = fullDetails();
    PhotoDetails second = fullDetails();
    second.model = "Canon EOS R5";
    second.iso = 800;
    // The second photo has no coordinates, so its place section must go once its details arrive.
    second.latitude.reset();
    second.longitude.reset();
    table["/shoot/a.jpg"] = first;
    table["/shoot/b.jpg"] = second;
    const auto image = [] { return std::optional<platform::Image>(platform::Image::allocate(30, 20)); };
    panel().resize(InspectorView::idealWidth, 500);
    panel().show();
    model->show("/shoot/a.jpg", image);
    main.advance(InspectorModel::defaultSettle);
    main.runPending();
    QCoreApplication::processEvents();
    ASSERT_TRUE(panel().isSectionShown("place"));
    // Maps each named widget that is visible, except the veils, to its "x,y wxh" box.
    const auto geometries = [&] {
        std::map<std::string, std::string> boxes;
        // Of what shows, compared below where it shows both before and after the step; the
        // covers over the previous photo's details are meant to come.
        for (const QWidget* widget : panel().widget()->findChildren<QWidget*>()) {
            const QRect box = widget->geometry();
            if (!widget->objectName().isEmpty() && widget->objectName() != "veil" && widget->isVisibleTo(&panel()))
                boxes[widget->objectName().toStdString()] = QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height()).toStdString();
        }
        return boxes;
    };
    const auto before = geometries();
    const int height = panel().widget()->height();
    const QWidget* camera = panel().widget()->findChild<QWidget*>(QStringLiteral("section-camera"));
    ASSERT_NE(camera, nullptr);
    const QList<InspectorText*> values = camera->findChildren<InspectorText*>();
    ASSERT_EQ(values.size(), 1);
    // The QPointer turns null if the label is deleted, so the check after the read tells whether
    // the row was rebuilt.
    const QPointer<InspectorText> value = values.front();

    holdReads = true;
    model->show("/shoot/b.jpg", image);
    main.advance(InspectorModel::defaultSettle);
    main.runPending();
    QCoreApplication::processEvents();
    ASSERT_EQ(heldReads.size(), 1u);
    for (const char* id : {"shooting", "camera", "file", "place", "all"}) EXPECT_FALSE(panel().isSectionShown(id)) << id;
    EXPECT_TRUE(panel().headerSummary().isEmpty());
    EXPECT_EQ(panel().widget()->height(), height) << "the panel keeps its length while the details are read";
    auto after = geometries();
    // Only names present in both maps are compared; the sections hidden during the read are
    // missing from after.
    for (const auto& [name, box] : before)
        if (after.count(name)) EXPECT_EQ(after.at(name), box) << name << " moved before the new photo's details are there";
    // Over 20 widgets must have been compared, so the check cannot pass on an almost empty panel.
    EXPECT_GT(after.size(), 20u);

    holdReads = false;
    for (auto& job : std::exchange(heldReads, {})) job();
    main.runPending();
    QCoreApplication::processEvents();
    EXPECT_EQ(panel().rows("camera"), (std::vector<InspectorRow>{{"Camera", "Canon EOS R5"}}));
    EXPECT_FALSE(panel().isSectionShown("place")) << "no coordinates: the section goes once the details tell";
    ASSERT_FALSE(value.isNull()) << "the row of the same label takes the new value";
    EXPECT_EQ(value->text(), "Canon EOS R5");
    EXPECT_TRUE(value->isVisibleTo(&panel()));
}

namespace {

// The panel's Italian words that run longest, as the string table has them.
class ItalianWords : public QTranslator {
public:
    // A null result leaves the source text untranslated; with n ≥ 0, "%n" becomes the count, so
    // "%n stars" with 3 gives "3 stelle".
    QString translate(const char*, const char* source, const char* = nullptr, int n = -1) const override {
        static const std::map<std::string, QString> words = {
            {"No photo selected", QStringLiteral("Nessuna foto selezionata")},
            {"Histogram", QStringLiteral("Istogramma")},
            {"Rating", QStringLiteral("Valutazione")},
            {"Fit", QStringLiteral("Adatta")},
            {"Open a photo to zoom", QStringLiteral("Apri una foto per ingrandirla")},
            {"Shadows %1", QStringLiteral("Ombre %1")},
            {"Highlights %1", QStringLiteral("Luci %1")},
            {"Pick", QStringLiteral("Scelta")},
            {"Unflagged", QStringLiteral("Senza contrassegno")},
            {"Reject", QStringLiteral("Scartata")},
            {"Lens serial number", QStringLiteral("Numero di serie dell’obiettivo")},
            {"Exposure compensation", QStringLiteral("Compensazione esposizione")},
            {"White balance", QStringLiteral("Bilanciamento del bianco")},
            {"Caption", QStringLiteral("Didascalia")},
            {"File size", QStringLiteral("Dimensione del file")},
            {"Open in Maps", QStringLiteral("Apri nella mappa")},
            {"All Metadata", QStringLiteral("Tutti i metadati")},
            {"%n stars", QStringLiteral("%n stelle")},
        };
        const auto found = words.find(source);
        if (found == words.end()) return {};
        return n >= 0 ? QString(found->second).replace(QStringLiteral("%n"), QString::number(n)) : found->second;
    }
};

// Where a widget's text would be cut: its words (unbreakable pieces) or its one line wider than
// the room the widget has for them.
std::optional<std::string> cutText(const QWidget& widget) {
    const auto tooWide = [](const QFontMetrics& metrics, const QString& text, int room) {
        return metrics.horizontalAdvance(text) > room;
    };
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        // Empty labels and labels that show a pixmap (nonzero cache key) have no text to cut.
        if (label->text().isEmpty() || label->pixmap().cacheKey() != 0) return std::nullopt;
        const int room = label->contentsRect().width();
        // A wrapping label can break between words, so each word must fit; a label that doesn't
        // wrap has its whole line checked.
        const QStringList pieces = label->wordWrap() ? label->text().split(QRegularExpression(QStringLiteral("\\s+")))
                                                     : QStringList{label->text()};
        for (const QString& piece : pieces)
            if (tooWide(label->fontMetrics(), piece, room)) return piece.toStdString();
        return std::nullopt;
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(&widget)) {
        // Wider than its lines, or taller than the room it was given.
        if (text->document()->idealWidth() > text->viewport()->width() ||
            text->document()->size().height() > text->viewport()->height() + 1)
            return text->toPlainText().toStdString();
        return std::nullopt;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        QFont font = button->font();
        if (button->isChecked()) font.setWeight(QFont::DemiBold);  // a checked segment's word is bold
        // A segment's words may take two lines; each must fit, and both in its height.
        const QStringList lines = button->text().split(QLatin1Char('\n'));
        for (const QString& line : lines)
            if (tooWide(QFontMetrics(font), line, button->width() - 2)) return button->text().toStdString();
        // One line's height plus one line spacing for each further line must fit in the button's
        // height.
        if (QFontMetrics(font).height() + (lines.size() - 1) * QFontMetrics(font).lineSpacing() > button->height())
            return button->text().toStdString();
    }
    return std::nullopt;
}

}  // namespace

// At the panel's narrowest, with its scroll bar shown, in English and in Italian: every control and
// text lies inside the visible width and no word is cut, down to a caption without spaces.
TEST_F(InspectorViewTest, EverythingFitsAtTheNarrowestWidthWithTheScrollBarShown) {
    PhotoDetails details = fullDetails();
    details.lens = "RF24-105mm F4 L IS USM";
    details.lensSerial = "0000a1b2c3";
    details.exposureBias = -0.7;
    // A caption with no spaces is one unbreakable piece; it also goes into the tag groups under
    // IPTC.
    details.caption = "Tramonto_sul_lago_di_Como_dalla_terrazza_dell_albergo_Bellavista_2024";
    details.all.push_back({"IPTC", {{"Caption-Abstract", *details.caption}}});
    table["/shoot/a_very_long_file_name_from_a_camera_that_names_everything_at_length.jpg"] = details;
    // The colour and flag marks put those controls in their marked state.
    store.apply(CullAction::toggleColor(LabelColor::purple), {"/shoot/a_very_long_file_name_from_a_camera_that_names_everything_at_length.jpg"});
    store.apply(CullAction::setFlag(Flag::reject), {"/shoot/a_very_long_file_name_from_a_camera_that_names_everything_at_length.jpg"});
    activate("/shoot/a_very_long_file_name_from_a_camera_that_names_everything_at_length.jpg");
    Histogram histogram;
    // Clipping values give the shadow and highlight labels their texts.
    histogram.clippedHighlights = 0.123;
    histogram.clippedShadows = 0.456;

    ItalianWords italian;
    for (const bool inItalian : {false, true}) {
        SCOPED_TRACE(inItalian ? "Italian" : "English");
        if (inItalian) {
            // Installed before the view below is built and removed right after, so only that
            // view's texts are in Italian.
            QCoreApplication::installTranslator(&italian);
            // The longest word checked: "Senza contrassegno", in bold.
            store.apply(CullAction::setFlag(Flag::none), {"/shoot/a_very_long_file_name_from_a_camera_that_names_everything_at_length.jpg"});
        }
        // A new view for each language builds its texts in that language.
        InspectorView view(*model, viewer(), *cull, defaults);
        QCoreApplication::removeTranslator(&italian);
        view.setSectionOpen("all", true);
        view.histogramView().setHistogram(histogram);
        // Viewer level with three photos selected, so the zoom controls and the selection line
        // show.
        view.setContext(true, 3);
        view.resize(InspectorView::minimumWidth, 500);
        view.show();
        QCoreApplication::processEvents();
        // The scroll bar must show, so its width comes out of the room the content has.
        ASSERT_TRUE(view.verticalScrollBar()->isVisible());
        const QWidget* viewport = view.viewport();
        int checked = 0;
        for (const QWidget* widget : view.widget()->findChildren<QWidget*>()) {
            // Only labels, buttons, sliders and scroll areas are checked.
            if (!widget->isVisibleTo(&view) || !(qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
                                                 qobject_cast<const QSlider*>(widget) || qobject_cast<const QAbstractScrollArea*>(widget)))
                continue;
            ++checked;
            const QString text = qobject_cast<const QLabel*>(widget)           ? static_cast<const QLabel*>(widget)->text()
                                 : qobject_cast<const QAbstractButton*>(widget) ? static_cast<const QAbstractButton*>(widget)->text()
                                                                                : widget->objectName();
            // Each box, in viewport coordinates, must lie between 0 and the viewport's width less
            // one.
            const QRect box(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
            EXPECT_GE(box.left(), 0) << text.toStdString();
            EXPECT_LE(box.right(), viewport->width() - 1) << text.toStdString() << " ends at " << box.right();
            EXPECT_EQ(cutText(*widget), std::nullopt) << "cut in " << text.toStdString();
        }
        // More than 40 widgets must have been checked, so the loop cannot pass on an almost empty
        // panel.
        EXPECT_GT(checked, 40);
        if (inItalian) {
            // Where the three words can't all be whole, the longest gives way: the two short ones
            // ("Scelta", "Scartata") never shrink to the same "Sc…".
            EXPECT_EQ(view.flagButton(Flag::pick)->text(), QStringLiteral("Scelta"));
            EXPECT_EQ(view.flagButton(Flag::reject)->text(), QStringLiteral("Scartata"));
        }
    }
}
