// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/MainWindow.h"

#include "CorvaneAppKit/AppIdentity.h"
#include "CorvaneAppKit/ReportProblemView.h"
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/TessoraSession.h"
#include "diagnostics/BetaReporter.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>

namespace corvane {

MainWindow::MainWindow(AppDelegate& app, QWidget* parent) : QMainWindow(parent), app_(app) {
    setObjectName("main");
    setWindowTitle(QStringLiteral("Corvane Tessora"));
    resize(1280, 800);
    auto* placeholder = new QLabel(this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
    buildMenus();
}

void MainWindow::buildMenus() {
    QMenu* help = menuBar()->addMenu(tr("Help"));
    QAction* report = help->addAction(tr("Report a Problem…"));
    report->setObjectName("reportProblem");
    report->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    connect(report, &QAction::triggered, this, &MainWindow::showReportWindow);
    QAction* quitAction = new QAction(tr("Quit"), this);
    quitAction->setObjectName("quit");
    quitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quitAction->setShortcutContext(Qt::ApplicationShortcut);
    connect(quitAction, &QAction::triggered, this, &MainWindow::quit);
    addAction(quitAction);
}

void MainWindow::showReportWindow() {
    if (!report_) {
        report_ = new ReportProblemView(app_.reporter(), AppIdentity::tessora(), [this] { return app_.reportDetails(); },
                                        this);
        report_->setAttribute(Qt::WA_DeleteOnClose);
        report_->setWindowTitle(tr("Report a Problem"));
    }
    report_->show();
    report_->raise();
    report_->activateWindow();
}

ReportProblemView* MainWindow::reportWindow() const { return report_.data(); }

void MainWindow::bringForward() {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void MainWindow::quit() {
    app_.shouldTerminate([] { QCoreApplication::quit(); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    quit();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Each appearance takes the documents handed over since launch; of a batch only the first opens.
    app_.open = [this](const std::vector<std::string>& paths) {
        if (!paths.empty()) app_.session().open(paths.front());
    };
    app_.markReady();
    if (appeared_) return;
    appeared_ = true;
    // Once per run, after the window is on screen: a crash of the last run is offered for reporting.
    QTimer::singleShot(0, this, [this] {
        if (app_.reporter().crash()) showReportWindow();
    });
}

}  // namespace corvane
