// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/Background.h"

#include "platform/TaskPool.h"

namespace corvane::Background {

// Each call returns a new function that forwards every piece of work to the process-wide
// background TaskPool.
Submit sharedPool() {
    return [](std::function<void()> work) { platform::TaskPool::background().submit(std::move(work)); };
}

}  // namespace corvane::Background
