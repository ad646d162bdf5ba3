// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstddef>
#include <functional>

namespace corvane::ParallelWork {

// Runs body(0) … body(count − 1) spread over the processors and returns when all have run. The
// calling thread takes part, so this never waits on a pool that is busy with its caller. Helper
// threads run under the caller's cancellation token. The calls may come in any order.
void forEach(std::size_t count, const std::function<void(std::size_t)>& body);

}  // namespace corvane::ParallelWork
