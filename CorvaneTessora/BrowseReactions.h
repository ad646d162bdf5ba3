// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Subscription.h"

#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace corvane {

class BrowseModel;
namespace platform {
class Dispatcher;
}

// How the main window follows the browse state: a change of the mark filter, its switch, the
// criteria or the name list re-arranges the shown photos at once; a change of the quick-search text
// re-arranges them once the typing has settled, each keystroke restarting the wait. Main thread only.
class BrowseReactions final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds querySettle{150};

    BrowseReactions(BrowseModel& browse, platform::Dispatcher& main, std::function<void()> refresh,
                    QObject* parent = nullptr);

private:
    void queryChanged();

    platform::Dispatcher& main_;
    std::function<void()> refresh_;
    std::uint64_t generation_ = 0;
    platform::Subscription settle_;  // the wait of the last keystroke; replacing it cancels the older one
    std::shared_ptr<BrowseReactions*> self_;  // what delayed tasks hold; emptied when it goes
};

}  // namespace corvane
