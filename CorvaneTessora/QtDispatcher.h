// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Dispatcher.h"

#include <QObject>

namespace corvane {

// The main-thread dispatcher on the Qt event loop: tasks are queued invocations on an object that
// lives on the thread that created the dispatcher (the GUI thread).
class QtDispatcher final : public platform::Dispatcher {
public:
    QtDispatcher();
    ~QtDispatcher() override;

    void post(Task task) override;
    platform::Subscription postAfter(std::chrono::milliseconds delay, Task task) override;
    bool isMainThread() const override;

private:
    QObject* context_;
};

}  // namespace corvane
