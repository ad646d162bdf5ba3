// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/DistributedNotifications.h"

#include <QString>

#include <map>
#include <memory>

class QObject;

namespace corvane {

// Distributed notifications as signals without arguments on the session bus, so that the sibling
// renaming application and other instances receive them. Without a session bus nothing is sent and
// nothing arrives; nothing fails. Observers run on the thread of the Qt event loop.
class DBusNotifications final : public platform::DistributedNotifications {
public:
    // On the session bus connection of this process, or on a named connection of its own.
    explicit DBusNotifications(const QString& connectionName = {});
    ~DBusNotifications() override;

    bool isConnected() const;

    void post(std::string_view name) override;
    // Returns at once: the bus learns of the new match rule in the background, and a signal posted
    // elsewhere before it has may be missed. `isSettled` tells when every observer is in place.
    platform::Subscription observe(std::string_view name, Observer observer) override;
    bool isSettled() const;

private:
    struct State;
    QString connectionName_;
    bool ownConnection_ = false;
    std::shared_ptr<State> state_;
};

}  // namespace corvane
