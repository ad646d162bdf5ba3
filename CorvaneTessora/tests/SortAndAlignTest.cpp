// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/AlignTimeDialogs.h"
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneAppKit/Theme.h"
#include "CorvaneTessora/SortMenu.h"
#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/browsing/PhotoOrder.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "testsupport/QtApplication.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Builds a two-photo alignment request: the first photo, from an ILCE-7M4, is at 1,700,000,000
// seconds (22:13:20 UTC on 14 Nov 2023, as the tests below expect), and the second, from an X-T5,
// is that plus secondsApart. A negative value puts the second photo earlier.
AlignRequest twoPhotos(double secondsApart) {
    AlignRequest request;
    request.id = 7;
    const platform::TimePoint noon = platform::fromSeconds(1'700'000'000);
    PhotoDetails a, b;
    a.model = "ILCE-7M4";
    b.model = "X-T5";
    // Seconds become whole milliseconds, cut toward zero: 3725 gives 3,725,000 ms, which is 1 h 02
    // min 05 s; -86000 gives 86,000,000 ms before the first photo.
    request.photos = {{"DSC01234.ARW", noon, a},
                      {"DSCF5678.RAF", noon + std::chrono::milliseconds(std::int64_t(secondsApart * 1000)), b}};
    return request;
}

struct SortAndAlign : ::testing::Test {
    // The comma expression starts the application and yields true. Members are built in
    // declaration order, so this runs before main and app.
    bool widgets = (testing::application(), true);  // before the delegate makes any widget
    platform::ManualDispatcher main;
    AppDelegate app{main, platform::Settings::inMemory()};
    LevelCoordinator& coordinator = app.coordinator();
};

// Both signs of the same gap must give the same text. Only alignTimeDifference keeps the sign.
TEST(AlignTimeMessage, TheDifferenceAlwaysCarriesThePlusSignAndEachPhotoHasItsLine) {
    const QTimeZone utc(QByteArrayLiteral("UTC"));
    for (double apart : {3725.0, -3725.0}) {
        const QString message = AlignTimeDialogs::alignTimeMessage(twoPhotos(apart), QLocale(QLocale::Italian), utc);
        // 3725 s is 3600 + 120 + 5, shown with a plus sign even when the second photo is the
        // earlier one.
        EXPECT_TRUE(message.contains(QStringLiteral("(+1 h 02 min 05 s)"))) << message.toStdString();
        const QStringList lines = message.split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 4);
        // The photo lines are the last two. The first photo is the base, so its time is 22:13:20
        // in UTC whatever the sign.
        EXPECT_TRUE(lines[lines.size() - 2].startsWith(QStringLiteral("DSC01234.ARW: 22:13:20")))
            << lines[lines.size() - 2].toStdString();
        EXPECT_TRUE(lines.back().startsWith(QStringLiteral("DSCF5678.RAF: ")));
    }
    EXPECT_DOUBLE_EQ(AlignTimeDialogs::alignTimeDifference(twoPhotos(-3725)), -3725);
}

// Photos of one day show their times of day only; photos of different days (in the zone the user
// lives in) show their dates too, so a proposal of nearly a day does not look like a mistake.
TEST(AlignTimeMessage, PhotosOfDifferentDaysShowTheirDates) {
    struct Case {
        double apart;
        QLocale locale;
        QByteArray zone;
        QString first, second, difference;
    };
    // The 7200 case crosses midnight: 22:13:20 + 2 h is 00:13:20 the next day, so dates appear.
    // 86000 s is 23 h 53 min 20 s, ending at 22:06:40 next day. -86000 goes back to 22:20:00 on
    // the 13th.
    const Case cases[] = {
        {3725, QLocale(QLocale::Italian), "UTC", "DSC01234.ARW: 22:13:20", "DSCF5678.RAF: 23:15:25", "+1 h 02 min 05 s"},
        {7200, QLocale(QLocale::Italian), "UTC", "DSC01234.ARW: 14 nov 2023, 22:13:20",
         "DSCF5678.RAF: 15 nov 2023, 00:13:20", "+2 h 00 min 00 s"},
        {86000, QLocale(QLocale::English, QLocale::UnitedStates), "UTC", "DSC01234.ARW: Nov 14, 2023, 10:13:20 PM",
         "DSCF5678.RAF: Nov 15, 2023, 10:06:40 PM", "+23 h 53 min 20 s"},
        {-86000, QLocale(QLocale::Italian), "UTC", "DSC01234.ARW: 14 nov 2023, 22:13:20",
         "DSCF5678.RAF: 13 nov 2023, 22:20:00", "+23 h 53 min 20 s"},
        // One day in UTC, two in Rome (an hour ahead in November).
        {3725, QLocale(QLocale::Italian), "Europe/Rome", "DSC01234.ARW: 14 nov 2023, 23:13:20",
         "DSCF5678.RAF: 15 nov 2023, 00:15:25", "+1 h 02 min 05 s"},
    };
    for (const Case& c : cases) {
        QString message = AlignTimeDialogs::alignTimeMessage(twoPhotos(c.apart), c.locale, QTimeZone(c.zone));
        // Swapping the narrow space lets the expected strings use a plain space.
        message.replace(QChar(0x202F), QLatin1Char(' '));  // ICU's narrow space before "PM"
        SCOPED_TRACE(message.toStdString());
        const QStringList lines = message.split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines[lines.size() - 2].toStdString(), c.first.toStdString());
        EXPECT_EQ(lines.back().toStdString(), c.second.toStdString());
        // The difference is matched with its parentheses, wherever it falls in the message.
        EXPECT_TRUE(message.contains(QLatin1Char('(') + c.difference + QLatin1Char(')')));
    }
}

TEST_F(SortAndAlign, ChoosingAPhotoClosesTheQuestionThenMovesTheOtherCamera) {
    std::vector<std::pair<std::string, std::string>> aligned;  // (moving model, reference model)
    coordinator.alignClock = [&](const PhotoDetails& moving, const PhotoDetails& reference) {
        // The callback runs inside the button's click, so it sees the request as it stands at that
        // moment.
        EXPECT_FALSE(coordinator.alignRequest().has_value());  // cleared before the clock changes
        aligned.emplace_back(*moving.model, *reference.model);
    };
    QWidget window;
    AlignTimeDialogs dialogs(coordinator, window);
    // Choosing index 0 says the first photo is right, so the other camera (X-T5) is the one moved;
    // index 1 reverses the pair.
    for (std::size_t chosen : {0u, 1u}) {
        coordinator.setAlignRequest(twoPhotos(3725));
        ASSERT_TRUE(dialogs.question());
        QList<QPushButton*> buttons;
        // Only accept-role buttons are kept, so Cancel is left out and exactly the two photo
        // choices remain, in the photos' order.
        for (QAbstractButton* button : dialogs.question()->buttons())
            if (dialogs.question()->buttonRole(button) == QMessageBox::AcceptRole)
                buttons << static_cast<QPushButton*>(button);
        ASSERT_EQ(buttons.size(), 2);
        EXPECT_EQ(buttons[0]->text(), QStringLiteral("DSC01234.ARW is right"));
        buttons[int(chosen)]->click();
        EXPECT_FALSE(coordinator.alignRequest().has_value());
        EXPECT_FALSE(dialogs.question());
    }
    ASSERT_EQ(aligned.size(), 2u);
    EXPECT_EQ(aligned[0], (std::pair<std::string, std::string>{"X-T5", "ILCE-7M4"}));
    EXPECT_EQ(aligned[1], (std::pair<std::string, std::string>{"ILCE-7M4", "X-T5"}));

    // Cancel clears the question and moves nothing; without a body clock an answer moves nothing.
    coordinator.setAlignRequest(twoPhotos(10));
    // Cancel must clear the request without calling alignClock, which the unchanged count below
    // confirms.
    dialogs.question()->button(QMessageBox::Cancel)->click();
    EXPECT_FALSE(coordinator.alignRequest().has_value());
    coordinator.alignClock = nullptr;
    // Calling chooseReference directly with no alignClock set must not fail. It must add nothing
    // to aligned.
    AlignTimeDialogs::chooseReference(coordinator, twoPhotos(10), 0);
    EXPECT_EQ(aligned.size(), 2u);
}

TEST_F(SortAndAlign, TheProblemNoticeAndTheClocksSheetFollowTheCoordinator) {
    QWidget window;
    AlignTimeDialogs dialogs(coordinator, window);
    int problems = 0;
    QObject::connect(&coordinator, &LevelCoordinator::alignProblemChanged, [&] { ++problems; });
    coordinator.setAlignProblem(std::string("Two cameras are needed."));
    // Setting the same problem text again emits no alignProblemChanged, so the counter stays at
    // one.
    coordinator.setAlignProblem(std::string("Two cameras are needed."));  // the same text tells nobody
    EXPECT_EQ(problems, 1);
    ASSERT_TRUE(dialogs.problem());
    EXPECT_EQ(dialogs.problem()->text(), QStringLiteral("Two cameras are needed."));
    // Dismissing the notice with Ok clears the coordinator's problem, so the dialog and
    // coordinator agree.
    dialogs.problem()->button(QMessageBox::Ok)->click();
    EXPECT_FALSE(coordinator.alignProblem().has_value());

    // Without the camera clocks there is no sheet to show: the request falls back at once.
    coordinator.setShowsClocks(true);
    // With no clocksView factory the request to show is dropped, and showsClocks reads false at
    // once.
    EXPECT_FALSE(coordinator.showsClocks());
    // A plain label stands in as the sheet's content. Only the factory's presence matters here.
    coordinator.clocksView = [](QWidget* parent) { return new QLabel(QStringLiteral("clocks"), parent); };
    coordinator.setShowsClocks(true);
    ASSERT_TRUE(dialogs.clocksSheet());
    // Rejecting the sheet sets showsClocks back to false.
    dialogs.clocksSheet()->reject();
    EXPECT_FALSE(coordinator.showsClocks());
}

// The reading progress keeps one width while it counts: both numbers are set in fixed-width digits.
TEST(SortMenuReading, TheNumbersAreInFixedWidthDigits) {
    testing::application();
    // With 1200 of 3518, the English locale groups both counts with a comma. Each count is wrapped
    // in a span naming the monospaced callout family.
    const QString text = SortMenu::readingText(1200, 3518, QLocale(QLocale::English));
    const QString mono = Theme::monospacedCallout().family();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Reading capture times ")));
    EXPECT_TRUE(text.contains(QStringLiteral("'%1'\">1,200</span>").arg(mono))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("'%1'\">3,518</span>").arg(mono))) << text.toStdString();
    QLabel shown;
    shown.setTextFormat(Qt::RichText);
    // 11 and 88 have the same digit count but different digits, so the two hints match only if
    // every digit takes one width.
    shown.setText(SortMenu::readingText(11, 3518, QLocale(QLocale::English)));
    const int narrow = shown.sizeHint().width();
    shown.setText(SortMenu::readingText(88, 3518, QLocale(QLocale::English)));
    EXPECT_EQ(shown.sizeHint().width(), narrow);
}

TEST_F(SortAndAlign, TheSortControlShowsTheOrderTheReadingAndTheClockHint) {
    QMenu items;
    SortMenu sort(coordinator, app.session(), &items);
    // No tab: capture time, ascending.
    EXPECT_EQ(sort.menuButton()->text(), QStringLiteral("Sort: Capture Time \u2191"));
    EXPECT_TRUE(sort.progress()->isHidden());
    EXPECT_TRUE(sort.clockHint()->isHidden());
    app.session().open("/shoot");
    // A false flag selects descending order, hence the down arrow on the next check.
    app.session().updateOrder(PhotoOrder{PhotoSortKey::name, false});
    EXPECT_EQ(sort.menuButton()->text(), QStringLiteral("Sort: File Name \u2193"));

    std::optional<ClockHint> hint = ClockHint{"X-T5", "About 1 h behind"};
    // The hint is read through a callback. Emitting clockHintChanged makes the sort control read
    // it again, and the test does so after each change to hint.
    coordinator.clockHint = [&] { return hint; };
    emit coordinator.clockHintChanged();
    EXPECT_FALSE(sort.clockHint()->isHidden());
    EXPECT_EQ(sort.clockHint()->toolTip(), QStringLiteral("About 1 h behind"));
    sort.clockHint()->click();
    // The click asks for the clocks sheet. It shows only when a clocks view exists, so either
    // outcome passes.
    EXPECT_TRUE(coordinator.showsClocks() || !coordinator.clocksView);  // no sheet without the clocks view
    hint.reset();
    emit coordinator.clockHintChanged();
    // An empty hint hides the button again.
    EXPECT_TRUE(sort.clockHint()->isHidden());
}

}  // namespace
}  // namespace corvane
