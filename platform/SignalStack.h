// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// Alternate signal stacks. A crash handler runs on the crashing thread; after a stack overflow
// that thread has no stack left, so the handler can only run on an alternate stack, and the kernel
// keeps one per thread. Every thread the program starts (the task pools, the serial executors, the
// mount watcher, the launcher's reaper) installs one first thing.
namespace corvane::platform::SignalStack {

// Gives the calling thread an alternate signal stack unless it has one already (the main thread's
// crash watch, or a sanitizer's runtime); it is released when the thread ends.
void installOnThisThread();
// Whether the calling thread has an alternate signal stack.
bool isInstalledOnThisThread();

}  // namespace corvane::platform::SignalStack
