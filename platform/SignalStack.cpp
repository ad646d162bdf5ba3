// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/SignalStack.h"

#include <signal.h>
#include <sys/mman.h>

#include <cstddef>

namespace corvane::platform::SignalStack {
namespace {

// Room for the crash handler: it writes a few blocks and walks the stack, never allocating.
constexpr std::size_t stackSize = 64 * 1024;

// The stack this thread installed; switched off and unmapped when the thread ends.
struct Installed {
    void* memory = nullptr;
    ~Installed() {
        if (!memory) return;
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        ::sigaltstack(&off, nullptr);
        ::munmap(memory, stackSize);
    }
};
thread_local Installed installed;

}  // namespace

bool isInstalledOnThisThread() {
    stack_t current{};
    if (::sigaltstack(nullptr, &current) != 0) return false;
    return (current.ss_flags & SS_DISABLE) == 0;
}

void installOnThisThread() {
    if (isInstalledOnThisThread()) return;
    void* memory = ::mmap(nullptr, stackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return;  // the thread runs on; only a stack overflow would go unreported
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = stackSize;
    if (::sigaltstack(&stack, nullptr) != 0) {
        ::munmap(memory, stackSize);
        return;
    }
    installed.memory = memory;
}

}  // namespace corvane::platform::SignalStack
