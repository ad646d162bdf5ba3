// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/QuitOnSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <atomic>
#include <cerrno>

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace corvane {
namespace {

constexpr int quitSignals[] = {SIGTERM, SIGINT, SIGHUP};

int pipeEnds[2] = {-1, -1};
std::atomic<int> received{0};
bool caught = false;  // the handler is in place
static_assert(std::atomic<int>::is_always_lock_free, "touched from a signal handler");

void setHandler(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (int signal : quitSignals) sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    for (int signal : quitSignals) ::sigaction(signal, &action, nullptr);
}

// Only calls that are safe in a signal handler.
void onSignal(int) {
    const int saved = errno;
    if (received.fetch_add(1) + 1 == 2) {
        setHandler(SIG_DFL);
        ::alarm(QuitOnSignal::lastResortSeconds);
    }
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(pipeEnds[0], &byte, 1);
    errno = saved;
}

}  // namespace

void QuitOnSignal::catchSignals() {
    if (caught) return;
    // Non-blocking: the handler never waits on a full socket.
    if (pipeEnds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0) return;
    caught = true;
    setHandler(onSignal);
}

QuitOnSignal::QuitOnSignal(QObject* parent) : QObject(parent) {
    catchSignals();
    if (!caught) return;
    notifier_ = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte;
        if (::read(pipeEnds[1], &byte, 1) == 1) ++held_;
        deliver();
    });
}

void QuitOnSignal::deliver() {
    if (QThread::currentThread()->loopLevel() == 0) {
        // Events handled outside any loop: asked again from the next round of events, which is the
        // loop's once it runs.
        QMetaObject::invokeMethod(this, &QuitOnSignal::deliver, Qt::QueuedConnection);
        return;
    }
    while (held_ > 0) {
        --held_;
        if (onQuit) onQuit();
        else QCoreApplication::quit();
    }
}

QuitOnSignal::~QuitOnSignal() {
    setHandler(SIG_DFL);
    ::alarm(0);
    // Signals not handed on are let go with it.
    char left[64];
    while (pipeEnds[1] >= 0 && ::read(pipeEnds[1], left, sizeof left) > 0) {
    }
    received = 0;
    caught = false;
}

}  // namespace corvane
