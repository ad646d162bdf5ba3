// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/clocks/BodyClock.h"
#include "CorvaneTessora/clocks/CameraClocksView.h"
#include "CorvaneTessora/clocks/ClockProposalModel.h"
#include "CorvaneTessora/clocks/CorrectClockView.h"
#include "platform/ManualDispatcher.h"
#include "platform/TaskPool.h"
#include "testsupport/QtApplication.h"

#include <QLabel>
#include <QPushButton>
#include <QApplication>
#include <QHeaderView>
#include <QStackedWidget>
#include <QTableWidget>

#include <QDialog>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <limits>

using namespace corvane;

namespace {

// A model with bodies R (reference) and O, and one proposal for O of `offset` seconds.
class CameraClocksViewTest : public ::testing::Test {
protected:
    void SetUp() override { corvane::testing::application(); }

    std::unique_ptr<ClockProposalModel> model(double offset, int bodies = 2, std::string cameraModel = "Cam") {
        auto m = std::make_unique<ClockProposalModel>(
            std::nullopt,
            [offset](const std::vector<ClockShot>&, const std::map<int, double>&, const std::vector<std::string>&) {
                ClockProposal p;
                p.body = "O";
                p.reference = "R";
                p.estimate.offset = offset;
                p.estimate.precise = true;
                p.estimate.confidence = ClockConfidence::high;
                return std::vector<ClockProposal>{p};
            },
            main, &pool);
        std::vector<std::string> files = {"/f/1.jpg", "/f/2.jpg"};
        m->load("/f", files);
        m->refresh([bodies, cameraModel](const std::string& path) -> std::optional<PhotoDetails> {
            PhotoDetails d;
            d.cameraSerial = bodies == 2 && path == "/f/2.jpg" ? "O" : "R";
            d.model = cameraModel;
            d.captureDate = platform::TimePoint(std::chrono::seconds(1'700'000'000));
            return d;
        });
        EXPECT_TRUE(main.runUntil([&] { return !m->analyzing(); }));
        return m;
    }

    // The action buttons of a body's row as they are now (replaced cells go at the next event loop turn).
    static QPushButton* button(CameraClocksView& view, const char* key, const char* name) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget* cell = view.findChild<QWidget*>(QStringLiteral("actions:") + QLatin1String(key));
        return cell ? cell->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
    }

    static QString message(CameraClocksView& view) {
        auto* stack = view.findChild<QStackedWidget*>();
        auto* label = qobject_cast<QLabel*>(stack->currentWidget());
        return label ? label->text() : QString();
    }

    platform::ManualDispatcher main;
    platform::TaskPool pool{"clocks-view-test", 1};
};

TEST_F(CameraClocksViewTest, MessagesForOneCameraAndForBodiesNotCountedYet) {
    auto one = model(0, 1);
    CameraClocksView view(*one, nullptr);
    EXPECT_EQ(message(view), "Only one camera in this folder: there is nothing to align.");
    ClockProposalModel empty(std::nullopt, {}, main, &pool);
    CameraClocksView reading(empty, nullptr);
    EXPECT_EQ(message(reading), "Reading capture times…");
}

TEST_F(CameraClocksViewTest, AcceptWritesTheOffsetAndUndoBringsTheButtonBack) {
    auto m = model(3'600);
    BodyClock clock(std::nullopt);
    CameraClocksView view(*m, &clock);
    const auto other = [&] {
        for (const auto& row : view.rows())
            if (row.key == "O") return row;
        return ClockRow{};
    };
    EXPECT_EQ(view.actionsFor(other()), (CameraClocksView::Actions{false, true, true, true}));
    ASSERT_TRUE(view.cardRow());
    EXPECT_EQ(view.cardRow()->key, "O");

    button(view, "O", "accept")->click();
    EXPECT_EQ(clock.offset("O"), 3'600);
    EXPECT_EQ(other().origin, ClockRow::Origin::proposal);
    EXPECT_EQ(view.actionsFor(other()), (CameraClocksView::Actions{true, false, false, true}));
    EXPECT_FALSE(button(view, "O", "accept"));

    clock.undoStep();
    EXPECT_TRUE(button(view, "O", "accept"));
}

TEST_F(CameraClocksViewTest, HeadingsStayWholeAndTheSelectedRowStaysReadable) {
    // The application's colours: light text on dark grey, a light accent for selections.
    const QPalette before = QApplication::palette();
    QPalette appLike = before;
    appLike.setColor(QPalette::WindowText, QColor(235, 235, 235));
    appLike.setColor(QPalette::Highlight, QColor(232, 231, 226));
    QApplication::setPalette(appLike);
    auto m = model(3'600);
    CameraClocksView view(*m, nullptr);
    view.show();
    auto* table = view.findChild<QTableWidget*>(QStringLiteral("clockTable"));
    ASSERT_TRUE(table);
    // A heading longer than every cell of its column (as "Affidabilità" in Italian) widens it.
    table->horizontalHeaderItem(4)->setText(QStringLiteral("A heading much longer than high"));
    m->dismiss("O");  // any change fills the table again
    const QHeaderView* header = table->horizontalHeader();
    for (int c = 0; c < 5; ++c)
        EXPECT_GT(table->columnWidth(c), header->fontMetrics().horizontalAdvance(table->horizontalHeaderItem(c)->text())) << c;
    // Selected, a row's labels keep their light text: the selection must be dark behind it.
    table->selectRow(0);
    const QColor text = table->cellWidget(0, 2)->palette().color(QPalette::WindowText);
    const QColor fill = table->palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_GT(std::abs(text.lightness() - fill.lightness()), 100);
    QApplication::setPalette(before);
}

TEST_F(CameraClocksViewTest, AZeroProposalReadsAcceptedAndIgnoreKeepsAccept) {
    auto zero = model(0);
    CameraClocksView view(*zero, nullptr);
    for (const auto& row : view.rows())
        if (row.key == "O") EXPECT_EQ(view.actionsFor(row), (CameraClocksView::Actions{true, false, false, true}));

    auto m = model(90);
    CameraClocksView other(*m, nullptr);
    button(other, "O", "ignore")->click();
    EXPECT_EQ(m->dismissed(), std::set<std::string>{"O"});
    EXPECT_TRUE(button(other, "O", "accept"));
    EXPECT_FALSE(button(other, "O", "ignore"));
    ASSERT_TRUE(other.cardRow()) << "an ignored body still gets its card";
}

// By keyboard alone: Tab leaves the table, runs through the selected row's buttons (before any
// selection, the card row's) to Done and round again, Shift+Tab the other way; Return and Space press the button that has the keyboard,
// which stays in the row when the button it was on goes away.
TEST_F(CameraClocksViewTest, TheKeyboardReachesTheSelectedRowsButtonsAndDone) {
    auto m = model(3'600);
    BodyClock clock(std::nullopt);
    QDialog sheet;  // as the window presents it
    auto* column = new QVBoxLayout(&sheet);
    auto* view = new CameraClocksView(*m, &clock, &sheet);
    column->addWidget(view);
    sheet.resize(sheet.sizeHint());  // its own size, as a window with room for it gives it
    sheet.show();
    sheet.activateWindow();
    QApplication::setActiveWindow(&sheet);
    QCoreApplication::processEvents();
    auto* table = view->findChild<QTableWidget*>(QStringLiteral("clockTable"));
    const auto focused = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget* focus = sheet.focusWidget();
        return focus ? focus->objectName() : QString();
    };
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = sheet.focusWidget();
        ASSERT_TRUE(focus);
        QKeyEvent down(QEvent::KeyPress, key, modifiers, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QCoreApplication::sendEvent(focus, &down);
        if (QWidget* still = sheet.focusWidget(); still == focus) QCoreApplication::sendEvent(focus, &up);
    };
    const auto walk = [&](int steps, bool back) {
        QStringList seen;
        for (int i = 0; i < steps; ++i) {
            press(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            seen << focused();
        }
        return seen.join(QStringLiteral(", ")).toStdString();
    };
    // The table shows when it has the keyboard: a ring on its frame, where no cell covers it.
    const auto frameColour = [&] {
        QCoreApplication::processEvents();
        const QImage shot = table->grab().toImage();
        return shot.pixelColor(1, shot.height() / 2);
    };
    view->findChild<QPushButton*>(QStringLiteral("done"))->setFocus(Qt::OtherFocusReason);
    const QColor without = frameColour();
    table->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(focused(), QStringLiteral("clockTable"));
    EXPECT_NE(frameColour(), without);
    // No row selected: the buttons of the row the card explains are on the way, and reaching them
    // selects nothing.
    ASSERT_EQ(view->selected(), std::nullopt);
    ASSERT_TRUE(view->cardRow());
    EXPECT_EQ(walk(5, false), "accept, correct, ignore, done, clockTable");
    EXPECT_EQ(walk(5, true), "done, ignore, correct, accept, clockTable");
    EXPECT_EQ(view->selected(), std::nullopt);
    EXPECT_TRUE(table->selectedItems().isEmpty());

    // The arrows select the rows; the reference row has no buttons, the other one three.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    ASSERT_EQ(view->selected(), std::optional<std::string>("O"));
    EXPECT_EQ(walk(5, false), "accept, correct, ignore, done, clockTable");
    EXPECT_EQ(walk(5, true), "done, ignore, correct, accept, clockTable");

    walk(3, false);
    ASSERT_EQ(focused(), QStringLiteral("ignore"));
    press(Qt::Key_Return);
    EXPECT_EQ(m->dismissed(), std::set<std::string>{"O"});
    EXPECT_EQ(focused(), QStringLiteral("accept")) << "Ignore is gone: the row's first button";
    press(Qt::Key_Space);
    EXPECT_EQ(clock.offset("O"), 3'600);
    EXPECT_EQ(focused(), QStringLiteral("correct"));
    EXPECT_TRUE(button(*view, "O", "correct")->hasFocus()) << "the new cell's button, not the one going away";
    press(Qt::Key_Return);
    EXPECT_TRUE(view->findChild<CorrectClockView*>());
    EXPECT_TRUE(sheet.isVisible()) << "Return on a row's button is not Done";
}

// Long camera names (two bodies of one model, told apart by their serials) widen the first column:
// the row's buttons still show their whole words inside the table, and the one with the keyboard
// is drawn differently from the others.
TEST_F(CameraClocksViewTest, LongCameraNamesLeaveTheRowsButtonsWhole) {
    auto m = model(3'600, 2, "Canon EOS R6 Mark II Professional Edition");
    QDialog sheet;
    auto* column = new QVBoxLayout(&sheet);
    auto* view = new CameraClocksView(*m, nullptr, &sheet);
    column->addWidget(view);
    sheet.resize(sheet.sizeHint());  // its own size, as a window with room for it gives it
    sheet.show();
    QCoreApplication::processEvents();
    auto* table = view->findChild<QTableWidget*>(QStringLiteral("clockTable"));
    ASSERT_TRUE(table);
    ASSERT_TRUE(button(*view, "O", "ignore"));
    for (const char* name : {"accept", "correct", "ignore"}) {
        QPushButton* b = button(*view, "O", name);
        const QRect box(b->mapTo(table->viewport(), QPoint(0, 0)), b->size());
        EXPECT_LE(box.right(), table->viewport()->width()) << name;
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 8) << name << " is cut";
    }
    view->select("O");
    QPushButton* correct = button(*view, "O", "correct");
    const QImage before = correct->grab().toImage();
    correct->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_NE(correct->grab().toImage(), before) << "the keyboard's place shows";
}

// Five cameras, four of them with an imprecise proposal (its spread written after "±") and one
// evidence pair: the Proposed column shows its texts whole, and the table shows every row whole
// that the sheet has room for, the others a scroll away.
TEST_F(CameraClocksViewTest, ProposalsReadWholeAndTheTableShowsWholeRows) {
    const std::vector<std::string> bodies = {"R", "O1", "O2", "O3", "O4"};
    ClockProposalModel m(
        std::nullopt,
        [&](const std::vector<ClockShot>&, const std::map<int, double>&, const std::vector<std::string>&) {
            std::vector<ClockProposal> proposals;
            for (std::size_t i = 1; i < bodies.size(); ++i) {
                ClockProposal p;
                p.body = bodies[i];
                p.reference = "R";
                p.estimate.offset = 6'150 * double(i);
                p.estimate.precise = false;
                p.estimate.spread = 131;
                p.estimate.confidence = ClockConfidence::medium;
                p.estimate.alternatives = {5'639};
                p.estimate.evidence = {ClockPair{0, int(i), true}};
                proposals.push_back(p);
            }
            return proposals;
        },
        main, &pool);
    std::vector<std::string> files;
    for (const auto& body : bodies) files.push_back("/f/" + body + ".jpg");
    m.load("/f", files);
    m.refresh([](const std::string& path) -> std::optional<PhotoDetails> {
        PhotoDetails d;
        d.cameraSerial = path.substr(3, path.size() - 7);
        d.model = "Canon EOS R6";
        d.captureDate = platform::TimePoint(std::chrono::seconds(1'700'000'000));
        return d;
    });
    ASSERT_TRUE(main.runUntil([&] { return !m.analyzing(); }));
    QDialog sheet;
    auto* column = new QVBoxLayout(&sheet);
    auto* view = new CameraClocksView(m, nullptr, &sheet);
    column->addWidget(view);
    sheet.resize(sheet.sizeHint());  // its own size, as a window with room for it gives it
    sheet.show();
    QCoreApplication::processEvents();
    auto* table = view->findChild<QTableWidget*>(QStringLiteral("clockTable"));
    ASSERT_EQ(table->rowCount(), 5);
    // Longer headings (Italian ones, or any in a larger font) leave the row's buttons less room: the
    // proposals' column gives some back, never its first line.
    const std::vector<QStringList> headings = {{QStringLiteral("Confermato"), QStringLiteral("Origine"), QString::fromUtf8("Affidabilità")},
                                               {QStringLiteral("A long heading"), QStringLiteral("A long heading"), QStringLiteral("A long heading")}};
    for (const QStringList& set : headings) {
        SCOPED_TRACE(set.join(QLatin1Char(' ')).toStdString());
        for (int c = 2; c <= 4; ++c) table->horizontalHeaderItem(c)->setText(set[c - 2]);
        m.dismiss(set == headings.front() ? "O4" : "O3");  // any change fills the table again
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int r = 1; r < table->rowCount(); ++r) {
            const QLabel* value = table->cellWidget(r, 1)->findChild<QLabel*>();
            ASSERT_TRUE(value);
            EXPECT_TRUE(value->text().endsWith(QStringLiteral("± 2 min 11 s"))) << value->text().toStdString();
            EXPECT_GE(value->contentsRect().width(), value->fontMetrics().horizontalAdvance(value->text())) << value->text().toStdString();
        }
        // The rows that show, show whole: the table ends at a row's end.
        const int shown = table->viewport()->height();
        int whole = 0, rows = 0;
        while (rows < table->rowCount() && whole + table->rowHeight(rows) <= shown) whole += table->rowHeight(rows++);
        EXPECT_GE(rows, 2);
        EXPECT_EQ(shown, rows == table->rowCount() ? shown : whole) << rows << " whole rows";
    }
}

TEST(CorrectClockView, FieldsFromTheRowAndTheOffsetTheyGive) {
    ClockRow row;
    EXPECT_EQ(CorrectClockView::fieldsFor(row), (CorrectClockView::Fields{true, 0, 0, 0}));
    row.confirmed = -3'725;
    EXPECT_EQ(CorrectClockView::fieldsFor(row), (CorrectClockView::Fields{false, 1, 2, 5}));
    row.proposed = 90;
    EXPECT_EQ(CorrectClockView::fieldsFor(row), (CorrectClockView::Fields{true, 0, 1, 30})) << "the proposal wins";

    EXPECT_EQ(CorrectClockView::offsetOf({false, 0, 90, 0}), -5'400);
    EXPECT_EQ(CorrectClockView::offsetOf({true, 0, 0, 0}), 0);
    EXPECT_EQ(CorrectClockView::offsetOf({true, -1, 0, -5}), 3'605) << "a minus sign is ignored";
}

// Fields past any sensible value used to overflow the total; each is now held to its limit.
TEST(CorrectClockView, HugeFieldsAreBoundedAndTheTotalDoesNotOverflow) {
    const std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    const std::int64_t limit = CorrectClockView::fieldLimit;
    EXPECT_EQ(CorrectClockView::offsetOf({true, huge, huge, huge}), limit * 3600 + limit * 60 + limit);
    EXPECT_EQ(CorrectClockView::offsetOf({false, std::numeric_limits<std::int64_t>::min(), 0, 0}), -limit * 3600);
    ClockRow row;
    row.proposed = 1e300;
    const auto fields = CorrectClockView::fieldsFor(row);
    EXPECT_TRUE(fields.behind);
    EXPECT_LE(fields.hours, limit);
}

TEST(CorrectClockView, ApplyCallsOnceWithTheEnteredOffset) {
    corvane::testing::application();
    ClockRow row;
    row.name = "Cam";
    std::vector<double> applied;
    CorrectClockView view(row, [&](double offset) { applied.push_back(offset); });
    view.setFields({false, 1, 0, 30});
    view.findChild<QPushButton*>("apply")->click();
    EXPECT_EQ(applied, std::vector<double>{-3'630});
}

// Typed into the fields, a minus sign or a value past a field's range is refused keystroke by
// keystroke: "behind, 0 h 45 min, -75 s" can no longer store a different offset than it reads.
TEST(CorrectClockView, TheFieldsRefuseASignAndValuesPastTheirRange) {
    corvane::testing::application();
    ClockRow row;
    row.name = "Cam";
    std::vector<double> applied;
    CorrectClockView view(row, [&](double offset) { applied.push_back(offset); });
    const auto typeInto = [&](const char* name, const QString& text) {
        auto* field = view.findChild<QSpinBox*>(name);
        field->selectAll();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(field, &press);
        }
        return field;
    };
    struct Case {
        const char* field;
        QString typed;
        int value;
    };
    for (const Case& c : {Case{"seconds", "-75", 7}, Case{"minutes", "60", 6}, Case{"minutes", "45", 45},
                          Case{"hours", "-2", 2}, Case{"seconds", "59", 59}}) {
        EXPECT_EQ(typeInto(c.field, c.typed)->value(), c.value) << c.field << " typed " << c.typed.toStdString();
    }
    EXPECT_EQ(view.fields(), (CorrectClockView::Fields{true, 2, 45, 59}));
    view.findChild<QPushButton*>("apply")->click();
    EXPECT_EQ(applied, std::vector<double>{2 * 3600 + 45 * 60 + 59});

    // Values from elsewhere are shown within the ranges, for the same offset.
    view.setFields({true, 0, 90, 75});
    EXPECT_EQ(view.fields(), (CorrectClockView::Fields{true, 1, 31, 15}));
}

}  // namespace
