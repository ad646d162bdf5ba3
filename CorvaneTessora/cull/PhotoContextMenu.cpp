// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/cull/PhotoContextMenu.h"

#include "CorvaneTessora/cull/ClosureMenuItem.h"
#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/cull/LabelColors.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

namespace corvane {
namespace {

QString text(const char* source) { return QCoreApplication::translate("corvane::PhotoContextMenu", source); }

// A filled dot in the label's colour, drawn for the screen's pixel density.
QIcon dot(const QColor& color) {
    // The pixmap is sized in device pixels and tagged with the ratio so it still draws as 16
    // logical pixels; at ratio 2 it is 32×32. Without a GUI application the ratio is 1.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    constexpr int side = 16;
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // A 2-pixel inset on every side leaves a 12-pixel dot centred in the square.
    painter.drawEllipse(QRectF(2, 2, side - 4, side - 4));
    painter.end();
    return QIcon(pixmap);
}

}  // namespace

std::unique_ptr<QMenu> photoContextMenu(CullController& controller) {
    auto menu = std::make_unique<QMenu>();
    // The QPointer turns null once the controller is destroyed, so a click on a menu that outlived
    // it does nothing.
    QPointer<CullController> weak(&controller);
    // The menu parents each item and so owns it. The item is returned so the caller can add an
    // icon. `menu` is captured by reference, so this lambda is only usable inside this function.
    const auto mark = [&menu, weak](const QString& title, CullAction action) {
        auto* item = new ClosureMenuItem(title, [weak, action] {
            if (weak) weak->apply(action);
        }, menu.get());
        menu->addAction(item);
        return item;
    };

    mark(text("No Stars"), CullAction::setStars(0));
    // Repeats the star character once per star, so 3 gives three stars.
    for (int stars = 1; stars <= 5; ++stars) mark(QString(stars, QChar(0x2605)), CullAction::setStars(stars));
    menu->addSeparator();
    for (const LabelColor color : allLabelColors)
        mark(labelColorName(color), CullAction::toggleColor(color))->setIcon(dot(labelScreenColor(color)));
    menu->addSeparator();
    mark(text("Pick"), CullAction::setFlag(Flag::pick));
    mark(text("Reject"), CullAction::setFlag(Flag::reject));
    mark(text("Unflag"), CullAction::setFlag(Flag::none));

    // Align Time compares two photos as selected, before closed stacks stand for their members.
    if (controller.alignTime && controller.targets().size() == 2) {
        menu->addSeparator();
        menu->addAction(new ClosureMenuItem(text("Align Time…"), [weak] {
            // Checked again at click time because the command may have been removed after the menu
            // was built.
            if (weak && weak->alignTime) weak->alignTime();
        }, menu.get()));
    }
    if (controller.stackMenuItems) {
        std::vector<std::unique_ptr<QAction>> items = controller.stackMenuItems();
        if (!items.empty()) {
            menu->addSeparator();
            for (std::unique_ptr<QAction>& item : items) {
                // Parenting to the menu before release hands ownership to it, so the items are
                // deleted with the menu and never leak.
                item->setParent(menu.get());
                menu->addAction(item.release());
            }
        }
    }
    return menu;
}

}  // namespace corvane
