// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/AdvancedSearchView.h"
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/browsing/BrowseModel.h"
#include "CullCore/CullAction.h"
#include "photo-info/PhotoDetails.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "testsupport/QtApplication.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// ISO text accepts thousands separators, a trailing "+" and surrounding spaces. Anything past
// int64's range of 9223372036854775807 gives no value.
TEST(AdvancedSearchRules, NumbersAreReadAsTheFieldsPromise) {
    const std::pair<const char*, std::optional<std::int64_t>> isos[] = {
        {"1,600", 1600}, {"3200+", 3200}, {" 100 ", 100}, {"abc", std::nullopt}, {"", std::nullopt},
        {"\u00bd", std::nullopt},           // a fraction is a number, not an ASCII digit
        {"\u0661\u0662", std::nullopt},     // Arabic-Indic digits
        {"99999999999999999999", std::nullopt}};
    for (const auto& [text, expected] : isos)
        EXPECT_EQ(AdvancedSearchView::digitRule(QString::fromUtf8(text)), expected) << text;
    // Focal text takes a comma as the decimal point, exponents and negatives. A unit or a second
    // comma gives no value.
    const std::pair<const char*, std::optional<double>> focals[] = {
        {"24,5", 24.5}, {"70", 70}, {" 35\t", 35}, {"1e2", 100}, {"-3", -3}, {"24 mm", std::nullopt},
        {"", std::nullopt}, {"1,2,3", std::nullopt}};
    for (const auto& [text, expected] : focals)
        EXPECT_EQ(AdvancedSearchView::decimalRule(QString::fromUtf8(text)), expected) << text;
    // 1200 is written without grouping, so an English locale gives "1200" rather than "1,200".
    EXPECT_EQ(AdvancedSearchView::focalText(1200, QLocale(QLocale::English)), QStringLiteral("1200"));
    EXPECT_EQ(AdvancedSearchView::focalText(24.5, QLocale(QLocale::Italian)), QStringLiteral("24,5"));
}

struct AdvancedSearch : ::testing::Test {
    // Members are built in declaration order, so this comma expression creates the Qt application
    // before the AppDelegate and its widgets.
    bool widgets = (testing::application(), true);
    platform::ManualDispatcher main;
    AppDelegate app{main, platform::Settings::inMemory()};
    LevelCoordinator& coordinator = app.coordinator();
    BrowseModel& browse = coordinator.browse();
    std::map<std::string, Marks> marks;
    std::vector<std::pair<CullAction, std::vector<std::string>>> applied;

    void SetUp() override {
        // Files missing from the marks map read as default Marks.
        coordinator.marks = [this](const std::string& file) { return marks.count(file) ? marks[file] : Marks{}; };
        coordinator.applyMarks = [this](const CullAction& action, const std::vector<std::string>& files) {
            applied.emplace_back(action, files);
        };
        // Four files, two of which share the name IMG_0123, so one pasted name can find two
        // photos.
        app.session().open("/shoot");
        coordinator.show(PhotoFolder{"/shoot", {"/shoot/IMG_0123.CR3", "/shoot/IMG_0123.JPG", "/shoot/IMG_0142.ARW",
                                                "/shoot/IMG_0150.ARW"}, 0, {}});
    }
};

TEST_F(AdvancedSearch, OpensOnWhatIsStored) {
    {
        // With nothing stored, the view opens on names with an empty list, and clear and both show
        // buttons are disabled.
        AdvancedSearchView view(browse, coordinator);
        EXPECT_EQ(view.part(), AdvancedSearchView::Part::names);
        EXPECT_TRUE(view.pasted()->toPlainText().isEmpty());
        EXPECT_FALSE(view.clearButton()->isEnabled());
        EXPECT_FALSE(view.showOnlyButton()->isEnabled());
        EXPECT_FALSE(view.showAndAssignButton()->isEnabled());
    }
    PhotoCriteria criteria;
    criteria.isoMin = 800;
    // A "To" bound as the sheet stores it: the last instant of the minute its picker shows.
    criteria.to = platform::fromSeconds(1'699'999'980) + std::chrono::minutes(1) - platform::TimePoint::duration(1);
    criteria.focalMax = 1200;
    browse.setCriteria(criteria);
    {
        AdvancedSearchView view(browse, coordinator);
        EXPECT_EQ(view.part(), AdvancedSearchView::Part::criteria);
        EXPECT_EQ(view.isoMin()->text(), QStringLiteral("800"));
        EXPECT_TRUE(view.useTo()->isChecked());
        EXPECT_TRUE(view.to()->isEnabled());
        EXPECT_EQ(view.to()->dateTime().toSecsSinceEpoch(), 1'700'000'039);
        EXPECT_FALSE(view.useFrom()->isChecked());
        EXPECT_EQ(view.focalMax()->text(), QStringLiteral("1200"));
        EXPECT_TRUE(view.clearButton()->isEnabled());
        // Showing unchanged fields must reproduce the stored criteria exactly, including the
        // end-of-minute "To" bound.
        view.showButton()->click();  // stored again as it was
        EXPECT_EQ(browse.criteria(), criteria);
    }
    // Stored names reopen the names part and are joined with ", ".
    browse.setNames({"img_0123", "img_0131"});
    AdvancedSearchView view(browse, coordinator);
    EXPECT_EQ(view.part(), AdvancedSearchView::Part::names);
    EXPECT_EQ(view.pasted()->toPlainText(), QStringLiteral("img_0123, img_0131"));
    view.clearButton()->click();  // clears both kinds, whichever segment shows
    EXPECT_TRUE(browse.criteria().isEmpty());
    EXPECT_TRUE(browse.names().empty());
}

TEST_F(AdvancedSearch, APastedListTellsWhatItFindsAndWhatIsMissing) {
    AdvancedSearchView view(browse, coordinator);
    // Commas and semicolons separate names. Three photos are found: the CR3 and JPG of IMG_0123,
    // plus IMG_0142.ARW from "142". Only img_0131 is missing, shown lowercased.
    view.pasted()->setPlainText(QStringLiteral("IMG_0123.jpg, IMG_0131; 142"));
    EXPECT_TRUE(view.foundLine()->text().endsWith(QStringLiteral("Found 3 photos for 3 names")));
    EXPECT_FALSE(view.missingBlock()->isHidden());
    EXPECT_EQ(view.missingNames()->text(), QStringLiteral("img_0131"));
    EXPECT_TRUE(view.showOnlyButton()->isEnabled());
    EXPECT_FALSE(view.showAndAssignButton()->isEnabled());  // nothing to give yet
    // Once every name finds a photo, the missing block hides.
    view.pasted()->setPlainText(QStringLiteral("IMG_0142"));
    EXPECT_TRUE(view.missingBlock()->isHidden());
}

TEST_F(AdvancedSearch, ShowAndAssignMarksTheFoundPhotosOnceAndStoresTheNames) {
    browse.setCriteria(PhotoCriteria{"Sony"});
    {
        AdvancedSearchView view(browse, coordinator);
        view.setPart(AdvancedSearchView::Part::names);
        // A space also separates names. The click replaces the stored Sony criteria with these
        // names.
        view.pasted()->setPlainText(QStringLiteral("IMG_0123.jpg IMG_0142"));
        view.setMark({AdvancedSearchView::Mark::Kind::stars, 3});
        ASSERT_TRUE(view.showAndAssignButton()->isEnabled());
        view.showAndAssignButton()->click();
    }
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].first, CullAction::setStars(3));
    // One stars action covers all three found files, both IMG_0123 files among them, in folder
    // order.
    EXPECT_EQ(applied[0].second,
              (std::vector<std::string>{"/shoot/IMG_0123.CR3", "/shoot/IMG_0123.JPG", "/shoot/IMG_0142.ARW"}));
    EXPECT_TRUE(browse.criteria().isEmpty());
    EXPECT_EQ(browse.names(), (std::vector<std::string>{"img_0123", "img_0142"}));

    // A colour every found photo has already is not toggled off; one photo without it gives it to all.
    for (const char* file : {"/shoot/IMG_0123.CR3", "/shoot/IMG_0123.JPG", "/shoot/IMG_0142.ARW"})
        marks[file] = Marks(0, LabelColor::green, Flag::none);
    // When all three are already green, the click applies nothing. After 0142 loses its green, a
    // single toggle goes to all of them, so applied grows from one entry to two.
    for (bool allGreen : {true, false}) {
        if (!allGreen) marks.erase("/shoot/IMG_0142.ARW");
        AdvancedSearchView view(browse, coordinator);
        view.setMark({AdvancedSearchView::Mark::Kind::color, 0, LabelColor::green});
        view.showAndAssignButton()->click();
    }
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[1].first, CullAction::toggleColor(LabelColor::green));
}

TEST_F(AdvancedSearch, ShowStoresTheCriteriaAndCancelStoresNothing) {
    browse.setNames({"img_0150"});
    {
        AdvancedSearchView view(browse, coordinator);
        view.setPart(AdvancedSearchView::Part::criteria);
        view.camera()->setText(QStringLiteral("Sony"));
        view.isoMin()->setText(QStringLiteral("100"));
        // "1.600" reads as 1600, with the dot taken as a thousands separator.
        view.isoMax()->setText(QStringLiteral("1.600"));
        view.focalMin()->setText(QStringLiteral("24,5"));
        // Setting a date leaves useFrom unchecked, so no "From" bound is stored.
        view.from()->setDateTime(QDateTime::fromSecsSinceEpoch(1'600'000'000));  // its switch stays off
        view.cancelButton()->click();
        EXPECT_EQ(browse.names(), (std::vector<std::string>{"img_0150"}));
        EXPECT_TRUE(browse.criteria().isEmpty());
    }
    AdvancedSearchView view(browse, coordinator);
    view.setPart(AdvancedSearchView::Part::criteria);
    // A new view starts from what is stored, not from the cancelled fields.
    EXPECT_TRUE(view.camera()->text().isEmpty());  // the cancelled edits are gone
    view.camera()->setText(QStringLiteral("Sony"));
    view.isoMin()->setText(QStringLiteral("100"));
    view.isoMax()->setText(QStringLiteral("1.600"));
    view.focalMin()->setText(QStringLiteral("24,5"));
    view.from()->setDateTime(QDateTime::fromSecsSinceEpoch(1'600'000'000));
    view.showButton()->click();
    PhotoCriteria expected;
    expected.camera = "Sony";
    expected.isoMin = 100;
    expected.isoMax = 1600;
    expected.focalMin = 24.5;
    EXPECT_EQ(browse.criteria(), expected);
    // Showing criteria clears the stored names, just as showing names clears criteria.
    EXPECT_TRUE(browse.names().empty());
}

TEST_F(AdvancedSearch, ADateBoundCoversTheWholeMinuteItsPickerShows) {
    {
        // A fresh picker stands on the current minute, without the seconds it cannot show.
        AdvancedSearchView view(browse, coordinator);
        for (const QDateTimeEdit* picker : {view.from(), view.to()}) {
            EXPECT_EQ(picker->dateTime().time().second(), 0);
            EXPECT_EQ(picker->dateTime().time().msec(), 0);
        }
    }
    // The pickers show 4 May 2024 09:00 and 09:01 but carry unseen seconds, as when the sheet opened
    // at 12:34:37.
    const QDate day(2024, 5, 4);
    AdvancedSearchView view(browse, coordinator);
    view.setPart(AdvancedSearchView::Part::criteria);
    view.useFrom()->setChecked(true);
    // The bound starts at 09:00:00 whatever the hidden seconds, so 08:59:59.999 fails and 09:00:00
    // passes.
    view.from()->setDateTime(QDateTime(day, QTime(9, 0, 37, 250)));
    view.useTo()->setChecked(true);
    // 09:01:12 extends to the end of its minute, 09:01:59.999; 09:02:00 is the first time that
    // fails.
    view.to()->setDateTime(QDateTime(day, QTime(9, 1, 12)));
    view.showButton()->click();
    const PhotoCriteria& stored = browse.criteria();
    const std::pair<QTime, bool> photos[] = {
        {QTime(8, 59, 59, 999), false}, {QTime(9, 0, 0), true},  {QTime(9, 0, 36), true},
        {QTime(9, 1, 0), true},         {QTime(9, 1, 59), true}, {QTime(9, 1, 59, 999), true},
        {QTime(9, 2, 0), false}};
    for (const auto& [time, passes] : photos) {
        PhotoDetails details;
        // The capture time is built from the same local day and time as the pickers, in
        // milliseconds since the epoch.
        details.captureDate = platform::TimePoint(std::chrono::milliseconds(QDateTime(day, time).toMSecsSinceEpoch()));
        EXPECT_EQ(stored.matches(&details), passes) << time.toString("HH:mm:ss.zzz").toStdString();
    }
    // Reopened and shown again, the bounds stay the same minutes.
    AdvancedSearchView again(browse, coordinator);
    // The stored bounds are read back into the pickers; showing them again must not move either
    // bound by a minute.
    again.showButton()->click();
    EXPECT_EQ(browse.criteria(), stored);
}

}  // namespace
}  // namespace corvane
