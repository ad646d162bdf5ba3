// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/BrowseReactions.h"
#include "CorvaneTessora/FilterControl.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/NoMatchView.h"
#include "CorvaneTessora/QuickSearchField.h"
#include "CorvaneTessora/browsing/BrowseModel.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "testsupport/QtApplication.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Sends one KeyPress per character, with key code 0 and the character as the event text, so the
// widget treats it as typed text rather than a named key; no KeyRelease follows.
void type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
    }
}

// Sends a single KeyPress of a named key with no text and no modifiers, such as Escape or Return.
void press(QWidget* widget, Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Checks two refresh paths: model changes other than the query refresh at once, and query changes
// refresh only after typing pauses.
TEST(BrowseReactions, MarkChangesRefreshAtOnceAndTypingOnlyOnceItSettles) {
    platform::ManualDispatcher main(platform::ManualDispatcher::Time::manual);
    BrowseModel browse;
    int refreshes = 0;
    // Each refresh that BrowseReactions asks for bumps the counter.
    BrowseReactions reactions(browse, main, [&] { ++refreshes; });
    browse.setFilter(CullFilter{{3}, {}, false, {}});
    browse.setFilterOn(false);
    browse.setNames({"img_0001"});
    // The filter, the filter switch and the names each refresh on their own before any time
    // passes, so three calls give three refreshes.
    EXPECT_EQ(refreshes, 3);
    browse.setQuery("a");
    main.advance(std::chrono::milliseconds(100));
    // At 100 ms after "a" the second edit restarts the wait, so the first query never refreshes.
    browse.setQuery("ab");
    main.advance(std::chrono::milliseconds(100));
    EXPECT_EQ(refreshes, 3);  // the second key restarted the wait
    // Only 160 ms after "ab" does a refresh come, so the settle delay is over 100 ms and at most
    // 160 ms.
    main.advance(std::chrono::milliseconds(60));
    EXPECT_EQ(refreshes, 4);
    // A further 500 ms brings nothing: the settled wait fires once, not on a repeating timer.
    main.advance(std::chrono::milliseconds(500));
    EXPECT_EQ(refreshes, 4);
}

TEST(FilterControl, ShownOfTotalUsesTheLocalesGrouping) {
    // The English locale groups by thousands with commas, so 1204 and 3518 read "1,204" and
    // "3,518"; small numbers such as 0 and 7 stay ungrouped.
    EXPECT_EQ(FilterControl::shownOfTotalText(1204, 3518, QLocale(QLocale::English)), QStringLiteral("1,204 of 3,518"));
    EXPECT_EQ(FilterControl::shownOfTotalText(0, 7, QLocale(QLocale::English)), QStringLiteral("0 of 7"));
}

TEST(FilterControl, ChipsFlipTheirValueTurnTheFilterOnAndBringTheNarrowingItems) {
    testing::application();
    platform::ManualDispatcher main;
    AppDelegate app(main, platform::Settings::inMemory());
    LevelCoordinator& coordinator = app.coordinator();
    BrowseModel& browse = coordinator.browse();
    FilterControl bar(coordinator);
    // The chips come in a fixed order that the tests below use by index: 0 is "No stars", 3 is
    // three stars, 6 is "Red", 11 is "No color" and 12 is picks.
    ASSERT_EQ(bar.chips().size(), 15u);
    EXPECT_EQ(bar.chips()[0]->toolTip(), QStringLiteral("No stars"));
    EXPECT_EQ(bar.chips()[6]->toolTip(), QStringLiteral("Red"));
    EXPECT_EQ(bar.chips()[11]->toolTip(), QStringLiteral("No color"));
    // Nothing narrows: only the groups and dividers.
    EXPECT_TRUE(bar.count()->isHidden());
    EXPECT_TRUE(bar.indicator()->isHidden());
    EXPECT_TRUE(bar.progress()->isHidden());
    EXPECT_TRUE(bar.filterSwitch()->isHidden());
    EXPECT_TRUE(bar.clearButton()->isHidden());

    // The filter is switched off first, so the chip click below must turn it on by itself.
    browse.setFilterOn(false);
    bar.chips()[3]->click();  // 3 stars
    EXPECT_EQ(browse.filter().stars, (std::set<std::int64_t>{3}));
    EXPECT_TRUE(browse.filterOn());
    EXPECT_FALSE(bar.count()->isHidden());
    EXPECT_FALSE(bar.filterSwitch()->isHidden());
    EXPECT_FALSE(bar.clearButton()->isHidden());
    EXPECT_TRUE(bar.chips()[3]->isChecked());
    // A second click takes 3 out of the stars again; the filter stays on, but with nothing
    // narrowing the switch and the clear button hide.
    bar.chips()[3]->click();
    EXPECT_TRUE(browse.filter().stars.empty());
    EXPECT_TRUE(browse.filterOn());
    EXPECT_TRUE(bar.filterSwitch()->isHidden());
    EXPECT_TRUE(bar.clearButton()->isHidden());

    bar.chips()[11]->click();  // no colour
    EXPECT_TRUE(browse.filter().noColor);
    // Switching off keeps the chosen values but dims the chip groups to 0.45 opacity and hides the
    // count.
    bar.filterSwitch()->click();
    EXPECT_FALSE(browse.filterOn());
    EXPECT_DOUBLE_EQ(bar.groupOpacity(), 0.45);
    EXPECT_TRUE(bar.count()->isHidden());
    bar.chips()[12]->click();  // picks, while off: turns the filter on again
    EXPECT_TRUE(browse.filterOn());
    EXPECT_TRUE(browse.filter().flags.contains(Flag::pick));
    EXPECT_DOUBLE_EQ(bar.groupOpacity(), 1.0);

    // Criteria alone, here a minimum ISO of 100, narrow without any chip, which shows the
    // indicator; clicking it asks for one more find.
    PhotoCriteria criteria;
    criteria.isoMin = 100;
    browse.setCriteria(criteria);
    EXPECT_FALSE(bar.indicator()->isHidden());
    const auto before = browse.findRequests();
    bar.indicator()->click();
    EXPECT_EQ(browse.findRequests(), before + 1);
    // Clear drops both the chip values and the criteria, so nothing narrows and the indicator
    // hides.
    bar.clearButton()->click();
    EXPECT_FALSE(browse.isNarrowing());
    EXPECT_TRUE(bar.indicator()->isHidden());
}

TEST(QuickSearchField, EditsStoreAtOnceEscapeEmptiesAndTheClearButtonFollowsTheText) {
    testing::application();
    BrowseModel browse;
    QuickSearchField search(browse);
    EXPECT_TRUE(search.clearButton()->isHidden());
    type(search.field(), "dsc");
    EXPECT_EQ(browse.query(), "dsc");
    EXPECT_FALSE(search.clearButton()->isHidden());
    search.clearButton()->click();
    EXPECT_EQ(browse.query(), "");
    EXPECT_TRUE(search.clearButton()->isHidden());
    // Two blanks are text the button follows, but the query they give narrows nothing.
    type(search.field(), "  ");
    EXPECT_FALSE(search.clearButton()->isHidden());  // blanks show the button but narrow nothing
    EXPECT_FALSE(browse.isNarrowing());
    int toPhotos = 0;
    QObject::connect(&browse, &BrowseModel::photosRequested, [&] { ++toPhotos; });
    press(search.field(), Qt::Key_Escape);
    EXPECT_EQ(browse.query(), "");
    EXPECT_EQ(search.field()->text(), QString());
    EXPECT_EQ(toPhotos, 1);  // Escape is the user's step back to the photos
    // A query set on the model is mirrored into the field without asking for the photos.
    browse.setQuery("kept");
    EXPECT_EQ(search.field()->text(), QStringLiteral("kept"));
    EXPECT_EQ(toPhotos, 1);  // a change from elsewhere moves no keyboard
    press(search.field(), Qt::Key_Return);  // back to the photos, keeping the search
    EXPECT_EQ(browse.query(), "kept");
    EXPECT_EQ(toPhotos, 2);
    // Undo keys are not taken by the field: the menu steps the marks history.
    QKeyEvent undo(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier);
    // The event is marked ignored before it is sent, so isAccepted afterwards tells whether the
    // field claimed Ctrl+Z for itself.
    undo.ignore();
    QCoreApplication::sendEvent(search.field(), &undo);
    EXPECT_FALSE(undo.isAccepted());
}

// At the sidebar's narrowest the placeholder is read whole, in both languages, not cut short
// ("fotocamer…").
TEST(QuickSearchField, ThePlaceholderFitsTheNarrowestSidebarInBothLanguages) {
    testing::application();
    for (const bool italian : {false, true}) {
        SCOPED_TRACE(italian ? "it" : "en");
        // In the English pass the translator stays empty and is never installed.
        QTranslator table;
        if (italian) {
            ASSERT_TRUE(table.load(QLocale(QLocale::Italian, QLocale::Italy), "tessora", "_", ":/i18n"));
            QCoreApplication::installTranslator(&table);
        }
        BrowseModel browse;
        QuickSearchField search(browse);
        // The placeholder is read while the widget is being built, so the table can be removed at
        // once and later passes are not affected by it.
        QCoreApplication::removeTranslator(&table);
        search.resize(220, search.sizeHint().height());  // the sidebar column's minimum width
        search.show();
        QCoreApplication::processEvents();
        const QLineEdit& field = *search.field();
        const QString placeholder = field.placeholderText();
        EXPECT_EQ(placeholder.startsWith(QStringLiteral("Nome")), italian) << placeholder.toStdString();
        // A line edit keeps two pixels on either side of its text.
        const int room = field.contentsRect().width() - field.textMargins().left() - field.textMargins().right() - 4;
        EXPECT_LE(field.fontMetrics().horizontalAdvance(placeholder), room) << placeholder.toStdString();
    }
}

TEST(NoMatchView, ClearFilterBringsEverythingBack) {
    testing::application();
    BrowseModel browse;
    browse.setQuery("nothing");
    browse.setFilter(CullFilter{{5}, {}, false, {}});
    NoMatchView view(browse);
    view.clearButton()->click();
    EXPECT_FALSE(browse.isNarrowing());
}

}  // namespace
}  // namespace corvane
