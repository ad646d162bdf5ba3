// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/SheetPlacement.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace corvane::SheetPlacement {

QRect frame(QSize preferred, QSize minimum, const QRect& room, Hang hang) {
    const QSize size = preferred.boundedTo(room.size()).expandedTo(minimum);
    const int x = room.left() + (room.width() - size.width()) / 2;
    const int y = hang == Hang::fromTop ? room.top() : room.top() + (room.height() - size.height()) / 2;
    return {QPoint(x, y), size};
}

namespace {

// The window's decoration around the sheet (a title bar under a window manager), once it is known.
QMargins decoration(const QWidget& sheet) {
    const QRect inner = sheet.geometry(), outer = sheet.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void apply(QWidget& sheet, QSize preferred, QWidget& window, Hang hang, int top) {
    const QRect inside = window.rect().adjusted(0, std::clamp(top, 0, window.height()), 0, 0);
    const QRect room(window.mapToGlobal(inside.topLeft()), inside.size());
    // Before it shows, the sheet's decoration is not known yet: the window's own stands in for it,
    // drawn by the same window manager.
    QMargins around = decoration(sheet);
    if (!sheet.isVisible() && around.isNull()) around = decoration(window);
    const QSize extra(around.left() + around.right(), around.top() + around.bottom());
    const QSize minimum = sheet.minimumSizeHint().expandedTo(sheet.minimumSize());
    const QRect outer = frame(preferred + extra, minimum + extra, room, hang);
    sheet.resize(outer.size() - extra);
    sheet.move(outer.topLeft());  // a top-level's position is that of its frame
}

// Follows the window while the sheet is there: the sheet keeps within it as it moves or shrinks.
class Follower final : public QObject {
public:
    Follower(QWidget& sheet, QSize preferred, QWidget& window, Hang hang, int top)
        : QObject(&sheet), sheet_(&sheet), preferred_(preferred), window_(&window), hang_(hang), top_(top) {
        window.installEventFilter(this);
    }

    void refit(QSize preferred) {
        preferred_ = preferred;
        if (sheet_ && window_) apply(*sheet_, preferred_, *window_, hang_, top_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && sheet_ && sheet_->isVisible() &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Move))
            apply(*sheet_, preferred_, *window_, hang_, top_);
        return false;
    }

private:
    QPointer<QWidget> sheet_;
    QSize preferred_;  // the sheet's own wish, kept: a window that grows again gives it back
    QPointer<QWidget> window_;
    Hang hang_;
    int top_;
};

}  // namespace

void place(QWidget& sheet, QWidget& over, Hang hang, int top) {
    QWidget& window = *over.window();
    for (QObject* child : sheet.children())
        if (auto* old = dynamic_cast<Follower*>(child)) delete old;
    // What the sheet asks for: its layout's wish, or the size it was given, whichever is larger.
    sheet.ensurePolished();
    QSize preferred = sheet.sizeHint();
    if (sheet.testAttribute(Qt::WA_Resized)) preferred = preferred.expandedTo(sheet.size());
    apply(sheet, preferred, window, hang, top);
    new Follower(sheet, preferred, window, hang, top);
}

void refit(QWidget& sheet, QSize preferred) {
    for (QObject* child : sheet.children())
        if (auto* follower = dynamic_cast<Follower*>(child)) {
            follower->refit(preferred);
            return;
        }
    sheet.resize(preferred.expandedTo(sheet.minimumSizeHint().expandedTo(sheet.minimumSize())));
}

}  // namespace corvane::SheetPlacement
