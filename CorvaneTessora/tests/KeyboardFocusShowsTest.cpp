// SPDX-License-Identifier: LicenseRef-Proprietary
// Where the keyboard is shows: every stop that Tab reaches in the main window (the welcome screen,
// a folder's grid, a photo, the no-match view), in Advanced Search and in the problem report is in
// view and paints differently while it has the keyboard than once Tab has taken the keyboard on.
#include "CorvaneAppKit/ReportProblemView.h"
#include "CorvaneAppKit/Theme.h"
#include "CorvaneTessora/AdvancedSearchView.h"
#include "CorvaneTessora/AppPalette.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/browsing/BrowseModel.h"
#include "CorvaneTessora/navigation/WelcomeView.h"
#include "MainWindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

// A stop as a reader of the failure finds it: its class, its name and what it says.
std::string describe(const QWidget* widget) {
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) text += QStringLiteral(" #") + widget->objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && !button->text().isEmpty())
        text += QStringLiteral(" \"") + button->text() + QStringLiteral("\"");
    if (!widget->toolTip().isEmpty()) text += QStringLiteral(" (") + widget->toolTip() + QStringLiteral(")");
    return text.toStdString();
}

// Whether the widget lies whole inside each of its parents, none clipping it (a scrolled-away part
// of a scroll area's content lies outside the area's viewport).
bool shownWhole(const QWidget& widget) {
    for (const QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget())
        if (!parent->rect().contains(QRect(widget.mapTo(parent, QPoint(0, 0)), widget.size()))) return false;
    return true;
}

// A control the keyboard types or selects text in shows its text cursor while it has the keyboard,
// but a cursor blinks, and between blinks such a control would look as if it had not: what it shows
// besides lies along its edges.
bool showsTextCursor(const QWidget& widget) {
    if (qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget) ||
        qobject_cast<const QTextEdit*>(&widget))
        return true;
    const auto* label = qobject_cast<const QLabel*>(&widget);
    return label && label->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard);
}

// What the widget looks like along its edges, as wide as the focus ring, its inside blanked.
QImage edges(QWidget& widget) {
    QImage image = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const int band = int(Theme::focusRingWidth);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(QPoint(0, 0), image.size() / image.devicePixelRatio()).adjusted(band, band, -band, -band), Qt::black);
    return image;
}

// The picture compared with the keyboard and without.
QImage look(QWidget& widget) { return showsTextCursor(widget) ? edges(widget) : widget.grab().toImage(); }

struct KeyboardFocusShows : ::testing::Test, corvane::testing::MainWindowFixture {
    QPalette paletteBefore;
    QString styleBefore;

    void SetUp() override {
        corvane::testing::application();
        paletteBefore = QApplication::palette();
        styleBefore = QApplication::style()->name();
        // The program's own look: its style and palette, whatever the desktop's.
        AppPalette::apply();
    }
    void TearDown() override {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != window.get() && top->isVisible()) top->close();
        quit();
        QApplication::setStyle(styleBefore);
        QApplication::setPalette(paletteBefore);
    }
    // Tab as the keyboard gives it: to the widget that has the keyboard.
    static void tab(QWidget& window) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keyClick(target, Qt::Key_Tab);
    }
    // Walks the Tab chain of `window` once round. Each stop is pictured with the keyboard, and again
    // once Tab has taken the keyboard to the next: the same picture is a stop that hides where the
    // keyboard is. Gives the number of stops.
    std::size_t expectEveryStopShowsIt(QWidget& window, const char* where) {
        SCOPED_TRACE(where);
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, std::numeric_limits<int>::max()));  // however long it takes
        settle();
        tab(window);
        settle();
        std::vector<QWidget*> stops;
        for (int step = 0; step < 80; ++step) {
            QPointer<QWidget> stop = QApplication::focusWidget();
            if (!stop) {
                ADD_FAILURE() << "the keyboard left the window after " << stops.size() << " stops";
                break;
            }
            if (!stops.empty() && stops.front() == stop) break;
            stops.push_back(stop);
            EXPECT_TRUE(shownWhole(*stop)) << describe(stop) << " has the keyboard out of sight";
            const QImage with = look(*stop);
            // A date field takes Tab from one of its parts to the next before it lets the keyboard go.
            for (int part = 0; part < 8 && (part == 0 || QApplication::focusWidget() == stop); ++part) {
                tab(window);
                settle();
            }
            if (!stop) continue;
            if (QApplication::focusWidget() == stop) {
                ADD_FAILURE() << describe(stop) << " keeps the keyboard on Tab";
                break;
            }
            EXPECT_NE(look(*stop), with) << describe(stop) << " looks the same with the keyboard and without";
        }
        return stops.size();
    }
};

TEST_F(KeyboardFocusShows, AtEveryStopOfTheMainWindowAndItsSheets) {
    dir.write("shoot/DSC_0001.NEF", "x");
    dir.write("shoot/DSC_0002.NEF", "x");
    dir.write("recent/DSC_0001.NEF", "x");
    settings->setStrings(TessoraSession::recentKey, {dir.path() + "/recent"});
    launch(Size::smallest);
    settle();
    ASSERT_EQ(window->screen(), "welcome");
    // Scrolled to its end, as the smallest window leaves it after a look at the recent folders:
    // Tab from the sidebar brings the drop zone back into view.
    auto* welcome = window->welcome().findChild<QScrollArea*>();
    ASSERT_NE(welcome, nullptr);
    welcome->verticalScrollBar()->setValue(welcome->verticalScrollBar()->maximum());
    ASSERT_GT(welcome->verticalScrollBar()->value(), 0);
    // The drop zone, the guide link, the recent folder's card and the sidebar.
    EXPECT_GE(expectEveryStopShowsIt(*window, "the welcome screen"), 4u);

    ASSERT_NO_FATAL_FAILURE(openShoot());
    BrowseModel& browse = app->coordinator().browse();
    // A filter that keeps every photo still narrows: the bar's switch and clear button show too.
    CullFilter unflagged;
    unflagged.flags = {Flag::none};
    browse.setFilter(unflagged);
    browse.setFilterOn(true);
    settle();
    ASSERT_EQ(window->screen(), "gridScreen");
    // The grid's slider, the sort menu, the filter switch, 15 chips, the clear button, the quick
    // search, the sidebar, "+", the tab, its close button and the grid.
    EXPECT_GE(expectEveryStopShowsIt(*window, "a folder's grid"), 25u);

    CullFilter five;
    five.stars = {5};
    browse.setFilter(five);
    settle();
    expectEveryStopShowsIt(*window, "no photo matches");
    browse.clearFilter();
    settle();

    app->coordinator().openPhoto(0);
    settle();
    expectEveryStopShowsIt(*window, "a photo shown");
    app->coordinator().backToGrid();
    settle();

    for (const auto part : {AdvancedSearchView::Part::names, AdvancedSearchView::Part::criteria}) {
        browse.requestFind();
        settle();
        AdvancedSearchView* search = window->advancedSearch();
        ASSERT_NE(search, nullptr);
        search->setPart(part);
        // Every control enabled: names that find a photo, one that finds none (listed, selectable)
        // and a mark to give them, both dates on.
        search->pasted()->setPlainText(QStringLiteral("DSC_0001 DSC_0099"));
        search->setMark({AdvancedSearchView::Mark::Kind::stars, 3});
        search->useFrom()->setChecked(true);
        search->useTo()->setChecked(true);
        settle();
        expectEveryStopShowsIt(*search->window(), part == AdvancedSearchView::Part::names ? "advanced search, names"
                                                                                          : "advanced search, criteria");
        search->window()->close();
        settle();
    }

    // The problem report with "What will be sent" open, scrolled to the preview in the smallest
    // window: Tab from its buttons back to the comment brings the comment into view.
    window->showReportWindow();
    settle();
    ReportProblemView* report = window->reportWindow();
    ASSERT_NE(report, nullptr);
    report->findChild<QToolButton*>(QStringLiteral("disclosure"))->setChecked(true);
    settle();
    expectEveryStopShowsIt(*report, "the problem report, what will be sent");
}

}  // namespace
}  // namespace corvane
