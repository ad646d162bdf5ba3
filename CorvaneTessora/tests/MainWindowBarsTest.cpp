// SPDX-License-Identifier: LicenseRef-Proprietary
// The main window's bars and buttons: the sort-and-filter bar and the quick search belong to an
// open folder, the advanced search needs one, and the two buttons at the top right open the guide
// and show or hide the inspector.
#include "CorvaneTessora/AdvancedSearchView.h"
#include "CorvaneTessora/FilterControl.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/QuickSearchField.h"
#include "CorvaneTessora/NoMatchView.h"
#include "CorvaneTessora/Screens.h"
#include "CorvaneTessora/SortMenu.h"
#include "CorvaneTessora/browsing/PhotoOrder.h"
#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/grid/PhotoLayerView.h"
#include "CullCore/CullStore.h"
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
#include "MainWindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QSlider>
#include <QTextLayout>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

struct WindowBars : ::testing::Test, corvane::testing::MainWindowFixture {
    void SetUp() override {
        dir.write("shoot/DSC_0001.NEF", "x");
        dir.write("shoot/DSC_0002.NEF", "x");
        launch();
    }
    void TearDown() override { quit(); }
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
    ASSERT_NO_FATAL_FAILURE(openShoot("light"));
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
    auto* grid = window->findChild<GridScreenWithBar*>();
    ASSERT_NE(grid, nullptr);
    // Once the search has settled after the typing, however late that comes.
    ASSERT_TRUE(main.runUntil([&] { return grid->noMatch()->isVisible(); }));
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

namespace {

// Every text of the bars, at the window's smallest size and in both languages, shows whole: no
// word cut, none elided, none running out of the bar that holds it or under its neighbour.
struct SmallestWindowBars : ::testing::TestWithParam<std::string>, corvane::testing::MainWindowFixture {
    QTranslator table;
    QLocale before;

    void SetUp() override {
        corvane::testing::application();
        // Sixteen small photos that decode, half of them found by the quick search "DSC".
        QImage photo(300, 200, QImage::Format_RGB32);
        photo.fill(QColor(90, 110, 130));
        dir.write("shoot/.keep", "");
        for (int i = 1; i <= 16; ++i) {
            const QString name = QString::asprintf(i % 2 ? "DSC_%04d.JPG" : "IMG_%04d.JPG", i);
            ASSERT_TRUE(photo.save(QString::fromStdString(dir.path() + "/shoot/") + name, "JPEG", 80));
        }
        if (GetParam() == "it") {
            ASSERT_TRUE(table.load(QLocale(QLocale::Italian, QLocale::Italy), "tessora", "_", ":/i18n"));
            QCoreApplication::installTranslator(&table);
            QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        }
        launch(Size::smallest);
        ASSERT_NO_FATAL_FAILURE(openShoot());
        settle();
        ASSERT_EQ(window->size(), QSize(900, 560));
        ASSERT_TRUE(app->inspector().isShown()) << "the inspector takes its room beside the photos";
    }
    void TearDown() override {
        quit();
        QCoreApplication::removeTranslator(&table);
        QLocale::setDefault(before);
    }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            main.runPending();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
    }
    // Types `query` in the quick search and runs the main thread until the photos shown are the
    // `found` it finds: the search waits for a pause in the typing, however late that comes.
    void search(const std::string& query, std::size_t found) {
        app->coordinator().browse().setQuery(query);
        ASSERT_TRUE(main.runUntil([&] {
            const auto& visible = app->coordinator().visible();
            return visible && visible->files.size() == found;
        }));
    }
    QRect frame(const QWidget* item) const { return QRect(item->mapTo(window.get(), QPoint(0, 0)), item->size()); }

    // The item shows, inside every widget that holds it (nothing clipped), and its text fits its
    // room: one line wide enough, or lines broken between words and all of them inside.
    void expectWhole(const QWidget* item, const QString& text, const char* name) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(item->isVisibleTo(window.get())) << "not shown";
        EXPECT_FALSE(text.contains(QChar(0x2026)) && !text.endsWith(QStringLiteral("…"))) << "elided: " << text.toStdString();
        for (const QWidget* holder = item->parentWidget(); holder && holder != window.get(); holder = holder->parentWidget())
            EXPECT_TRUE(QRect(QPoint(0, 0), holder->size()).contains(QRect(item->mapTo(holder, QPoint(0, 0)), item->size())))
                << "runs out of " << qPrintable(holder->objectName()) << " (" << holder->metaObject()->className() << ")";
        const QFontMetrics metrics(item->font());
        if (const auto* label = qobject_cast<const QLabel*>(item)) {
            const QRect room = label->contentsRect();
            if (label->wordWrap()) {
                for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    EXPECT_LE(metrics.horizontalAdvance(word), room.width()) << "a word cut: " << word.toStdString();
                EXPECT_LE(metrics.boundingRect(room, Qt::TextWordWrap, text).height(), room.height()) << "lines cut";
            } else {
                EXPECT_LE(metrics.horizontalAdvance(text), room.width()) << "cut: " << text.toStdString();
                EXPECT_LE(metrics.height(), room.height()) << "cut: " << text.toStdString();
            }
        } else {
            EXPECT_GE(item->width(), item->sizeHint().width()) << "cut: " << text.toStdString();
        }
    }
    // The lines a word-wrapping label breaks its text into at `width`.
    static QStringList wrappedLines(const QLabel& label, int width) {
        const QString text = label.text();
        QTextLayout layout(text, label.font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        QStringList lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << text.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        return lines;
    }
    void expectApart(const std::vector<std::pair<const char*, const QWidget*>>& items) {
        for (std::size_t a = 0; a < items.size(); ++a)
            for (std::size_t b = a + 1; b < items.size(); ++b)
                if (items[a].second->isVisibleTo(window.get()) && items[b].second->isVisibleTo(window.get()))
                    EXPECT_FALSE(frame(items[a].second).intersects(frame(items[b].second)))
                        << items[a].first << " and " << items[b].first;
    }
};

TEST_P(SmallestWindowBars, TheSortControlStaysWholeBesideAQuickSearch) {
    auto* sort = window->browseBar().findChild<SortMenu*>();
    auto* filters = window->browseBar().findChild<FilterControl*>();
    ASSERT_TRUE(sort && filters);
    // Every order, each way, with and without a quick search narrowing the photos.
    std::vector<PhotoOrder> orders;
    for (const PhotoSortKey key : allPhotoSortKeys)
        for (const bool ascending : {true, false}) orders.push_back({key, ascending});
    for (const std::string query : {"", "DSC"}) {
        ASSERT_NO_FATAL_FAILURE(search(query, query.empty() ? 16 : 8));
        for (const PhotoOrder& order : orders) {
            SCOPED_TRACE("query \"" + query + "\", " + std::string(toRaw(order.key)));
            app->coordinator().setOrder(order);
            settle();
            ASSERT_EQ(filters->count()->isVisibleTo(window.get()), !query.empty());
            QToolButton* menu = sort->menuButton();
            expectWhole(menu, menu->text(), "sort");
            const QString named = title(order.key) + (order.ascending ? QStringLiteral(" ↑") : QStringLiteral(" ↓"));
            EXPECT_TRUE(menu->text().contains(named)) << menu->text().toStdString();
            if (!query.empty()) expectWhole(filters->count(), filters->count()->text(), "count");
            expectApart({{"sort", menu}, {"filters", filters}});
            EXPECT_TRUE(frame(&window->browseBar()).contains(frame(filters)));
        }
    }
}

TEST_P(SmallestWindowBars, TheGridBarsCounterAndXmpStatusShowWhole) {
    auto* bar = window->findChild<QWidget*>(QStringLiteral("gridBar"));
    ASSERT_NE(bar, nullptr);
    auto* counter = bar->findChild<QLabel*>(QStringLiteral("counter"));
    auto* xmp = bar->findChild<QLabel*>(QStringLiteral("xmpStatus"));
    auto* slider = bar->findChild<QSlider*>();
    ASSERT_TRUE(counter && xmp && slider);
    const std::vector<std::string> files = app->grid().files();
    for (std::size_t viewed : {0u, 10u}) {
        for (std::size_t i = 0; i < viewed; ++i) app->cullStore().markViewed(files[i]);
        app->cull().refreshFiles();
        settle();
        SCOPED_TRACE(counter->text().toStdString());
        ASSERT_TRUE(counter->text().contains(QString::number(viewed)));
        expectWhole(counter, counter->text(), "counter");
        // However narrow its room (down to its longest phrase), it breaks between its phrases: no
        // number stands apart from its word.
        const QFontMetrics metrics(counter->font());
        int phrase = 0;
        for (const QString& part : counter->text().split(QStringLiteral(", ")))
            phrase = std::max(phrase, metrics.horizontalAdvance(part + QLatin1Char(',')) + 1);
        for (int width = phrase; width <= metrics.horizontalAdvance(counter->text()); width += 4) {
            const QStringList lines = wrappedLines(*counter, width);
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                EXPECT_TRUE(lines[i].endsWith(QLatin1Char(','))) << width << ": " << lines.join(QLatin1String(" / ")).toStdString();
        }
        expectWhole(xmp, xmp->text(), "XMP status");
        expectApart({{"counter", counter}, {"XMP status", xmp}, {"slider", slider}});
    }
}

TEST_P(SmallestWindowBars, TheViewersCounterBoxAndInfoOverlayHoldTheirTexts) {
    const std::vector<std::string> files = app->grid().files();
    for (std::size_t i = 1; i < 10; ++i) app->cullStore().markViewed(files[i]);
    app->coordinator().openPhoto(0);
    ASSERT_TRUE(main.runUntil([&] { return window->screen() == "viewerScreen"; }));
    PhotoLayerView& view = app->photoView();
    ASSERT_TRUE(main.runUntil([&] { return view.overlayText().contains(QStringLiteral("MB")) && !view.photoFrame().isEmpty(); }));
    auto* screen = window->findChild<QWidget*>(QStringLiteral("viewerScreen"));
    auto* counter = screen->findChild<QLabel*>(QStringLiteral("counter"));
    ASSERT_NE(counter, nullptr);
    // The first photo counts as viewed after a moment: 9 becomes 10, one digit more.
    settle();
    ASSERT_TRUE(counter->text().contains(QStringLiteral(" 9 "))) << counter->text().toStdString();
    ASSERT_TRUE(main.runUntil([&] { return counter->text().contains(QStringLiteral(" 10 ")); }));
    settle();
    expectWhole(counter, counter->text(), "counter");
    // With the filter badge beside it.
    ASSERT_NO_FATAL_FAILURE(search("DSC", 8));
    settle();
    auto* badge = screen->findChild<QLabel*>(QStringLiteral("filterBadge"));
    ASSERT_NE(badge, nullptr);
    expectWhole(counter, counter->text(), "counter beside the badge");
    expectWhole(badge, badge->text(), "filter badge");
    expectApart({{"counter", counter}, {"filter badge", badge}});

    // The overlay's box holds every line of its text, inside the photo's view.
    const QRectF box = view.overlayFrame();
    ASSERT_FALSE(box.isEmpty());
    EXPECT_TRUE(QRectF(view.rect()).contains(box)) << "the box runs out of the view";
    const QRectF inside = box.adjusted(6, 4, -6, -4);
    const QRectF text = QFontMetricsF(PhotoLayerView::overlayFont())
                            .boundingRect(inside, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, view.overlayText());
    EXPECT_LE(text.width(), inside.width() + 0.5) << view.overlayText().toStdString();
    EXPECT_LE(text.height(), inside.height() + 0.5) << view.overlayText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, SmallestWindowBars, ::testing::Values("en", "it"));

}  // namespace
