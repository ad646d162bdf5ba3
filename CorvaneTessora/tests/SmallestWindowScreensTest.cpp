// SPDX-License-Identifier: LicenseRef-Proprietary
// The main window's screens and sheets at its smallest size and at a roomy one, in both languages:
// a sheet lies within the window, centred on it; the welcome screen keeps every element whole,
// apart and in reach; the folder's count is written as the locale writes numbers.
#include "CorvaneAppKit/FolderDropZone.h"
#include "CorvaneTessora/AdvancedSearchView.h"
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/FolderLoadingView.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/MainWindow.h"
#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/browsing/BrowseModel.h"
#include "CorvaneTessora/clocks/CameraClocksView.h"
#include "CorvaneTessora/navigation/WelcomeView.h"
#include "CorvaneAppKit/ReportProblemView.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "TestApplication.h"
#include "testsupport/TempDir.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

struct SmallestWindowScreens : ::testing::TestWithParam<std::string> {
    corvane::testing::TempDir dir;
    platform::ManualDispatcher main;
    std::shared_ptr<platform::Settings> settings = platform::Settings::inMemory();
    QTranslator table;
    QLocale before;
    std::unique_ptr<AppDelegate> app;
    std::unique_ptr<MainWindow> window;

    bool italian() const { return GetParam() == "it"; }

    void SetUp() override {
        corvane::testing::application();
        if (italian()) {
            ASSERT_TRUE(table.load(QLocale(QLocale::Italian, QLocale::Italy), "tessora", "_", ":/i18n"));
            QCoreApplication::installTranslator(&table);
            QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        } else {
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        }
        settings->setBoolean("showsGuideAtLaunch", false);
    }
    void start(const std::vector<std::string>& recent = {}) {
        if (!recent.empty()) settings->setStrings(TessoraSession::recentKey, recent);
        app = std::make_unique<AppDelegate>(main, settings);
        window = std::make_unique<MainWindow>(*app);
        window->resize(window->minimumSize());
        window->show();
        app->didFinishLaunching();
        settle();
    }
    void TearDown() override {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != window.get() && top->isVisible()) top->close();
        window.reset();
        if (app) app->willTerminate();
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
    void open(const std::string& folder) {
        const auto loads = window->loadsFinished();
        app->session().open(folder);
        ASSERT_TRUE(main.runUntil([&] { return window->loadsFinished() > loads && window->screen() == "gridScreen"; }));
        settle();
    }
    QWidget* shownWindow(const QString& name) const {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == name && top->isVisible()) return top;
        return nullptr;
    }
    // The sheet's frame lies within the window's, centred across it.
    void expectWithinAndCentred(const QWidget* sheet, const char* name) {
        SCOPED_TRACE(name);
        ASSERT_NE(sheet, nullptr);
        const QRect outer = window->frameGeometry(), frame = sheet->frameGeometry();
        EXPECT_TRUE(outer.contains(frame)) << "window " << outer.x() << "," << outer.y() << " " << outer.width() << "×"
                                           << outer.height() << ", sheet " << frame.x() << "," << frame.y() << " "
                                           << frame.width() << "×" << frame.height();
        EXPECT_LE(std::abs(frame.center().x() - outer.center().x()), 1);
    }
};

// The Camera Clocks sheet, the problem report and the advanced search, each at the window's
// smallest size and at a roomy one: within the window, and at their own size where it has room.
TEST_P(SmallestWindowScreens, SheetsLieWithinTheWindowCentredOnIt) {
    dir.write("shoot/DSC_0001.NEF", "x");
    dir.write("shoot/DSC_0002.NEF", "x");
    start();
    open(dir.path() + "/shoot");
    for (const QSize size : {QSize(900, 560), QSize(1320, 840)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "×" + std::to_string(size.height()));
        window->resize(size);
        settle();
        ASSERT_EQ(window->size(), size);

        app->coordinator().setShowsClocks(true);
        settle();
        QWidget* clocks = shownWindow(QStringLiteral("cameraClocks"));
        expectWithinAndCentred(clocks, "camera clocks");
        if (clocks && size.width() > CameraClocksView::sheetWidth + 100) {
            auto* view = clocks->findChild<CameraClocksView*>();
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->size(), QSize(CameraClocksView::sheetWidth, CameraClocksView::sheetHeight))
                << clocks->width() << "x" << clocks->height() << " hint " << clocks->sizeHint().width() << "x" << clocks->sizeHint().height();
        }
        app->coordinator().setShowsClocks(false);
        settle();

        window->showReportWindow();
        settle();
        ReportProblemView* report = window->reportWindow();
        expectWithinAndCentred(report, "problem report");
        if (report) {
            // "What will be sent" opened: the sheet stays within the window, its buttons whole in
            // it, and the preview is brought into view where the rest scrolls.
            const QSize closed = report->size();
            report->findChild<QToolButton*>(QStringLiteral("disclosure"))->setChecked(true);
            settle();
            expectWithinAndCentred(report, "problem report, what will be sent");
            for (const char* name : {"save", "cancel", "send"}) {
                const auto* button = report->findChild<QPushButton*>(QString::fromLatin1(name));
                ASSERT_NE(button, nullptr);
                EXPECT_TRUE(report->rect().contains(QRect(button->mapTo(report, QPoint(0, 0)), button->size()))) << name;
            }
            const auto* scroll = report->findChild<QScrollArea*>();
            const auto* preview = report->findChild<QWidget*>(QStringLiteral("preview"));
            ASSERT_TRUE(scroll && preview);
            EXPECT_TRUE(scroll->viewport()->rect().contains(
                QRect(preview->mapTo(scroll->viewport(), QPoint(0, 0)), preview->size())))
                << "the preview at " << preview->mapTo(scroll->viewport(), QPoint(0, 0)).y() << ", "
                << preview->height() << " high, in a view " << scroll->viewport()->height() << " high";
            // Closed again, it gives the room back.
            report->findChild<QToolButton*>(QStringLiteral("disclosure"))->setChecked(false);
            settle();
            EXPECT_EQ(report->size(), closed);
            report->close();
        }
        settle();

        app->coordinator().browse().requestFind();
        settle();
        expectWithinAndCentred(window->advancedSearch(), "advanced search");
        if (window->advancedSearch()) window->advancedSearch()->close();
        settle();
    }
    // An open sheet follows the window that shrinks under it.
    window->resize(1320, 840);
    app->coordinator().setShowsClocks(true);
    settle();
    window->resize(900, 560);
    settle();
    expectWithinAndCentred(shownWindow(QStringLiteral("cameraClocks")), "camera clocks, window shrunk");
}

// With three recent folders and no tab, the brand mark, the drop zone with its button face, the
// guide link and the three cards are each whole, apart from one another, and can be scrolled to.
TEST_P(SmallestWindowScreens, TheWelcomeScreenKeepsEveryElementWholeApartAndInReach) {
    std::vector<std::string> recent;
    // A long name, as a wedding's folder has it, shortened to its card's width either way.
    for (const char* name : {"first shoot", "second shoot", "2024-05-04 Matrimonio Rossi Bianchi Villa Cimbrone Ravello"}) {
        dir.write(std::string(name) + "/DSC_0001.NEF", "x");
        recent.push_back(dir.path() + "/" + name);
    }
    start(recent);
    ASSERT_EQ(window->screen(), "welcome");
    ASSERT_EQ(window->size(), QSize(900, 560));
    WelcomeView& welcome = window->welcome();
    ASSERT_NE(welcome.recent(), nullptr);
    std::vector<std::pair<QString, QWidget*>> parts;
    auto* zone = welcome.findChild<FolderDropZone*>();
    auto* link = welcome.findChild<QPushButton*>(QStringLiteral("guideLink"));
    ASSERT_TRUE(zone && link);
    parts.push_back({QStringLiteral("drop zone"), zone});
    parts.push_back({QStringLiteral("guide link"), link});
    for (QPushButton* card : welcome.recent()->findChildren<QPushButton*>(QStringLiteral("recentFolder")))
        parts.push_back({card->toolTip(), card});
    ASSERT_EQ(parts.size(), 5u);
    auto* scroll = welcome.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr) << "nothing brings the parts below the fold into view";
    const auto frame = [&](QWidget* part) { return QRect(part->mapTo(&welcome, QPoint(0, 0)), part->size()); };
    for (std::size_t a = 0; a < parts.size(); ++a) {
        SCOPED_TRACE(parts[a].first.toStdString());
        QWidget* part = parts[a].second;
        EXPECT_GE(part->width(), part->minimumSizeHint().width());
        EXPECT_GE(part->height(), std::max(part->minimumHeight(), part->minimumSizeHint().height()));
        // A card's lines (name, parent folder, photo count) stand whole inside it.
        for (QLabel* line : part->findChildren<QLabel*>()) {
            SCOPED_TRACE(line->text().toStdString());
            EXPECT_GE(line->height(), line->sizeHint().height());
            EXPECT_TRUE(part->rect().contains(line->geometry()));
            EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width());
        }
        for (std::size_t b = a + 1; b < parts.size(); ++b)
            EXPECT_FALSE(frame(part).intersects(frame(parts[b].second))) << "over " << parts[b].first.toStdString();
        // Scrolled to, it shows whole inside the screen.
        scroll->ensureWidgetVisible(part, 0, 0);
        settle();
        const QRect shown(part->mapTo(scroll->viewport(), QPoint(0, 0)), part->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(shown));
        EXPECT_TRUE(welcome.rect().contains(QRect(scroll->viewport()->mapTo(&welcome, QPoint(0, 0)), scroll->viewport()->size())));
    }
    // The zone's button face and prompt stand inside it, clear of the link below.
    EXPECT_GE(zone->height(), 260);

    // At a roomy size nothing needs scrolling: the column stands whole, centred.
    window->resize(1320, 840);
    settle();
    for (const auto& [name, part] : parts) {
        SCOPED_TRACE(name.toStdString());
        const QRect shown(part->mapTo(scroll->viewport(), QPoint(0, 0)), part->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(shown));
        // Side by side, a card's lines still end within it.
        for (QLabel* line : part->findChildren<QLabel*>())
            EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width()) << line->text().toStdString();
    }
}

// The folder screen's count is grouped as the tab's count and the welcome cards' are.
TEST_P(SmallestWindowScreens, TheFolderScreensCountIsGroupedAsTheLocaleGroupsNumbers) {
    for (int i = 0; i < 1200; ++i) dir.write("big/IMG_" + std::to_string(10000 + i) + ".JPG", "x");
    start();
    open(dir.path() + "/big");
    auto* loading = window->findChild<FolderLoadingView*>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->text()->text(), italian() ? QStringLiteral("1.200 foto") : QStringLiteral("1,200 photos"));
}

INSTANTIATE_TEST_SUITE_P(Languages, SmallestWindowScreens, ::testing::Values("en", "it"));

}  // namespace
