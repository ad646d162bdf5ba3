// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/QtDispatcher.h"

#include <QMetaObject>
#include <QThread>
#include <QTimer>

namespace corvane {

QtDispatcher::QtDispatcher() : context_(new QObject()) {}

QtDispatcher::~QtDispatcher() { delete context_; }

void QtDispatcher::post(Task task) {
    QMetaObject::invokeMethod(context_, [task = std::move(task)] { task(); }, Qt::QueuedConnection);
}

void QtDispatcher::postAfter(std::chrono::milliseconds delay, Task task) {
    // A timer must be started on the thread whose loop runs it, so hop to the main thread first.
    QObject* context = context_;
    post([context, delay, task = std::move(task)]() mutable {
        QTimer::singleShot(delay, context, [task = std::move(task)] { task(); });
    });
}

bool QtDispatcher::isMainThread() const { return QThread::currentThread() == context_->thread(); }

}  // namespace corvane
