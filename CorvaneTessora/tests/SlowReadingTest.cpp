// SPDX-License-Identifier: LicenseRef-Proprietary
// A folder whose details come in slowly (a card reader, a busy machine): the first screen stands
// in an order made from the few capture times read in time, and the grid re-sorts once the rest
// arrive. Whatever moves, the grid, the viewer, the inspector and the bar tell the truth about the
// photo they name: its own details, its own place, its own counts, and texts that do not run into
// each other.
#include "CorvaneTessora/FilterControl.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/SortMenu.h"
#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/browsing/BrowseModel.h"
#include "CorvaneTessora/TessoraCommands.h"
#include "CorvaneTessora/browsing/PhotoOrder.h"
#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/grid/GridController.h"
#include "CorvaneTessora/grid/GridView.h"
#include "CorvaneTessora/grid/InspectorView.h"
#include "CorvaneTessora/grid/PhotoLayerView.h"
#include "CorvaneTessora/grid/ViewerController.h"
#include "CullCore/CullStore.h"
#include "platform/Time.h"
#include "platform/Paths.h"
#include "MainWindowFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>

using namespace corvane;

namespace {

// The details reader of a slow disk: a file read at once when `atOnce` says so, every other one
// held until the test releases the reads. Called from the index's and the inspector's threads.
class SlowDisk {
public:
    std::function<bool(const std::string& name)> atOnce = [](const std::string&) { return false; };
    std::map<std::string, PhotoDetails> table;  // by file name; other files get a late capture time

    std::optional<PhotoDetails> read(const std::string& path) {
        const std::string name = platform::Paths::fileName(path);
        std::unique_lock lock(mutex_);
        released_.wait(lock, [&] { return open_ || atOnce(name); });
        const auto found = table.find(name);
        if (found != table.end()) return found->second;
        PhotoDetails filler;
        filler.captureDate = *platform::Iso8601::parse("2024-06-01T12:00:00Z");
        filler.model = "Filler";
        return filler;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        released_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
};

PhotoDetails taken(const char* when, const char* model, double exposure, double aperture, std::int64_t iso) {
    PhotoDetails d;
    d.captureDate = platform::Iso8601::parse(when);
    d.model = model;
    d.exposureTime = exposure;
    d.fNumber = aperture;
    d.iso = iso;
    return d;
}

struct SlowReading : ::testing::Test, corvane::testing::MainWindowFixture {
    std::shared_ptr<SlowDisk> disk = std::make_shared<SlowDisk>();

    // Two Nikon frames and two Canon frames of a morning, the Canon's taken later: in capture
    // order DSC_0001, DSC_0002, IMG_0003, IMG_0004, DSC_0006, _MG_0005 (6th), _MG_0007, IMG_0008.
    void SetUp() override {
        corvane::testing::application();
        const std::vector<std::pair<const char*, PhotoDetails>> shoot = {
            {"DSC_0001.NEF", taken("2024-05-04T09:00:01Z", "NIKON D850", 1.0 / 30, 8, 100)},
            {"DSC_0002.NEF", taken("2024-05-04T09:00:02Z", "NIKON D850", 1.0 / 30, 8, 100)},
            {"IMG_0003.CR3", taken("2024-05-04T09:00:03Z", "Canon EOS R5", 1.0 / 60, 4, 200)},
            {"IMG_0004.CR3", taken("2024-05-04T09:00:04Z", "Canon EOS R5", 1.0 / 60, 4, 200)},
            {"DSC_0006.NEF", taken("2024-05-04T09:00:05Z", "NIKON D850", 1.0 / 30, 8, 100)},
            {"_MG_0005.CR2", taken("2024-05-04T09:00:06Z", "Canon EOS 30D", 1.0 / 400, 22, 640)},
            {"_MG_0007.CR2", taken("2024-05-04T09:00:07Z", "Canon EOS 30D", 1.0 / 400, 22, 640)},
            {"IMG_0008.CR3", taken("2024-05-04T09:00:08Z", "Canon EOS R5", 1.0 / 60, 4, 200)},
        };
        for (const auto& [name, details] : shoot) {
            dir.write(std::string("shoot/") + name, "x");
            disk->table[name] = details;
        }
        // The whole files of the old Canon answer at once; the others wait on the disk.
        disk->atOnce = [](const std::string& name) { return name.rfind("_MG_", 0) == 0; };
    }
    // The quick reading before the first screen finds only the Canon 30D's capture times in time;
    // of the other files it learns nothing that orders them.
    void launch() {
        AppDelegate::Readers readers;
        readers.details = [disk = disk](const std::string& path) { return disk->read(path); };
        readers.quick = [disk = disk](const std::string& path) -> std::optional<PhotoDetails> {
            if (disk->atOnce(platform::Paths::fileName(path))) return disk->read(path);
            return PhotoDetails{};
        };
        MainWindowFixture::launch(Size::smallest, std::move(readers));
    }
    void TearDown() override {
        disk->release();
        quit();
    }
    std::vector<std::string> gridNames() const {
        std::vector<std::string> names;
        for (const auto& file : app->grid().files()) names.push_back(platform::Paths::fileName(file));
        return names;
    }
    InspectorView& panel() const { return *window->inspector(); }
};

const std::vector<std::string> settled = {"DSC_0001.NEF", "DSC_0002.NEF", "IMG_0003.CR3", "IMG_0004.CR3",
                                          "DSC_0006.NEF", "_MG_0005.CR2", "_MG_0007.CR2", "IMG_0008.CR3"};

// The grid re-sorts under the selection the application chose: the selection moves to the first
// photo of the new order, whose details are still on the slow disk. The inspector names it and
// shows none of the Canon's details meanwhile, then its own.
TEST_F(SlowReading, TheInspectorNeverShowsTheCanonsDetailsUnderTheNikonsName) {
    launch();
    openShoot();
    ASSERT_EQ(gridNames().front(), "_MG_0005.CR2") << "the first screen: the capture times read in time first";
    ASSERT_TRUE(main.runUntil([&] { return panel().headerSummary() == "1/400 s · f/22 · ISO 640"; }));
    ASSERT_EQ(panel().headerName(), "_MG_0005.CR2");
    ASSERT_EQ(panel().rows("camera"), (std::vector<InspectorRow>{{"Camera", "Canon EOS 30D"}}));

    disk->release();  // the index's reading of the Nikon and the R5 comes back: the re-sort
    ASSERT_TRUE(main.runUntil([&] { return gridNames() == settled; }));
    // The Nikon's own read may not be back yet; at no moment does the panel pass the Canon's off as
    // the Nikon's.
    std::optional<std::string> lie;
    const auto nikonShown = [&] {
        const std::string name = panel().headerName().toStdString();
        const std::string summary = panel().headerSummary().toStdString();
        const auto camera = panel().rows("camera");
        const std::string model = panel().isSectionShown("camera") && !camera.empty() ? camera.front().value : "";
        if (name != "DSC_0001.NEF" || (!summary.empty() && summary != "1/30 s · f/8 · ISO 100") ||
            (!model.empty() && model != "NIKON D850"))
            lie = name + ": " + summary + " " + model;
        return lie || summary == "1/30 s · f/8 · ISO 100";
    };
    EXPECT_EQ(app->grid().selected(), 0);
    ASSERT_TRUE(main.runUntil(nikonShown));
    EXPECT_FALSE(lie) << *lie;
    EXPECT_EQ(panel().rows("camera"), (std::vector<InspectorRow>{{"Camera", "NIKON D850"}}));
}

// A viewer opened on the first photo of the first screen keeps that photo through the re-sort, and
// its overlay counts it at its new place; the inspector beside it describes that same photo.
TEST_F(SlowReading, AViewerOpenedBeforeTheResortCountsItsPhotoAtItsNewPlace) {
    launch();
    openShoot();
    ASSERT_EQ(gridNames().front(), "_MG_0005.CR2");
    app->grid().open();  // Space on the selected first cell
    ASSERT_TRUE(main.runUntil([&] { return window->screen() == "viewerScreen"; }));
    ASSERT_TRUE(app->photoView().overlayText().startsWith("1/8  _MG_0005.CR2")) << app->photoView().overlayText().toStdString();

    disk->release();
    ASSERT_TRUE(main.runUntil([&] { return app->viewer().files().size() == 8 && app->viewer().index() == 5; }));
    EXPECT_EQ(platform::Paths::fileName(*app->viewer().currentFile()), "_MG_0005.CR2");
    EXPECT_TRUE(app->photoView().overlayText().startsWith("6/8  _MG_0005.CR2")) << app->photoView().overlayText().toStdString();
    ASSERT_TRUE(main.runUntil([&] { return panel().headerSummary() == "1/400 s · f/22 · ISO 640"; }));
    EXPECT_EQ(panel().headerName(), "_MG_0005.CR2");
}

// The user acts on the photo the first screen put first, before the other capture times are read:
// a mark by key or from the Photo menu, or a click on its cell. It stays the selected photo through
// the re-sort, so the next key marks it again and never the photo the settled order puts first.
struct SlowReadingAction : SlowReading, ::testing::WithParamInterface<std::string> {
    void key(int code, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(app->grid().gridView(), &press);
    }
    Marks marksOf(const std::string& name) { return app->cullStore().marks(platform::Paths::standardize(dir.path() + "/shoot/" + name)); }
};

TEST_P(SlowReadingAction, AnActionOnTheFirstPhotoKeepsItSelectedThroughTheResort) {
    launch();
    openShoot();
    ASSERT_EQ(gridNames().front(), "_MG_0005.CR2");
    ASSERT_EQ(app->grid().selected(), 0);
    const std::string action = GetParam();
    if (action == "key") {
        key(Qt::Key_3, "3");
    } else if (action == "menu") {
        window->commands().action("stars3")->trigger();
    } else {
        GridView& view = *app->grid().gridView();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cellRectInViewport(0).center().toPoint());
    }
    if (action != "click") ASSERT_EQ(marksOf("_MG_0005.CR2").stars, 3);

    disk->release();
    ASSERT_TRUE(main.runUntil([&] { return gridNames() == settled; }));
    EXPECT_EQ(app->grid().selected(), 5);
    EXPECT_EQ(app->grid().selection(), (std::set<int>{5}));
    const auto& listed = app->coordinator().shown()->files;
    const auto marked = std::find(listed.begin(), listed.end(), app->grid().files()[5]);
    EXPECT_EQ(app->session().current()->selected, marked - listed.begin());
    key(Qt::Key_2, "2");
    EXPECT_EQ(marksOf("_MG_0005.CR2").stars, 2);
    EXPECT_EQ(marksOf("DSC_0001.NEF").stars, 0);
}

INSTANTIATE_TEST_SUITE_P(Actions, SlowReadingAction, ::testing::Values("key", "menu", "click"));

// At the window's smallest size, with a quick search narrowing a large folder and its capture times
// still being read, each text of the bar shows whole, inside the bar and apart from the others, in
// English and in Italian; the reading is still told, in words or by the filters' bar.
struct SlowReadingBar : SlowReading, ::testing::WithParamInterface<std::string> {};

TEST_P(SlowReadingBar, AtTheSmallestWindowTheTextsNeverRunIntoEachOther) {
    // 1,242 files more, read at once; the disk stalls on the eight of the morning, after 1,200.
    for (int i = 0; i < 1242; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "A%04d.JPG", i);
        dir.write(std::string("shoot/") + name, "x");
    }
    disk->atOnce = [](const std::string& name) { return name.rfind("A", 0) == 0 || name.rfind("_MG_", 0) == 0; };
    QTranslator table;
    struct Restore {
        QLocale before;
        ~Restore() { QLocale::setDefault(before); }
    } restore;
    if (GetParam() == "it") {
        ASSERT_TRUE(table.load(QLocale(QLocale::Italian, QLocale::Italy), "tessora", "_", ":/i18n"));
        QCoreApplication::installTranslator(&table);
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    }
    launch();
    openShoot();
    app->coordinator().browse().setQuery("IMG");
    auto* sort = window->browseBar().findChild<SortMenu*>();
    auto* filters = window->browseBar().findChild<FilterControl*>();
    ASSERT_TRUE(sort && filters);
    // The search has narrowed the grid (on a slow machine the reading can reach 1,200 first, while
    // the bar still counts every photo).
    ASSERT_TRUE(main.runUntil([&] {
        const auto reading = app->coordinator().indexProgress();
        return reading && reading->first == 1200 && filters->count()->isVisibleTo(window.get()) &&
               !app->grid().files().empty() && app->grid().files().size() < 1250;
    }));
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
    ASSERT_EQ(window->size(), window->minimumSize());

    const auto frame = [&](const QWidget* item) { return QRect(item->mapTo(window.get(), QPoint(0, 0)), item->size()); };
    const QRect bar = frame(&window->browseBar());
    const QRect sortFrame = frame(sort);
    const std::vector<std::pair<const char*, QWidget*>> texts = {
        {"sort", sort->menuButton()}, {"reading", sort->progress()}, {"clock hint", sort->clockHint()}, {"count", filters->count()}};
    std::vector<std::pair<const char*, QRect>> shown;
    for (const auto& [name, item] : texts) {
        if (!item->isVisibleTo(window.get())) continue;
        const QRect at = frame(item);
        EXPECT_TRUE(bar.contains(at)) << name;
        EXPECT_GE(item->width(), item->sizeHint().width()) << name << " is cut off";
        shown.emplace_back(name, at);
    }
    for (QWidget* item : std::initializer_list<QWidget*>{sort->menuButton(), sort->progress(), sort->clockHint()}) {
        if (!item->isVisibleTo(window.get())) continue;
        EXPECT_TRUE(sortFrame.contains(frame(item))) << qPrintable(item->objectName()) << " runs out of the sort control";
        EXPECT_FALSE(frame(item).intersects(frame(filters))) << qPrintable(item->objectName());
    }
    for (std::size_t a = 0; a < shown.size(); ++a)
        for (std::size_t b = a + 1; b < shown.size(); ++b)
            EXPECT_FALSE(shown[a].second.intersects(shown[b].second)) << shown[a].first << " and " << shown[b].first;
    EXPECT_TRUE(filters->count()->isVisibleTo(window.get()));
    // The order stays in sight beside the search and the reading, its name whole.
    EXPECT_TRUE(sort->menuButton()->isVisibleTo(window.get())) << "the sort control is gone";
    EXPECT_TRUE(sort->menuButton()->text().contains(title(PhotoOrder{}.key) + QStringLiteral(" ↑")))
        << sort->menuButton()->text().toStdString();
    EXPECT_TRUE(sort->progress()->isVisibleTo(window.get()) || filters->progress()->isVisibleTo(window.get()))
        << "the reading is told";
    if (sort->progress()->isVisibleTo(window.get())) {
        EXPECT_TRUE(sort->progress()->text() == SortMenu::readingText(1200, 1250) ||
                    sort->progress()->text() == SortMenu::shortReadingText(1200, 1250));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SlowReadingBar, ::testing::Values("en", "it"));

}  // namespace
