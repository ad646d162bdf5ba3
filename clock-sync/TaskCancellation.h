// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <atomic>
#include <memory>

namespace corvane {

// Cooperative cancellation of a background analysis. The task that runs an analysis installs its
// token as the thread's current one (`TaskCancellation::Scope`); the code deep inside asks
// `TaskCancellation::isCancelled()` at its check points without the token being passed down. Work
// that the analysis spreads over other threads installs the same token there.
class CancellationToken {
public:
    CancellationToken() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
    void cancel() const { flag_->store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return flag_->load(std::memory_order_relaxed); }
    friend bool operator==(const CancellationToken&, const CancellationToken&) = default;

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

namespace TaskCancellation {

// True when the calling thread runs under a token that was cancelled; false without a token.
bool isCancelled();
// The calling thread's token, if any (to hand to helper threads).
const CancellationToken* current();

// Installs a token as the thread's current one for the scope's life (the previous one comes back).
class Scope {
public:
    explicit Scope(const CancellationToken* token);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    const CancellationToken* previous_;
};

}  // namespace TaskCancellation
}  // namespace corvane
