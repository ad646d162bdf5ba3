// SPDX-License-Identifier: LicenseRef-Proprietary
// The photos a search or a filter leaves on screen are the ones the user sees and acts on: when the
// narrowing is cleared, however it is cleared, the photo the window showed as current stays current
// and the photos it showed selected stay selected, so the next key marks exactly those. The same
// holds when the folder is listed again after a move of rejects, after a sort change and after a
// restart.
#include "CorvaneTessora/AdvancedSearchView.h"
#include "CorvaneTessora/FilterControl.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/QuickSearchField.h"
#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/browsing/BrowseModel.h"
#include "CorvaneTessora/browsing/PhotoOrder.h"
#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/grid/GridController.h"
#include "CorvaneTessora/grid/GridView.h"
#include "CullCore/CullAction.h"
#include "CullCore/CullStore.h"
#include "platform/Paths.h"
#include "platform/Time.h"
#include "testsupport/TestImages.h"
#include "MainWindowFixture.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace corvane;

namespace {

// Twelve photos from two cameras, one second apart in file-name order: the Nikon ones are the
// DSC_ files.
const std::vector<std::string> names = {"IMG_0001.jpg", "IMG_0002.jpg", "IMG_0003.jpg", "DSC_0004.jpg",
                                        "IMG_0005.jpg", "DSC_0006.jpg", "IMG_0007.jpg", "IMG_0008.jpg",
                                        "DSC_0009.jpg", "IMG_0010.jpg", "IMG_0011.jpg", "IMG_0012.jpg"};
const std::set<std::string> nikons = {"DSC_0004.jpg", "DSC_0006.jpg", "DSC_0009.jpg"};

std::optional<PhotoDetails> details(const std::string& path) {
    const std::string name = platform::Paths::fileName(path);
    const auto at = std::find(names.begin(), names.end(), name);
    if (at == names.end()) return std::nullopt;
    PhotoDetails d;
    d.captureDate = platform::TimePoint(std::chrono::seconds(1'700'000'000 + (at - names.begin())));
    d.make = nikons.count(name) ? "NIKON CORPORATION" : "Canon";
    d.model = nikons.count(name) ? "NIKON D850" : "Canon EOS R5";
    return d;
}

struct SelectionThroughClearing : ::testing::Test, corvane::testing::MainWindowFixture {
    void SetUp() override {
        const std::string jpeg = corvane::testing::quadrantJpeg(64, 48);
        for (const auto& name : names) dir.write("shoot/" + name, jpeg);
        start();
    }
    void TearDown() override { quit(); }

    void start() {
        AppDelegate::Readers readers;
        readers.details = details;
        readers.quick = details;
        launch(Size::natural, readers);
    }

    std::string path(const std::string& name) { return platform::Paths::standardize(dir.path() + "/shoot/" + name); }
    std::string name(int index) {
        const auto& files = app->grid().files();
        return index >= 0 && std::size_t(index) < files.size() ? platform::Paths::fileName(files[std::size_t(index)]) : "";
    }
    std::string current() { return name(app->grid().selected()); }
    std::set<std::string> selected() {
        std::set<std::string> out;
        for (const int i : app->grid().selection()) out.insert(name(i));
        return out;
    }
    std::set<std::string> shown() {
        std::set<std::string> out;
        for (const auto& file : app->grid().files()) out.insert(platform::Paths::fileName(file));
        return out;
    }
    std::set<std::string> withStars(std::int64_t stars) {
        std::set<std::string> out;
        for (const auto& n : names)
            if (app->cullStore().marks(path(n)).stars == stars) out.insert(n);
        return out;
    }

    void key(int code, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* to = nullptr) {
        QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
        QCoreApplication::sendEvent(to ? to : app->grid().gridView(), &press);
        settle();
    }
    // The window's arrangement once every pending refresh has run.
    void until(const std::function<bool()>& done, const char* what) {
        ASSERT_TRUE(main.runUntil([&] {
            settle();
            return done();
        })) << what;
    }

    // Opens the shoot in capture order and steps Right twice, onto IMG_0003.
    void openOnTheThird() {
        ASSERT_NO_FATAL_FAILURE(openShoot());
        until([&] { return app->grid().files().size() == names.size() && name(0) == "IMG_0001.jpg"; }, "the shoot");
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        ASSERT_EQ(current(), "IMG_0003.jpg");
    }

    AdvancedSearchView& advancedSearch() {
        app->coordinator().browse().requestFind();
        settle();
        AdvancedSearchView* view = window->advancedSearch();
        EXPECT_NE(view, nullptr);
        return *view;
    }
    FilterControl& filters() { return *window->findChild<FilterControl*>(); }
    QToolButton* fiveStarsChip() {
        for (QToolButton* chip : filters().chips())
            if (chip->toolTip() == QStringLiteral("5 stars")) return chip;
        ADD_FAILURE() << "no 5 stars chip";
        return nullptr;
    }
};

// How the Nikons are narrowed to and how that is cleared.
enum class Way { quickSearchEscape, quickSearchClearButton, nameList, criteria, markFilter };

struct Case {
    Way way;
    bool several;  // Ctrl+A in the narrowed list before clearing
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    static const char* ways[] = {"QuickSearchEscape", "QuickSearchClearButton", "NameListClearSearch",
                                 "CriteriaClearSearch", "MarkFilterChip"};
    return std::string(ways[int(info.param.way)]) + (info.param.several ? "Several" : "One");
}

struct ClearingWays : SelectionThroughClearing, ::testing::WithParamInterface<Case> {
    void narrowToTheNikons(Way way) {
        switch (way) {
        case Way::quickSearchEscape:
        case Way::quickSearchClearButton: {
            QLineEdit* field = window->quickSearch()->field();
            field->setFocus();
            QTest::keyClicks(field, QStringLiteral("nikon"));
            key(Qt::Key_Return, {}, Qt::NoModifier, field);
            break;
        }
        case Way::nameList: {
            AdvancedSearchView& view = advancedSearch();
            view.setPart(AdvancedSearchView::Part::names);
            view.pasted()->setPlainText(QStringLiteral("DSC_0004\nDSC_0006\nDSC_0009"));
            view.showOnlyButton()->click();
            break;
        }
        case Way::criteria: {
            AdvancedSearchView& view = advancedSearch();
            view.setPart(AdvancedSearchView::Part::criteria);
            view.camera()->setText(QStringLiteral("D850"));
            view.showButton()->click();
            break;
        }
        case Way::markFilter: {
            std::vector<std::string> files;
            for (const auto& n : nikons) files.push_back(path(n));
            app->cull().applyToFiles(CullAction::setStars(5), files);
            settle();
            fiveStarsChip()->click();
            break;
        }
        }
        until([&] { return shown() == nikons; }, "the Nikons alone");
    }

    void clear(Way way) {
        switch (way) {
        case Way::quickSearchEscape: {
            QLineEdit* field = window->quickSearch()->field();
            field->setFocus();
            key(Qt::Key_Escape, {}, Qt::NoModifier, field);
            break;
        }
        case Way::quickSearchClearButton: window->quickSearch()->clearButton()->click(); break;
        case Way::nameList:
        case Way::criteria: advancedSearch().clearButton()->click(); break;
        case Way::markFilter: fiveStarsChip()->click(); break;
        }
        until([&] { return shown().size() == names.size(); }, "every photo again");
    }
};

TEST_P(ClearingWays, ThePhotosShownAsCurrentAndSelectedStaySoAndTheNextKeyMarksThem) {
    const Case c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openOnTheThird());
    ASSERT_NO_FATAL_FAILURE(narrowToTheNikons(c.way));
    // IMG_0003 is hidden: the Nikon that followed it on screen takes its place.
    ASSERT_EQ(current(), "DSC_0004.jpg");
    if (c.several) key(Qt::Key_A, {}, Qt::ControlModifier);
    const std::set<std::string> wanted = c.several ? nikons : std::set<std::string>{"DSC_0004.jpg"};
    ASSERT_EQ(selected(), wanted);

    ASSERT_NO_FATAL_FAILURE(clear(c.way));
    EXPECT_EQ(current(), "DSC_0004.jpg");
    EXPECT_EQ(selected(), wanted);
    const auto& listed = app->coordinator().shown()->files;
    EXPECT_EQ(listed[std::size_t(app->session().current()->selected)], path("DSC_0004.jpg"));

    key(Qt::Key_4, QStringLiteral("4"));
    EXPECT_EQ(withStars(4), wanted);
    EXPECT_EQ(app->cullStore().marks(path("IMG_0003.jpg")).stars, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ClearingWays,
                         ::testing::Values(Case{Way::quickSearchEscape, false}, Case{Way::quickSearchEscape, true},
                                           Case{Way::quickSearchClearButton, false},
                                           Case{Way::quickSearchClearButton, true}, Case{Way::nameList, false},
                                           Case{Way::nameList, true}, Case{Way::criteria, false},
                                           Case{Way::criteria, true}, Case{Way::markFilter, false},
                                           Case{Way::markFilter, true}),
                         caseName);

// A mark given to the photo that stood in for a hidden one, then the filter turned off: the marked
// photo stays current, not the one the filter had hidden.
TEST_F(SelectionThroughClearing, APhotoMarkedWhileTheFilterIsOnStaysCurrentWhenItIsTurnedOff) {
    ASSERT_NO_FATAL_FAILURE(openOnTheThird());
    std::vector<std::string> files;
    for (const auto& n : nikons) files.push_back(path(n));
    app->cull().applyToFiles(CullAction::setStars(5), files);
    settle();
    QToolButton* chip = fiveStarsChip();
    ASSERT_NE(chip, nullptr);
    chip->click();
    until([&] { return shown() == nikons; }, "the five-star photos");
    key(Qt::Key_P, QStringLiteral("p"));
    ASSERT_EQ(app->cullStore().marks(path("DSC_0004.jpg")).flag, Flag::pick);
    chip->click();
    until([&] { return shown().size() == names.size(); }, "every photo again");
    EXPECT_EQ(current(), "DSC_0004.jpg");
}

// The folder listed again after rejects were set aside and brought back, after the user changed the
// order, and after a restart: the photo on screen stays current, and so does a selection.
TEST_F(SelectionThroughClearing, ARelistingASortChangeAndARestartKeepThePhotosOnScreen) {
    ASSERT_NO_FATAL_FAILURE(openOnTheThird());
    // A search narrowed and cleared, which used to leave a photo to come back to.
    QLineEdit* field = window->quickSearch()->field();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("nikon"));
    key(Qt::Key_Return, {}, Qt::NoModifier, field);
    until([&] { return shown() == nikons; }, "the Nikons alone");
    field->setFocus();
    key(Qt::Key_Escape, {}, Qt::NoModifier, field);
    until([&] { return shown().size() == names.size(); }, "every photo again");
    ASSERT_EQ(current(), "DSC_0004.jpg");
    key(Qt::Key_Right, {}, Qt::ShiftModifier);  // DSC_0004 and IMG_0005, IMG_0005 current
    const std::set<std::string> pair = {"DSC_0004.jpg", "IMG_0005.jpg"};
    ASSERT_EQ(selected(), pair);

    // Another photo set aside and brought back, the folder listed again each time.
    const std::string aside = dir.path() + "/aside.jpg";
    std::filesystem::rename(path("IMG_0011.jpg"), aside);
    app->reloadAfterMove(dir.path() + "/shoot");
    until([&] { return app->grid().files().size() == names.size() - 1; }, "the listing without it");
    EXPECT_EQ(current(), "IMG_0005.jpg");
    EXPECT_EQ(selected(), pair);
    std::filesystem::rename(aside, path("IMG_0011.jpg"));
    app->reloadAfterMove(dir.path() + "/shoot");
    until([&] { return app->grid().files().size() == names.size(); }, "the listing with it again");
    EXPECT_EQ(current(), "IMG_0005.jpg");
    EXPECT_EQ(selected(), pair);

    // The user's own re-sort.
    app->coordinator().setOrder(PhotoOrder{PhotoSortKey::captureTime, false});
    settle();
    ASSERT_EQ(name(0), "IMG_0012.jpg");
    EXPECT_EQ(current(), "IMG_0005.jpg");
    EXPECT_EQ(selected(), pair);
    key(Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(withStars(2), pair);

    // Started again: the tab comes back on the photo that was on screen.
    quit();
    start();
    until([&] { return window->screen() == "gridScreen" && app->grid().files().size() == names.size(); },
          "the restored tab");
    EXPECT_EQ(current(), "IMG_0005.jpg");
}

// A folder opened anew follows the first photo of its order while it settles; the user's own
// re-sort before any other step keeps the photo on screen rather than jumping to the new first one.
TEST_F(SelectionThroughClearing, ASortChangeBeforeAnyStepKeepsThePhotoOnScreen) {
    ASSERT_NO_FATAL_FAILURE(openShoot());
    until([&] { return app->grid().files().size() == names.size() && name(0) == "IMG_0001.jpg"; }, "the shoot");
    ASSERT_EQ(current(), "IMG_0001.jpg");
    app->coordinator().setOrder(PhotoOrder{PhotoSortKey::captureTime, false});
    settle();
    ASSERT_EQ(name(0), "IMG_0012.jpg");
    EXPECT_EQ(current(), "IMG_0001.jpg");
    key(Qt::Key_3, QStringLiteral("3"));
    EXPECT_EQ(withStars(3), std::set<std::string>{"IMG_0001.jpg"});
}

}  // namespace
