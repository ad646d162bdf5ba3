// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/QtDispatcher.h"

#include <QMetaObject>
#include <QThread>
#include <QTimer>

namespace corvane {

QtDispatcher::QtDispatcher() : context_(new QObject()) {}

QtDispatcher::~QtDispatcher() {
    close();
    delete context_;
}

void QtDispatcher::post(Task task) {
    QMetaObject::invokeMethod(context_, [task = std::move(task)] { task(); }, Qt::QueuedConnection);
}

platform::Subscription QtDispatcher::postAfter(std::chrono::milliseconds delay, Task task) {
    auto cancellable = std::make_shared<Cancellable>(std::move(task));
    // A timer must be started on the thread whose loop runs it, so hop to the main thread first.
    // A cancelled task stays with its timer as an empty shell until the timer fires.
    QObject* context = context_;
    post([context, delay, cancellable] {
        if (!cancellable->isPending()) return;
        QTimer::singleShot(delay, context, [cancellable] { cancellable->run(); });
    });
    return handleOf(cancellable);
}

bool QtDispatcher::isMainThread() const { return QThread::currentThread() == context_->thread(); }

}  // namespace corvane
