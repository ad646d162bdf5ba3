// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Dispatcher.h"
#include "platform/Subscription.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace corvane::platform {

// The observers of one notification of a model or service: `add` hands out a `Subscription`,
// `notify` calls every observer still subscribed. An observer may cancel itself or others, or add
// new ones, while being told (the new ones hear from the next notification on). `notifyOn` posts
// each call to the main thread, where a subscription cancelled in the meantime drops it. The list
// may be destroyed before its subscriptions. Any thread.
template <typename... Args>
class Observers {
public:
    using Callback = std::function<void(const Args&...)>;

    Observers() = default;
    Observers(const Observers&) = delete;
    Observers& operator=(const Observers&) = delete;

    Subscription add(Callback callback) {
        auto entry = std::make_shared<Entry>();
        entry->callback = std::move(callback);
        std::uint64_t id = 0;
        {
            std::lock_guard lock(state_->mutex);
            id = state_->next++;
            state_->entries.emplace(id, entry);
        }
        return Subscription([weak = std::weak_ptr<State>(state_), entry, id] {
            entry->active = false;
            if (const auto state = weak.lock()) {
                std::lock_guard lock(state->mutex);
                state->entries.erase(id);
            }
        });
    }

    // Calls the observers on this thread, in the order they subscribed.
    void notify(const Args&... args) const {
        for (const auto& entry : current())
            if (entry->active) entry->callback(args...);
    }

    // Calls the observers on the main thread through `main`, with copies of the arguments.
    void notifyOn(Dispatcher& main, const Args&... args) const {
        for (auto& entry : current())
            main.post([entry, args...] {
                if (entry->active) entry->callback(args...);
            });
    }

    bool empty() const {
        std::lock_guard lock(state_->mutex);
        return state_->entries.empty();
    }

private:
    struct Entry {
        std::atomic<bool> active{true};
        Callback callback;
    };
    struct State {
        mutable std::mutex mutex;
        std::uint64_t next = 1;
        std::map<std::uint64_t, std::shared_ptr<Entry>> entries;
    };

    std::vector<std::shared_ptr<Entry>> current() const {
        std::lock_guard lock(state_->mutex);
        std::vector<std::shared_ptr<Entry>> entries;
        entries.reserve(state_->entries.size());
        for (const auto& [id, entry] : state_->entries) entries.push_back(entry);
        return entries;
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace corvane::platform
