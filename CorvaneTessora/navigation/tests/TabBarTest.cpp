// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/navigation/TabBar.h"

#include "CorvaneTessora/navigation/tests/HeldWork.h"
#include "testsupport/TempDir.h"

#include <QCoreApplication>
#include <QLocale>
#include <QScrollArea>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <filesystem>

namespace corvane {
namespace {

const std::string idA = "0A5C1F5E-0000-4000-8000-00000000000A", idB = "0A5C1F5E-0000-4000-8000-00000000000B",
                  idC = "0A5C1F5E-0000-4000-8000-00000000000C", idD = "0A5C1F5E-0000-4000-8000-00000000000D";

std::vector<TabBar::Tab> fourTabs() { return {{idA, "/a", false}, {idB, "/b", false}, {idC, "/c", false}, {idD, "/d", false}}; }

TEST(TabBar, ADraggedTabTakesTheTargetsPlace) {
    struct Drop { QString dragged; std::size_t target; std::optional<std::pair<std::size_t, std::size_t>> move; };
    const Drop drops[] = {
        {QString::fromStdString(idA), 2, std::pair<std::size_t, std::size_t>{0, 3}},  // first onto third: B C A D
        {QString::fromStdString(idD), 1, std::pair<std::size_t, std::size_t>{3, 1}},  // fourth onto second: A D B C
        {QString::fromStdString(idB).toLower(), 0, std::pair<std::size_t, std::size_t>{1, 0}},
        {QString::fromStdString(idC), 2, std::nullopt},                                 // onto itself
        {QStringLiteral("not a uuid"), 1, std::nullopt},
        {QStringLiteral("0A5C1F5E-0000-4000-8000-0000000000FF"), 1, std::nullopt},     // no open tab
    };
    for (const Drop& drop : drops) EXPECT_EQ(TabBar::dropMove(fourTabs(), drop.dragged, drop.target), drop.move) << drop.dragged.toStdString();

    testing::application();
    std::vector<std::pair<std::set<std::size_t>, std::size_t>> moves;
    TabBar bar({{}, {}, [&](const std::set<std::size_t>& from, std::size_t to) { moves.emplace_back(from, to); }, {}});
    testing::HeldWork work;
    bar.setCounting([](const std::string&, bool) { return std::nullopt; }, work.runner());
    bar.set(fourTabs(), idA, 1);
    EXPECT_TRUE(bar.dropOn(2, QString::fromStdString(idA)));
    EXPECT_FALSE(bar.dropOn(2, QString::fromStdString(idC)));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], (std::pair<std::set<std::size_t>, std::size_t>{{0}, 3}));
}

TEST(TabBar, ALateCountOfAnOlderKeyNeverReplacesANewerOne) {
    testing::application();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TabBar bar({});
    testing::HeldWork work;
    bar.setCounting([&](const std::string&, bool all) { return TabCount{all ? 5000 : 1234, true}; }, work.runner());
    bar.set({{idA, "/a", false}}, idA, 1);
    bar.set({{idA, "/a", true}}, idA, 2);  // Include Subfolders turned on while the first count runs
    ASSERT_EQ(work.queue.size(), 2u);
    work.run(1);
    EXPECT_EQ(bar.tab(0).countText(), "5,000");
    work.run(0);  // the older count ends last: dropped
    EXPECT_EQ(bar.tab(0).countText(), "5,000");

    // An equal key counts nothing anew; another tab becoming current does (its revision changes).
    bar.set({{idA, "/a", true}, {idB, "/b", false}}, idA, 2);
    EXPECT_EQ(work.queue.size(), 1u);  // only the new tab
    work.runAll();
    EXPECT_EQ(bar.tab(1).countText(), "1,234");
    bar.set({{idA, "/a", true}, {idB, "/b", false}}, idB, 3);
    EXPECT_EQ(work.queue.size(), 2u);
    EXPECT_EQ(bar.tab(1).countText(), "1,234") << "the previous count stays until the new one arrives";
    work.runAll();
    EXPECT_TRUE(bar.tab(1).closeVisible());
    EXPECT_FALSE(bar.tab(0).closeVisible());
}

// Nine tabs in the detail column of a 1,320-pixel window: the row scrolls, by the wheel too, and
// the current tab is brought into view whole wherever it is.
TEST(TabBar, TheRowScrollsAndTheCurrentTabShowsWhole) {
    testing::application();
    TabBar bar({});
    testing::HeldWork work;
    bar.setCounting([](const std::string&, bool) { return TabCount{3000, true}; }, work.runner());
    std::vector<TabBar::Tab> tabs;
    for (int i = 1; i <= 9; ++i)
        tabs.push_back({"0A5C1F5E-0000-4000-8000-00000000000" + std::to_string(i), "/shoots/2024-05-0" + std::to_string(i) + " wedding", false});
    bar.resize(1060, 34);
    bar.show();
    const QWidget* plus = bar.findChild<QWidget*>("openFolderButton");
    ASSERT_TRUE(plus);
    // The part of a tab that shows, in the bar's coordinates: left of "+", within the bar.
    const auto box = [&](std::size_t i) { return QRect(bar.tab(i).mapTo(&bar, QPoint(0, 0)), bar.tab(i).size()); };
    const auto wholeInView = [&](std::size_t i) {
        const QRect r = box(i);
        return r.left() >= 0 && r.right() < plus->x() && r.width() >= 120;
    };
    for (const std::size_t current : {8u, 0u, 4u, 8u}) {
        bar.set(tabs, tabs[current].id, 1);
        work.runAll();  // the counts make every tab wider
        QCoreApplication::processEvents();
        EXPECT_TRUE(wholeInView(current)) << "tab " << current + 1 << " at " << box(current).x() << "+" << box(current).width();
    }
    // The bar is narrower than its tabs: the last one is past "+" while the first is current.
    bar.set(tabs, tabs[0].id, 1);
    QCoreApplication::processEvents();
    ASSERT_GE(box(8).right(), plus->x());
    auto* viewport = bar.findChild<QScrollArea*>()->viewport();
    const int before = box(0).x();
    QWheelEvent down(QPointF(50, 10), viewport->mapToGlobal(QPointF(50, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &down);
    EXPECT_LT(box(0).x(), before) << "the wheel scrolls the row sideways";
}

TEST(TabBar, CountsTheFolderOrItsTreeUpToTheWalkLimit) {
    testing::TempDir dir;
    for (const char* name : {"a.jpg", "b.nef", "notes.txt", "sub/c.jpg", "sub/d.jpg", "sub/deeper/e.jpg", "sub/deeper/f.jpg"})
        dir.write(std::string("shoot/") + name, "x");
    const std::string shoot = dir.file("shoot");
    EXPECT_EQ(TabBar::countPhotos(shoot, false), (TabCount{2, true}));
    EXPECT_EQ(TabBar::countPhotos(shoot, true), (TabCount{6, true}));
    const auto capped = TabBar::countPhotos(shoot, true, 4);
    ASSERT_TRUE(capped);
    EXPECT_FALSE(capped->complete);
    EXPECT_LE(capped->photos, 4);
    EXPECT_EQ(TabBar::countPhotos(dir.file("gone"), false), std::nullopt);
    EXPECT_EQ(TabBar::countPhotos(dir.file("gone"), true), std::nullopt);

    testing::application();
    TabBar bar({});
    testing::HeldWork work;
    bar.setCounting([](const std::string&, bool) { return TabCount{20'000, false}; }, work.runner());
    bar.set({{idA, "/home/anna", true}}, idA, 1);
    work.runAll();
    EXPECT_EQ(bar.tab(0).countText(), "20,000+");
    bar.setCounting([](const std::string&, bool) { return TabCount{0, true}; }, work.runner());
    bar.set({{idA, "/home/anna", false}}, idA, 1);
    work.runAll();
    EXPECT_EQ(bar.tab(0).countText(), "") << "a folder without photos shows no count";
}

}  // namespace
}  // namespace corvane
