// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/InspectorView.h"
#include "MainWindowFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSplitter>
#include <QSplitterHandle>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

struct WindowDividers : ::testing::Test, corvane::testing::MainWindowFixture {
    void SetUp() override {
        dir.write("shoot/DSC_0001.NEF", "x");
        launch(Size::smallest);
        ASSERT_NO_FATAL_FAILURE(openShoot());
        // Runs the events queued once the grid shows, so the window and its splitters have their
        // sizes before any test measures them.
        QCoreApplication::processEvents();
    }
    void TearDown() override { quit(); }
    // Drags the handle before the splitter's widget `index` by `dx` pixels, as a mouse would.
    static void drag(QSplitter& split, int index, int dx) {
        QSplitterHandle* handle = split.handle(index);
        const QPoint at = handle->rect().center();
        const auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
            // Press and release name the left button as the one that changed, while each move
            // names none and lists the left button as held, as a real drag does.
            QMouseEvent event(type, local, handle->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              buttons, Qt::NoModifier);
            QApplication::sendEvent(handle, &event);
        };
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        // Moves in three even steps, so a drag of 30 goes through offsets 10, 20 and 30, and a
        // drag of -60 through -20, -40 and -60; the release then lands on the full offset.
        for (int step = 1; step <= 3; ++step) send(QEvent::MouseMove, at + QPoint(dx * step / 3, 0), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at + QPoint(dx, 0), Qt::NoButton);
        // Lets the splitter apply the new sizes before anything is measured.
        QCoreApplication::processEvents();
    }
    // Every panel of both splitters within the window and at least as wide as its minimum.
    void expectAllInReach(const std::string& moment) {
        for (QSplitter* split : window->findChildren<QSplitter*>()) {
            for (int i = 0; i < split->count(); ++i) {
                QWidget* panel = split->widget(i);
                // Hidden panels are skipped, since their geometry is not part of the layout.
                if (panel->isHidden()) continue;
                // The box is in window coordinates, and right() is left plus width minus one,
                // which is why the check below compares it with the window's width minus one.
                const QRect box(panel->mapTo(window.get(), QPoint(0, 0)), panel->size());
                const std::string name = panel->metaObject()->className() + std::string("/") + panel->objectName().toStdString();
                EXPECT_GE(box.left(), 0) << moment << ": " << name;
                EXPECT_LE(box.right(), window->width() - 1) << moment << ": " << name << " ends past the window";
                EXPECT_GE(panel->width(), panel->minimumWidth()) << moment << ": " << name;
            }
        }
    }
};

}  // namespace

// At the window's smallest, no divider puts a panel under its minimum width or out of the window,
// and dragging back brings it all back.
TEST_F(WindowDividers, NoDividerPushesAPanelOutOfTheSmallestWindow) {
    ASSERT_EQ(window->width(), 900);
    // The inspector's parent is the body splitter, and handle 1 lies between its first two
    // widgets.
    auto* body = qobject_cast<QSplitter*>(window->inspector()->parentWidget());
    ASSERT_NE(body, nullptr);
    expectAllInReach("at the start");
    const int start = window->inspector()->width();
    EXPECT_GE(start, InspectorView::minimumWidth);
    drag(*body, 1, 30);
    expectAllInReach("after dragging the inspector's divider to the right");
    EXPECT_GE(window->inspector()->width(), InspectorView::minimumWidth);
    // Drags twice as far back as the first drag, so the divider ends 30 pixels left of where it
    // started; the width check below relies on that.
    drag(*body, 1, -60);
    expectAllInReach("after dragging it back");
    EXPECT_GE(window->inspector()->width(), start) << "dragging back gives the inspector its width again";
    for (QSplitter* split : window->findChildren<QSplitter*>()) {
        // Only splitters other than the body are dragged, and only those with two or more widgets,
        // because handle 1 needs a widget before it.
        if (split == body || split->count() < 2) continue;
        drag(*split, 1, 200);
        expectAllInReach("after dragging the sidebar's divider to the right");
        drag(*split, 1, -200);
        expectAllInReach("after dragging the sidebar's divider back");
    }
}
