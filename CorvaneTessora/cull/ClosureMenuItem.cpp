// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/cull/ClosureMenuItem.h"

namespace corvane {

ClosureMenuItem::ClosureMenuItem(const QString& title, std::function<void()> run, QObject* parent)
    : QAction(title, parent), run(std::move(run)) {
    // `run` is public and may be replaced or emptied later; an empty closure makes choosing the
    // item do nothing.
    connect(this, &QAction::triggered, this, &ClosureMenuItem::runClosure);
}

void ClosureMenuItem::runClosure() {
    if (run) run();
}

}  // namespace corvane
