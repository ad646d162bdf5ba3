// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <functional>
#include <utility>

namespace corvane::platform {

// A registration with something that notifies (a model, a service, a loader, a delayed task). The
// callback is called until the subscription is cancelled or destroyed; a call already on its way to
// the main thread is dropped too. Cancelling is safe after the notifier itself is gone, and from
// inside the callback. Keep it as long as the calls are wanted: a subscription that is dropped at
// once ends at once, hence `[[nodiscard]]`.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    // `cancel` runs once, on the first `cancel()`, reassignment or destruction.
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel() {
        if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
    }
    // True until cancelled (also while the notifier that made it is gone but not told).
    bool isActive() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

}  // namespace corvane::platform
