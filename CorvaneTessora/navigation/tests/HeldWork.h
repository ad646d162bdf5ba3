// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "testsupport/QtApplication.h"

#include <QCoreApplication>

#include <cstddef>
#include <deque>
#include <functional>

namespace corvane::testing {

// Background work held until the test runs it, in any order; what it posts to the main thread
// (queued Qt calls) arrives right after.
struct HeldWork {
    std::deque<std::function<void()>> queue;
    std::function<void(std::function<void()>)> runner() {
        return [this](std::function<void()> work) { queue.push_back(std::move(work)); };
    }
    void run(std::size_t i) {
        auto work = std::move(queue[i]);
        queue.erase(queue.begin() + std::ptrdiff_t(i));
        work();
        QCoreApplication::processEvents();
    }
    void runAll() {
        while (!queue.empty()) run(0);
    }
};

}  // namespace corvane::testing
