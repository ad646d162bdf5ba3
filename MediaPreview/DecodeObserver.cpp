// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/DecodeObserver.h"

#include <memory>
#include <mutex>
#include <utility>

namespace corvane::DecodeObserver {
namespace {

struct Pair {
    Callback before;
    Callback after;
};

// The installed pair, replaced whole; a decode copies the pointer under the lock and calls outside it,
// so a callback that is replaced meanwhile stays alive until its call returns. Neither is ever
// destroyed: decodes still running on pool threads while the process exits use them after the
// static objects have gone.
std::mutex& lock() {
    static std::mutex& mutex = *new std::mutex;
    return mutex;
}
std::shared_ptr<const Pair>& installed() {
    static std::shared_ptr<const Pair>& pair = *new std::shared_ptr<const Pair>;
    return pair;
}

std::shared_ptr<const Pair> current() {
    std::lock_guard guard(lock());
    return installed();
}

}  // namespace

void install(Callback before, Callback after) {
    auto pair = std::make_shared<const Pair>(Pair{std::move(before), std::move(after)});
    std::shared_ptr<const Pair> previous;
    {
        std::lock_guard guard(lock());
        previous = std::exchange(installed(), std::move(pair));
    }
    // `previous` is released here, outside the lock, in case its callbacks own something heavy.
}

void remove() {
    std::shared_ptr<const Pair> previous;
    {
        std::lock_guard guard(lock());
        previous = std::exchange(installed(), nullptr);
    }
}

void decodeBegins(const std::string& url) {
    if (const auto pair = current(); pair && pair->before) pair->before(url);
}

void decodeEnds(const std::string& url) {
    if (const auto pair = current(); pair && pair->after) pair->after(url);
}

}  // namespace corvane::DecodeObserver
