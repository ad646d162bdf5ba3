// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QObject>

namespace corvane {

// Closes the application's dialogs as Escape or Cancel closes them, for a run that ends with nobody
// there to answer: every dialog open when it is made and, while it exists, every dialog as soon as
// it shows (a report of a move that failed on the way out), so that no question, sheet or panel
// holds up the end. A dialog run with exec() returns as cancelled, and its caller goes on as after a
// cancel. Main thread only.
class DialogDismisser final : public QObject {
public:
    explicit DialogDismisser(QObject* parent = nullptr);
    ~DialogDismisser() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace corvane
