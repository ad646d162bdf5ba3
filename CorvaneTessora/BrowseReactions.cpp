// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/BrowseReactions.h"

#include "CorvaneTessora/browsing/BrowseModel.h"
#include "platform/Dispatcher.h"

namespace corvane {

// The shared pointer made here points back at this object; delayed tasks hold only weak copies, so
// once the object is destroyed they find nothing and do nothing.
BrowseReactions::BrowseReactions(BrowseModel& browse, platform::Dispatcher& main, std::function<void()> refresh,
                                 QObject* parent)
    : QObject(parent), main_(main), refresh_(std::move(refresh)), self_(std::make_shared<BrowseReactions*>(this)) {
    // These three changes refresh at once, with no wait.
    for (auto signal : {&BrowseModel::filterChanged, &BrowseModel::criteriaChanged, &BrowseModel::namesChanged})
        connect(&browse, signal, this, [this] { refresh_(); });
    connect(&browse, &BrowseModel::queryChanged, this, &BrowseReactions::queryChanged);
}

void BrowseReactions::queryChanged() {
    // Two keystrokes within 150 ms give generations 1 and 2, and only the task carrying 2
    // refreshes.
    const std::uint64_t generation = ++generation_;
    std::weak_ptr<BrowseReactions*> weak = self_;
    // Storing the new wait here replaces the older one.
    settle_ = main_.postAfter(querySettle, [weak, generation] {
        const auto self = weak.lock();
        // A newer keystroke has taken over the wait.
        if (!self || (*self)->generation_ != generation) return;
        (*self)->refresh_();
    });
}

}  // namespace corvane
