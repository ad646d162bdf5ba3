// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/DistributedNotifications.h"

#include <map>
#include <mutex>
#include <vector>

namespace corvane::platform {
namespace {

// The fallback that shared() hands out while nothing is installed: posts go nowhere, and the
// subscription it returns has nothing to undo when it ends.
class SilentNotifications final : public DistributedNotifications {
public:
    void post(std::string_view) override {}
    Subscription observe(std::string_view, Observer) override { return Subscription([] {}); }
};

// Guards the installed instance, so install() on one thread cannot race shared() on another.
std::mutex installedMutex;
std::shared_ptr<DistributedNotifications>& installed() {
    static std::shared_ptr<DistributedNotifications> value;
    return value;
}

// Checks one dot-separated element of a D-Bus name: not empty, not starting with a digit, and only
// ASCII letters, digits and '_'. A '-' passes only when `member` is false, and the interface loop
// in of() rejects '-' again on its own.
bool isElement(std::string_view part, bool member) {
    if (part.empty() || (part.front() >= '0' && part.front() <= '9')) return false;
    for (const char c : part)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || (!member && c == '-')))
            return false;
    return true;
}

}  // namespace

// Built once on first use, so every caller without an installed instance gets the same silent
// object.
std::shared_ptr<DistributedNotifications> DistributedNotifications::shared() {
    static const auto silent = std::make_shared<SilentNotifications>();
    std::lock_guard lock(installedMutex);
    return installed() ? installed() : silent;
}

void DistributedNotifications::install(std::shared_ptr<DistributedNotifications> notifications) {
    std::lock_guard lock(installedMutex);
    installed() = std::move(notifications);
}

// Shared through a pointer so that subscriptions can hold only a weak one. Tokens start at 1 and
// each observe() takes the next, so the same observer added twice is two entries and is called
// twice. posts counts every post, observed or not.
struct LocalNotifications::State {
    mutable std::mutex mutex;
    std::uint64_t next = 1;
    std::map<std::uint64_t, std::pair<std::string, std::shared_ptr<const Observer>>> observers;
    std::map<std::string, int, std::less<>> posts;
};

LocalNotifications::LocalNotifications() : state_(std::make_shared<State>()) {}
LocalNotifications::~LocalNotifications() = default;

// Matching observers are gathered under the lock and called after it is released. An observer can
// therefore post, observe or end a subscription without locking the non-recursive mutex twice.
// Holding each observer by shared_ptr keeps it alive through its call even if its subscription
// ends meanwhile.
void LocalNotifications::post(std::string_view name) {
    std::vector<std::shared_ptr<const Observer>> toCall;
    {
        std::lock_guard lock(state_->mutex);
        ++state_->posts[std::string(name)];
        for (const auto& [token, entry] : state_->observers)
            if (entry.first == name) toCall.push_back(entry.second);
    }
    for (const auto& observer : toCall) (*observer)();
}

Subscription LocalNotifications::observe(std::string_view name, Observer observer) {
    std::lock_guard lock(state_->mutex);
    const std::uint64_t token = state_->next++;
    state_->observers.emplace(token, std::make_pair(std::string(name), std::make_shared<const Observer>(std::move(observer))));
    // Captures a weak pointer, so ending the subscription after this object is gone does nothing.
    return Subscription([weak = std::weak_ptr<State>(state_), token] {
        if (const auto state = weak.lock()) {
            std::lock_guard lock(state->mutex);
            state->observers.erase(token);
        }
    });
}

// The std::less<> map finds a string_view without building a string; a name never posted counts 0.
int LocalNotifications::postCount(std::string_view name) const {
    std::lock_guard lock(state_->mutex);
    const auto it = state_->posts.find(name);
    return it == state_->posts.end() ? 0 : it->second;
}

// Splits at the last dot: "com.quenwick.corvane.cameraBodiesChanged" gives the interface
// "com.quenwick.corvane" and the member "cameraBodiesChanged". The path is built element by
// element as "/com/quenwick/corvane".
std::optional<DBusSignalAddress> DBusSignalAddress::of(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view interface = name.substr(0, dot);
    const std::string_view member = name.substr(dot + 1);
    if (!isElement(member, true) || interface.size() > 255) return std::nullopt;
    DBusSignalAddress address{"", std::string(interface), std::string(member)};
    std::size_t parts = 0;
    std::string_view rest = interface;
    while (true) {
        const auto next = rest.find('.');
        const std::string_view part = rest.substr(0, next);
        if (!isElement(part, false) || part.find('-') != std::string_view::npos) return std::nullopt;
        address.path += '/';
        address.path += part;
        ++parts;
        if (next == std::string_view::npos) break;
        rest.remove_prefix(next + 1);
    }
    // "a.b" leaves the one-element interface "a" and is refused.
    if (parts < 2) return std::nullopt;  // an interface name has at least two elements
    return address;
}

}  // namespace corvane::platform
