// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Status.h"
#include "platform/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::platform {

// The user's settings: one typed key-value store that keeps each value's type (a Boolean stays a
// Boolean, an integer an integer), so that "absent or not a Boolean" can be told apart from false.
// The standard store is a JSON file rewritten atomically after changes; `inMemory` keeps
// everything in memory (tests). Safe to use from any thread.
//
// Writing the file (with its syncs) never happens on the caller's thread: a change takes effect in
// memory at once and queues one write on the store's own serial executor; changes made before that
// write begins join it, so a burst of changes (the open tabs saved on every arrow key) costs one
// write of the latest values. `flush` waits for the queued write; destroying the store flushes.
class Settings {
public:
    static std::shared_ptr<Settings> inMemory();
    // Reads `path` now (an unreadable or damaged file counts as empty) and writes it on every change.
    static std::shared_ptr<Settings> file(std::string path);
    // The application's settings file (AppFolders::settingsFile()).
    static std::shared_ptr<Settings> standard();

    ~Settings();  // writes what is queued

    // Waits until every change made before the call is in the file (or its write has failed).
    // The application flushes when it quits.
    void flush();
    // Told of each write of the file that fails (on the writer's thread); the values stay in memory
    // and the next change tries again.
    Subscription onWriteFailure(std::function<void(const Status&)> observer);

    bool contains(std::string_view key) const;
    // Each reader answers nothing when the key is absent or holds a value of another type.
    std::optional<bool> boolean(std::string_view key) const;
    std::optional<std::int64_t> integer(std::string_view key) const;  // integral numbers only
    std::optional<double> number(std::string_view key) const;         // any number, not a Boolean
    std::optional<std::string> string(std::string_view key) const;
    std::optional<std::vector<std::string>> strings(std::string_view key) const;  // an array of texts only
    std::optional<std::string> json(std::string_view key) const;      // any value, as compact JSON text

    void setBoolean(std::string_view key, bool value);
    void setInteger(std::string_view key, std::int64_t value);
    void setNumber(std::string_view key, double value);
    void setString(std::string_view key, std::string_view value);
    void setStrings(std::string_view key, const std::vector<std::string>& value);
    // Stores a value given as JSON text; false (and nothing stored) when the text is not JSON.
    bool setJson(std::string_view key, std::string_view jsonText);
    void remove(std::string_view key);

    // A Boolean whose default is on: true unless the key holds the Boolean false.
    bool flagDefaultOn(std::string_view key) const { return boolean(key).value_or(true); }

private:
    struct Store;
    explicit Settings(std::unique_ptr<Store> store);
    template <typename F> void change(std::string_view key, F&& apply);
    void write();  // on the writer

    std::unique_ptr<Store> store_;
    mutable std::mutex mutex_;
};

}  // namespace corvane::platform
