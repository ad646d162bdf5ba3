// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CullCore/CullChange.h"

namespace corvane {

CullChange CullChange::inverted() const {
    CullChange inverse;
    inverse.items.reserve(items.size());
    // Swapping before and after lets committing the result restore each photo's earlier marks;
    // empty stays empty.
    for (const auto& item : items) inverse.items.push_back({item.path, item.after, item.before});
    return inverse;
}

}  // namespace corvane
