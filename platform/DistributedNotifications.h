// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::platform {

// Notifications that every program of the user receives (this application, the sibling renaming
// application, other instances): a name and nothing else; the receiver re-reads whatever the name
// is about. The application installs the session-bus implementation at start; tests install
// `LocalNotifications`. Without an installed one, posting does nothing.
class DistributedNotifications {
public:
    using Observer = std::function<void()>;

    virtual ~DistributedNotifications() = default;

    // Sends `name` to every observer of every program; never fails (without a bus nothing is sent).
    virtual void post(std::string_view name) = 0;
    // Calls `observer` on the main thread each time `name` arrives, also when this program posted
    // it, until the subscription ends (it may outlive the notifications object).
    virtual Subscription observe(std::string_view name, Observer observer) = 0;

    // The installed instance, or one that sends and delivers nothing.
    static std::shared_ptr<DistributedNotifications> shared();
    // Installs `notifications` as the shared instance (nullptr restores the silent one).
    static void install(std::shared_ptr<DistributedNotifications> notifications);
};

// Delivers posts synchronously to the observers of this process only.
class LocalNotifications final : public DistributedNotifications {
public:
    LocalNotifications();
    ~LocalNotifications() override;

    void post(std::string_view name) override;
    Subscription observe(std::string_view name, Observer observer) override;

    // How many times `name` was posted.
    int postCount(std::string_view name) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// Where a notification travels on D-Bus: a signal without arguments whose interface is the name up
// to its last dot, whose member is the rest, and whose object path is the interface with "/" for
// "." ("com.quenwick.corvane.cameraBodiesChanged" is /com/quenwick/corvane, com.quenwick.corvane,
// cameraBodiesChanged). Nothing for a name that cannot be written so.
struct DBusSignalAddress {
    std::string path;
    std::string interface;
    std::string member;

    bool operator==(const DBusSignalAddress&) const = default;
    static std::optional<DBusSignalAddress> of(std::string_view name);
};

}  // namespace corvane::platform
