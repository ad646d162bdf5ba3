// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/RenameSubject.h"

#include <cstddef>
#include <vector>

namespace corvane {

// The order in which a batch's subjects are processed (counters depend on it).
enum class BatchOrder { captureTime, asGiven, name };

// The processing order as indices into the batch (a permutation); the batch itself is not moved.
// Names compare as the file browser sorts them; every order is total.
std::vector<std::size_t> batchOrder(BatchOrder order, const std::vector<RenameSubject>& subjects);

}  // namespace corvane
