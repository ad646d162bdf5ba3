// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/GuideModel.h"

#include <algorithm>

namespace corvane {

const GuideTopic* GuideBook::topicAfter(const QString& id) const {
    // A linear search for the first matching id; e.g. with topics a, b, c, b gives c, while c or
    // an unknown id gives null.
    const auto it = std::find_if(topics.begin(), topics.end(), [&](const GuideTopic& topic) { return topic.id == id; });
    if (it == topics.end() || std::next(it) == topics.end()) return nullptr;
    return &*std::next(it);
}

}  // namespace corvane
