// SPDX-License-Identifier: LicenseRef-Proprietary
// The main window's bars and buttons: the sort-and-filter bar and the quick search belong to an
// open folder, the advanced search needs one, and the two buttons at the top right open the guide
// and show or hide the inspector.
#include "CorvaneTessora/AdvancedSearchView.h"
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/FilterControl.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/MainWindow.h"
#include "CorvaneTessora/QuickSearchField.h"
#include "CorvaneTessora/NoMatchView.h"
#include "CorvaneTessora/Screens.h"
#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/TessoraCommands.h"
#include "CorvaneTessora/cull/DiscardModel.h"
#include "CorvaneTessora/settings/DiscardFoldersSection.h"
#include "CorvaneTessora/browsing/BrowseModel.h"
#include "CorvaneTessora/grid/GridController.h"
#include "CorvaneTessora/grid/GridView.h"
#include "CorvaneTessora/stacks/StackModel.h"
#include "CorvaneTessora/grid/InspectorModel.h"
#include "CorvaneTessora/grid/ViewerController.h"
#include "CorvaneTessora/grid/InspectorView.h"
#include "CorvaneTessora/navigation/SidebarView.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "TestApplication.h"
#include "testsupport/TempDir.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QImage>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

struct WindowBars : ::testing::Test {
    corvane::testing::TempDir dir;
    platform::ManualDispatcher main;
    std::shared_ptr<platform::Settings> settings = platform::Settings::inMemory();
    std::unique_ptr<AppDelegate> app;
    std::unique_ptr<MainWindow> window;

    void SetUp() override {
        corvane::testing::application();
        dir.write("shoot/DSC_0001.NEF", "x");
        dir.write("shoot/DSC_0002.NEF", "x");
        settings->setBoolean("showsGuideAtLaunch", false);
        app = std::make_unique<AppDelegate>(main, settings);
        window = std::make_unique<MainWindow>(*app);
        window->show();
        app->didFinishLaunching();
    }
    void TearDown() override {
        window.reset();
        app->willTerminate();
    }
    void openShoot() {
        const auto before = window->loadsFinished();
        app->session().open(dir.path() + "/shoot");
        ASSERT_TRUE(main.runUntil([&] { return window->loadsFinished() > before && window->screen() == "gridScreen"; }));
    }
};

TEST_F(WindowBars, TheBrowseBarsShowOnlyWhileAFolderIsOpen) {
    EXPECT_EQ(window->screen(), "welcome");
    EXPECT_TRUE(window->browseBar().isHidden());
    EXPECT_EQ(window->quickSearch(), nullptr);

    openShoot();
    EXPECT_TRUE(window->browseBar().isVisible());
    EXPECT_EQ(window->browseBar().height(), 34);
    ASSERT_NE(window->quickSearch(), nullptr);
    EXPECT_FALSE(window->quickSearch()->isHidden());
    // The quick search sits at the top of the sidebar column, over the disks and favourites.
    EXPECT_EQ(window->quickSearch()->parentWidget(), window->sidebar().parentWidget());
    EXPECT_LT(window->quickSearch()->geometry().top(), window->sidebar().geometry().top());
    // The filter bar is in the bar over the folder.
    EXPECT_TRUE(window->browseBar().isAncestorOf(window->browseBar().findChild<FilterControl*>()));

    // The last tab closes: the welcome screen stands alone, nothing left to type or click into.
    app->session().close(*app->session().currentID());
    main.runFor(std::chrono::milliseconds(50));
    EXPECT_EQ(window->screen(), "welcome");
    EXPECT_TRUE(window->browseBar().isHidden());
    EXPECT_TRUE(window->quickSearch()->isHidden());

    // A find request with no tab (from anywhere) does not open the advanced search.
    app->coordinator().browse().requestFind();
    EXPECT_EQ(window->advancedSearch(), nullptr);
    openShoot();
    EXPECT_FALSE(window->browseBar().isHidden());
    app->coordinator().browse().requestFind();
    EXPECT_NE(window->advancedSearch(), nullptr);
}

TEST_F(WindowBars, AFolderThatOpensGivesThePhotosTheKeyboardArrowsIncluded) {
    window->activateWindow();
    QCoreApplication::processEvents();
    // The sidebar holds the keyboard, as after a click on one of its rows.
    window->sidebar().setFocus(Qt::MouseFocusReason);
    openShoot();
    QCoreApplication::processEvents();  // the grid asks for the keyboard on the next turn
    QWidget* grid = app->grid().gridView();
    ASSERT_EQ(window->focusWidget(), grid);
    // The key goes where the window sends it: its focus widget.
    for (const int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Right}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(window->focusWidget(), &press);
    }
    EXPECT_EQ(app->grid().selected(), 1);  // two photos: the second Right stops at the last
}

// The viewer's status line floats over the photo; over a white photo its light text stays readable
// because it stands on a backing of its own: right around the counter, nothing of the photo shows.
TEST_F(WindowBars, TheViewerStatusLineHasABackingOverALightPhoto) {
    QImage white(3000, 2000, QImage::Format_RGB32);
    white.fill(Qt::white);
    dir.write("light/.keep", "");
    ASSERT_TRUE(white.save(QString::fromStdString(dir.path() + "/light/WHITE.jpg"), "JPEG", 90));
    const auto before = window->loadsFinished();
    app->session().open(dir.path() + "/light");
    ASSERT_TRUE(main.runUntil([&] { return window->loadsFinished() > before && window->screen() == "gridScreen"; }));
    app->coordinator().openPhoto(0);
    ASSERT_TRUE(main.runUntil([&] { return window->screen() == "viewerScreen"; }));
    // At 100% the photo covers the whole screen, the corner under the bar too.
    app->viewer().zoom(ZoomPercent::p100);
    auto* screen = window->findChild<QWidget*>(QStringLiteral("viewerScreen"));
    ASSERT_NE(screen, nullptr);
    auto* counter = screen->findChild<QLabel*>(QStringLiteral("counter"));
    ASSERT_NE(counter, nullptr);
    const auto isLight = [](QRgb pixel) { return QColor(pixel).lightness() > 200; };
    QImage shot;
    ASSERT_TRUE(main.runUntil([&] {
        QCoreApplication::processEvents();
        shot = screen->grab().toImage();
        return isLight(shot.pixel(shot.width() / 2, shot.height() / 2)) && isLight(shot.pixel(2, shot.height() - 3));
    })) << "the white photo never showed";
    const QRect text(counter->mapTo(screen, QPoint(0, 0)), counter->size());
    ASSERT_FALSE(text.isEmpty());
    int light = 0;
    for (int x = text.left(); x <= text.right(); ++x)
        for (const int y : {text.top() - 2, text.bottom() + 2}) light += isLight(shot.pixel(x, y));
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (const int x : {text.left() - 2, text.right() + 2}) light += isLight(shot.pixel(x, y));
    EXPECT_EQ(light, 0);
}

TEST_F(WindowBars, TheTopRightButtonsOpenTheGuideAndFlipTheInspector) {
    QToolButton& guide = window->guideButton();
    QToolButton& inspector = window->inspectorButton();
    EXPECT_EQ(guide.text(), QStringLiteral("Guide"));
    EXPECT_EQ(inspector.text(), QStringLiteral("Inspector"));
    EXPECT_TRUE(guide.toolTip().startsWith(QStringLiteral("How Corvane Tessora works, part by part (")));
    EXPECT_TRUE(inspector.toolTip().startsWith(QStringLiteral("Show or hide the inspector (")));
    // At the right end of the window's top row.
    const QPoint corner = inspector.mapTo(window.get(), QPoint(inspector.width(), 0));
    EXPECT_GT(corner.x(), window->width() - 40);
    EXPECT_LT(corner.y(), 60);

    guide.click();
    QWidget* shown = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("guide") && top->isVisible()) shown = top;
    ASSERT_NE(shown, nullptr);
    shown->close();

    const bool before = app->inspector().isShown();
    inspector.click();
    EXPECT_EQ(app->inspector().isShown(), !before);
    EXPECT_EQ(settings->boolean(InspectorModel::shownKey), std::optional(!before));  // kept for the next launch
    inspector.click();
    EXPECT_EQ(app->inspector().isShown(), before);
}

// With no folder open the inspector column is there all the same, says that no photo is selected,
// and its button hides and shows it: a click never stores a choice the user could not see.
TEST_F(WindowBars, WithNoFolderOpenTheInspectorIsThereAndItsButtonHidesAndShowsIt) {
    QApplication::processEvents();
    ASSERT_EQ(window->screen(), "welcome");
    ASSERT_TRUE(app->inspector().isShown());
    InspectorView* panel = window->inspector();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_GE(panel->width(), InspectorView::minimumWidth);
    auto* noPhoto = panel->findChild<QLabel*>(QStringLiteral("noPhoto"));
    ASSERT_NE(noPhoto, nullptr);
    EXPECT_TRUE(noPhoto->isVisible());
    EXPECT_EQ(noPhoto->text(), QStringLiteral("No photo selected"));

    window->inspectorButton().click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(settings->boolean(InspectorModel::shownKey), std::optional(false));
    window->inspectorButton().click();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(settings->boolean(InspectorModel::shownKey), std::optional(true));

    // The next folder opens beside the same panel, which now follows its photos.
    openShoot();
    EXPECT_EQ(window->inspector(), panel);
    EXPECT_TRUE(panel->isVisible());
    ASSERT_TRUE(main.runUntil([&] { return app->inspector().file().has_value(); }));
    EXPECT_FALSE(noPhoto->isVisible());
}

}  // namespace

namespace {

TEST_F(WindowBars, TheNoMatchViewStaysDrawnBehindTheAdvancedSearch) {
    openShoot();
    app->coordinator().browse().setQuery("zzz");
    main.runFor(std::chrono::milliseconds(250));
    auto* grid = window->findChild<GridScreenWithBar*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->noMatch()->isVisible());
    app->coordinator().browse().requestFind();
    ASSERT_NE(window->advancedSearch(), nullptr);
    main.runFor(std::chrono::milliseconds(50));
    QApplication::processEvents();
    EXPECT_TRUE(grid->noMatch()->isVisible());
    // The sheet hangs from the top of the content; the view's message and button, centred in the
    // grid below, are not under it.
    const QRect sheet = window->advancedSearch()->frameGeometry();
    for (QWidget* part : grid->noMatch()->findChildren<QWidget*>()) {
        const QRect shown(part->mapToGlobal(QPoint(0, 0)), part->size());
        EXPECT_FALSE(sheet.intersects(shown)) << qPrintable(part->metaObject()->className());
    }
    EXPECT_LT(sheet.top(), window->mapToGlobal(QPoint(0, 120)).y());
}

}  // namespace

namespace {

// The Photo menu's stack items are enabled only where they act: on loose photos nothing but
// grouping two of them; on a closed stack opening, splitting and grouping its frames again; on a
// frame of an open stack closing, splitting and removing it.
TEST_F(WindowBars, ThePhotoMenusStackItemsFollowTheSelection) {
    openShoot();
    const std::string a = dir.path() + "/shoot/DSC_0001.NEF", b = dir.path() + "/shoot/DSC_0002.NEF";
    const auto enabled = [&] {
        std::string on;
        for (const char* id : {"openStack", "closeStack", "splitStack", "removeFromStack", "groupIntoStack"})
            if (window->commands().action(id)->isEnabled()) on += std::string(on.empty() ? "" : " ") + id;
        return on;
    };
    GridController& grid = app->grid();
    ASSERT_EQ(grid.files().size(), 2u);
    grid.select(0);
    EXPECT_EQ(enabled(), "");
    grid.selectAll();
    EXPECT_EQ(enabled(), "groupIntoStack");

    app->stacks().group({a, b}, a, SequenceKind::hdr);
    ASSERT_TRUE(main.runUntil([&] { return grid.files().size() == 1u; }));
    grid.select(0);
    EXPECT_EQ(enabled(), "openStack splitStack groupIntoStack");
    window->commands().action("openStack")->trigger();
    ASSERT_EQ(grid.files().size(), 2u);
    grid.select(1);
    EXPECT_EQ(enabled(), "closeStack splitStack removeFromStack");

    app->stacks().setEnabled(false);
    EXPECT_EQ(enabled(), "");
}

}  // namespace

namespace {

// A "Remember for this folder" answered while Preferences is open shows there at once, and a
// choice forgotten elsewhere goes.
TEST_F(WindowBars, PreferencesFollowTheRejectsModelsRememberedChoices) {
    window->showSettingsWindow();
    ASSERT_NE(window->settingsWindow(), nullptr);
    auto* section = window->settingsWindow()->findChild<DiscardFoldersSection*>();
    ASSERT_NE(section, nullptr);
    const auto pickers = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::vector<std::string> names;
        for (QComboBox* box : section->findChildren<QComboBox*>()) names.push_back(box->objectName().toStdString());
        return names;
    };
    EXPECT_TRUE(pickers().empty());
    const std::string folder = dir.path() + "/shoot";
    app->discards().setRemembered(DiscardChoice::trash, folder);
    EXPECT_EQ(pickers(), std::vector<std::string>{"folder:" + folder});
    EXPECT_EQ(section->findChild<QComboBox*>()->currentText(), DiscardFoldersSection::title("trash"));
    app->discards().setRemembered(std::nullopt, folder);
    EXPECT_TRUE(pickers().empty());
    window->settingsWindow()->close();
}

}  // namespace

namespace {

// Turning a filter on or off brings the switch and the clear button; no chip moves, so a second
// click lands where the first did.
TEST_F(WindowBars, TheFilterChipsKeepTheirPlaces) {
    openShoot();
    auto* bar = window->browseBar().findChild<FilterControl*>();
    ASSERT_NE(bar, nullptr);
    const auto places = [&] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
        std::vector<int> xs;
        for (QToolButton* chip : bar->chips()) xs.push_back(chip->mapTo(window.get(), QPoint(0, 0)).x());
        return xs;
    };
    const std::vector<int> before = places();
    bar->chips()[3]->click();  // 3 stars: the filter turns on
    ASSERT_FALSE(bar->clearButton()->isHidden());
    EXPECT_EQ(places(), before);
    bar->chips()[3]->click();  // and off again
    ASSERT_TRUE(bar->clearButton()->isHidden());
    EXPECT_EQ(places(), before);
    // The chips' look: accent under a white label when on, grey when off.
    bar->chips()[12]->click();
    const QImage on = bar->chips()[12]->grab().toImage();
    const QImage off = bar->chips()[13]->grab().toImage();
    const QColor onFill = on.pixelColor(3, on.height() / 2), offFill = off.pixelColor(3, off.height() / 2);
    EXPECT_GT(onFill.blue(), onFill.green() + 30) << "the purple accent";
    EXPECT_EQ(offFill.red(), offFill.blue()) << "a plain grey";
}

}  // namespace
