// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QAction>

#include <functional>

namespace corvane {

// A menu item that runs a stored closure when chosen, without a shortcut: the items of the photo
// context menu and the stack items the coordinator adds to it.
class ClosureMenuItem : public QAction {
    Q_OBJECT
public:
    ClosureMenuItem(const QString& title, std::function<void()> run, QObject* parent = nullptr);

    // What choosing the item does.
    std::function<void()> run;

private:
    void runClosure();
};

}  // namespace corvane
