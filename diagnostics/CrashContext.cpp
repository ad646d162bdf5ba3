// SPDX-License-Identifier: LicenseRef-Proprietary
#include "diagnostics/CrashContext.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

namespace corvane::CrashContext {
namespace {

constexpr std::string_view linePrefix = "Decoding: ";

std::mutex lock;                   // guards entries and the buffer against other pushes and removes
std::vector<std::string> entries;  // in the order the decodes began
char buffer[capacity];
// A handler cannot take the lock: it reads the length, then the bytes. The length drops to 0 before
// the bytes change and grows only after they are all in place.
std::atomic<std::size_t> length{0};

// With the lock held.
void prepare() {
    length.store(0, std::memory_order_seq_cst);
    std::size_t used = 0;
    for (const auto& entry : entries) {
        const std::size_t size = linePrefix.size() + entry.size() + 1;
        if (used + size > capacity) break;
        std::memcpy(buffer + used, linePrefix.data(), linePrefix.size());
        std::memcpy(buffer + used + linePrefix.size(), entry.data(), entry.size());
        buffer[used + size - 1] = '\n';
        used += size;
    }
    length.store(used, std::memory_order_seq_cst);
}

}  // namespace

void push(std::string_view path) {
    std::lock_guard guard(lock);
    entries.emplace_back(path);
    prepare();
}

void remove(std::string_view path) {
    std::lock_guard guard(lock);
    const auto found = std::find(entries.begin(), entries.end(), path);
    if (found != entries.end()) entries.erase(found);
    prepare();
}

std::string prepared() {
    std::lock_guard guard(lock);
    return std::string(buffer, length.load());
}

void writeTo(int fd) noexcept {
    const std::size_t size = length.load(std::memory_order_seq_cst);
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, buffer + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

}  // namespace corvane::CrashContext
