// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QMainWindow>
#include <QPointer>

namespace corvane {

class AppDelegate;
class ReportProblemView;

// The one main window. It shows the models the delegate owns and forwards the user's intent.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(AppDelegate& app, QWidget* parent = nullptr);

    // Opens the problem-report window, or brings the open one forward.
    void showReportWindow();
    // The open problem-report window, if any.
    ReportProblemView* reportWindow() const;
    // Raises the window and gives it the keyboard (a second launch asked for it).
    void bringForward();
    // The Quit command: the delegate's quit path, which ends the event loop once nothing is owed.
    void quit();

protected:
    void showEvent(QShowEvent* event) override;
    // Closing the main window quits, through the same quit path.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();

    AppDelegate& app_;
    QPointer<ReportProblemView> report_;
    bool appeared_ = false;
};

}  // namespace corvane
