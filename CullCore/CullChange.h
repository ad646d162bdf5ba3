// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/Marks.h"

#include <string>
#include <vector>

namespace corvane {

// One undoable change of marks over several photos, items in the order the photos were named.
struct CullChange {
    struct Item {
        std::string path;  // the photo's key: its standardized file path
        Marks before;
        Marks after;
        bool operator==(const Item&) const = default;
    };

    std::vector<Item> items;

    // The same change with before and after exchanged in every item, items in the same order.
    CullChange inverted() const;

    bool operator==(const CullChange&) const = default;
};

}  // namespace corvane
