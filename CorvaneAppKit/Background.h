// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace corvane::Background {

// Where work that may block (a helper program, a D-Bus call, a listing of a slow share) runs:
// by default the program's shared background pool, which the application stops before it quits.
// Tests hand in a runner of their own (one that runs at once, or one that holds the work).
using Submit = std::function<void(std::function<void()> work)>;
Submit sharedPool();

// Runs `work` through `submit` (the shared pool when empty) and hands its result to `done` on the
// main thread, after the events already queued. The result is dropped when `owner` is gone by
// then: the link is the owner's QPointer, read on the main thread only. `work` must touch nothing
// the main thread changes.
template <class Result>
void run(QObject* owner, const Submit& submit, std::function<Result()> work, std::function<void(Result)> done) {
    QPointer<QObject> link(owner);
    auto task = [link, work = std::move(work), done = std::move(done)]() mutable {
        auto result = std::make_shared<Result>(work());
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [link, result, done = std::move(done)] {
                if (link) done(std::move(*result));
            },
            Qt::QueuedConnection);
    };
    if (submit) submit(std::move(task));
    else sharedPool()(std::move(task));
}

}  // namespace corvane::Background
