// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace corvane {

// Turns SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, a service stop, a terminal's Ctrl+C or
// hang-up) into an orderly quit of the Qt event loop, so the run ends as a normal quit and is not
// taken for a crash at the next launch. The handler only writes a byte to a socket; the quit happens
// on the main thread, through `onQuit` when it is set (the application's quit without asking, which
// first writes pending sidecars), else by ending the event loop at once. `onQuit` is called for
// every signal: a second one means "now".
//
// A signal is acted on only from a running event loop: one met while events are handled before the
// loop runs (showing the launch splash does that), when ending the loop would be lost and `onQuit`
// may not be set yet, waits for the loop.
//
// Should the main thread be stuck so that even that cannot end the run, the system ends it: from the
// second signal on, a further signal ends the process at once, and it ends by itself
// `lastResortSeconds` after the second.
class QuitOnSignal : public QObject {
    Q_OBJECT
public:
    static constexpr unsigned lastResortSeconds = 3;

    // Puts the handler in place without waiting for the application object: signals received from
    // then on are kept for the instance made later. The instance calls it itself.
    static void catchSignals();

    explicit QuitOnSignal(QObject* parent = nullptr);
    ~QuitOnSignal() override;

    std::function<void()> onQuit;

private:
    // Hands the signals received to `onQuit`, from a running event loop.
    void deliver();

    QSocketNotifier* notifier_ = nullptr;
    int held_ = 0;  // signals received and not yet handed on
};

}  // namespace corvane
