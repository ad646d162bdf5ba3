// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/TaskCancellation.h"

namespace corvane::TaskCancellation {

namespace {
// Each thread has its own pointer, so a token installed on one thread leaves the others untouched.
thread_local const CancellationToken* currentToken = nullptr;
}

bool isCancelled() { return currentToken && currentToken->isCancelled(); }

const CancellationToken* current() { return currentToken; }

// Scopes nest: each saves the pointer it replaces, so they must end in reverse order.
Scope::Scope(const CancellationToken* token) : previous_(currentToken) { currentToken = token; }

Scope::~Scope() { currentToken = previous_; }

}  // namespace corvane::TaskCancellation
