// SPDX-License-Identifier: LicenseRef-Proprietary
#include "diagnostics/CrashContext.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

namespace corvane::CrashContext {
namespace {

constexpr std::string_view linePrefix = "Decoding: ";

std::mutex lock;                   // guards the entries and the buffers against other pushes and removes
std::vector<std::string> entries;  // in the order the decodes began

// Two buffers: a push or remove formats the lines into the one not published, then publishes it,
// so the published buffer never changes. A handler (which cannot take the lock: it may have
// interrupted its holder, or another thread may hold it) announces itself in `readers` and then
// reads the published buffer; while a reader is there nobody starts formatting, so the buffer it
// reads cannot come round again under it. A formatting already under way when it came writes the
// other buffer. What the readers made wait is formatted by the next change or `prepared()`.
char buffers[2][capacity];
struct Published {
    std::uint32_t index;
    std::uint32_t length;
};
std::atomic<Published> published{Published{0, 0}};
static_assert(std::atomic<Published>::is_always_lock_free, "read inside a signal handler");
std::atomic<int> readers{0};
bool stale = false;  // with the lock: the entries changed while a reader held the buffers

// With the lock held.
void prepare() {
    if (readers.load(std::memory_order_seq_cst) > 0) {
        stale = true;
        return;
    }
    const std::uint32_t index = 1 - published.load(std::memory_order_seq_cst).index;
    char* buffer = buffers[index];
    std::size_t used = 0;
    for (const auto& entry : entries) {
        const std::size_t size = linePrefix.size() + entry.size() + 1;
        if (used + size > capacity) break;
        std::memcpy(buffer + used, linePrefix.data(), linePrefix.size());
        std::memcpy(buffer + used + linePrefix.size(), entry.data(), entry.size());
        buffer[used + size - 1] = '\n';
        used += size;
    }
    published.store(Published{index, static_cast<std::uint32_t>(used)}, std::memory_order_seq_cst);
    stale = false;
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
    if (stale) prepare();
    const Published now = published.load();
    return std::string(buffers[now.index], now.length);
}

void writeTo(int fd) noexcept {
    readers.fetch_add(1, std::memory_order_seq_cst);
    const Published now = published.load(std::memory_order_seq_cst);
    const char* buffer = buffers[now.index];
    std::size_t written = 0;
    while (written < now.length) {
        const ssize_t n = ::write(fd, buffer + written, now.length - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    readers.fetch_sub(1, std::memory_order_seq_cst);
}

}  // namespace corvane::CrashContext
