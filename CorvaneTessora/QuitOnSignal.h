// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace corvane {

// Turns SIGTERM, SIGINT and SIGHUP (a logout, a terminal's Ctrl+C or hang-up) into an orderly quit
// of the Qt event loop, so the run ends as a normal quit and is not taken for a crash at the next
// launch. The handler only writes a byte to a socket; the quit happens on the main thread, through
// `onQuit` when it is set (the application's quit path, which first writes pending sidecars), else
// by ending the event loop at once.
class QuitOnSignal : public QObject {
    Q_OBJECT
public:
    explicit QuitOnSignal(QObject* parent = nullptr);
    ~QuitOnSignal() override;

    std::function<void()> onQuit;

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace corvane
