// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QObject>

class QSocketNotifier;

namespace corvane {

// Turns SIGTERM, SIGINT and SIGHUP (a logout, a terminal's Ctrl+C or hang-up) into an orderly quit
// of the Qt event loop, so the run ends as a normal quit and is not taken for a crash at the next
// launch. The handler only writes a byte to a socket; the quit happens on the main thread.
class QuitOnSignal : public QObject {
    Q_OBJECT
public:
    explicit QuitOnSignal(QObject* parent = nullptr);
    ~QuitOnSignal() override;

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace corvane
