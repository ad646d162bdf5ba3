// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QMainWindow>

namespace corvane {

class AppDelegate;

// The one main window. It shows the models the delegate owns and forwards the user's intent.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(AppDelegate& app, QWidget* parent = nullptr);

private:
    AppDelegate& app_;
};

}  // namespace corvane
