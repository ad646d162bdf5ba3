// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/MainWindow.h"

#include "CorvaneTessora/AppDelegate.h"

#include <QLabel>

namespace corvane {

MainWindow::MainWindow(AppDelegate& app, QWidget* parent) : QMainWindow(parent), app_(app) {
    setObjectName("main");
    setWindowTitle(QStringLiteral("Corvane Tessora"));
    resize(1280, 800);
    auto* placeholder = new QLabel(this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
}

}  // namespace corvane
