// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/settings/SettingsWindow.h"

#include "CorvaneTessora/settings/WheelFocus.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

SettingsWindow::SettingsWindow(std::shared_ptr<platform::Settings> settings, SettingsView::Models models, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setWindowTitle(tr("Preferences"));
    setObjectName(QStringLiteral("settingsWindow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_ = new SettingsView(std::move(settings), std::move(models));
    scroll->setWidget(view_);
    WheelFocus::guard(view_);
    // The form grows when a row appears (the reopen note, camera rows): the scroll area follows
    // its minimum size rather than squeezing it.
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll);
    view_->adjustSize();
    const int width = view_->width() + scroll->verticalScrollBar()->sizeHint().width();
    const int available = screen() ? screen()->availableGeometry().height() - 80 : 800;
    resize(width, std::min(view_->height(), available));
    setMinimumWidth(width);
}

}  // namespace corvane
