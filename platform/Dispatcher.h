// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <chrono>
#include <functional>

namespace corvane::platform {

// The main thread's task queue. Models and views live on the main thread; background work hands
// its results back through `post`. The application implements it on the Qt event loop; tests use
// `ManualDispatcher`, which runs tasks only when the test says so.
class Dispatcher {
public:
    using Task = std::function<void()>;
    virtual ~Dispatcher() = default;

    // Runs `task` on the main thread after the work already queued; callable from any thread.
    virtual void post(Task task) = 0;
    // Runs `task` on the main thread once `delay` has passed.
    virtual void postAfter(std::chrono::milliseconds delay, Task task) = 0;
    // True on the thread that runs the posted tasks.
    virtual bool isMainThread() const = 0;
};

}  // namespace corvane::platform
