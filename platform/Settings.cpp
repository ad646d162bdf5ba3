// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Settings.h"

#include "platform/AppFolders.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Observers.h"
#include "platform/Paths.h"
#include "platform/SerialExecutor.h"

#include <nlohmann/json.hpp>

namespace corvane::platform {

// Kept behind a pointer so the header needs none of the JSON, executor or observer types.
struct Settings::Store {
    Json::Value values = Json::Value::object();
    std::optional<std::string> path;  // none: in memory only
    bool writeQueued = false;         // a write is queued and has not yet taken the values
    Observers<Status> failures;
    // Only `change` uses it, and it returns before that when `path` is empty, so in-memory stores
    // never need it.
    std::unique_ptr<SerialExecutor> writer;  // with a path only
};

Settings::Settings(std::unique_ptr<Store> store) : store_(std::move(store)) {}

Settings::~Settings() {
    // The queued write runs (it reads the values) before anything else goes.
    store_->writer.reset();
}

void Settings::flush() {
    // `change` queues with zero delay, so draining returns only after the pending write has run.
    if (store_->writer) store_->writer->drain();
}

Subscription Settings::onWriteFailure(std::function<void(const Status&)> observer) {
    return store_->failures.add(std::move(observer));
}

std::shared_ptr<Settings> Settings::inMemory() {
    // The constructor is private, so `make_shared` cannot reach it.
    return std::shared_ptr<Settings>(new Settings(std::make_unique<Store>()));
}

std::shared_ptr<Settings> Settings::file(std::string path) {
    auto store = std::make_unique<Store>();
    // A missing file, a parse error or a non-object all leave the empty object; nothing is written
    // until the first change.
    if (const auto text = Files::readAll(path)) {
        Json::Value parsed;
        if (Json::parse(*text, parsed) && parsed.is_object()) store->values = std::move(parsed);
    }
    store->path = std::move(path);
    store->writer = std::make_unique<SerialExecutor>("corvane.settings");
    return std::shared_ptr<Settings>(new Settings(std::move(store)));
}

std::shared_ptr<Settings> Settings::standard() { return file(AppFolders::settingsFile()); }

namespace {
const Json::Value* find(const Json::Value& values, std::string_view key) {
    const auto it = values.find(std::string(key));
    // The pointer refers into `values`, so every caller uses it only while holding `mutex_`.
    return it == values.end() ? nullptr : &*it;
}
}  // namespace

bool Settings::contains(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return find(store_->values, key) != nullptr;
}

std::optional<bool> Settings::boolean(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto* v = find(store_->values, key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

std::optional<std::int64_t> Settings::integer(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto* v = find(store_->values, key);
    if (!v) return std::nullopt;
    // A stored 3.0 is not integral JSON, so this answers nothing while `number` answers 3.
    if (v->is_number_integer()) return v->get<std::int64_t>();
    return std::nullopt;
}

std::optional<double> Settings::number(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto* v = find(store_->values, key);
    // nlohmann's `is_number` is false for Booleans.
    if (!v || !v->is_number()) return std::nullopt;
    return v->get<double>();
}

std::optional<std::string> Settings::string(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto* v = find(store_->values, key);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

std::optional<std::vector<std::string>> Settings::strings(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto* v = find(store_->values, key);
    if (!v || !v->is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& element : *v) {
        // One non-text element voids the whole answer; ["a", 1] gives nothing.
        if (!element.is_string()) return std::nullopt;
        out.push_back(element.get<std::string>());
    }
    return out;
}

std::optional<std::string> Settings::json(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto* v = find(store_->values, key);
    if (!v) return std::nullopt;
    return Json::compact(*v, false);
}

template <typename F>
void Settings::change(std::string_view key, F&& apply) {
    {
        std::lock_guard lock(mutex_);
        apply(store_->values, std::string(key));
        // Three setters called before the writer runs: the first queues a write, the next two only
        // change `values`, and the single write takes all three.
        if (!store_->path || store_->writeQueued) return;  // the queued write will take this change too
        store_->writeQueued = true;
    }
    // Queued outside the lock; `this` stays valid because the destructor joins the writer first.
    store_->writer->async([this] { write(); });
}

void Settings::write() {
    std::string text;
    {
        // The values as they are now: every change made until this moment goes into this write.
        std::lock_guard lock(mutex_);
        // Cleared under the same lock as the snapshot, so any change after it queues a new write.
        store_->writeQueued = false;
        text = Json::pretty(store_->values) + "\n";
    }
    // Read without the lock: set before the writer exists and never changed.
    const std::string& path = *store_->path;
    Status status = Files::createDirectories(Paths::parent(path));
    if (status.ok()) status = AtomicFile::write(path, text);
    // A settings file that cannot be written keeps working in memory; whoever listens logs it.
    if (!status.ok()) store_->failures.notify(status);
}

void Settings::setBoolean(std::string_view key, bool value) {
    change(key, [&](Json::Value& values, const std::string& k) { values[k] = value; });
}
void Settings::setInteger(std::string_view key, std::int64_t value) {
    change(key, [&](Json::Value& values, const std::string& k) { values[k] = value; });
}
void Settings::setNumber(std::string_view key, double value) {
    change(key, [&](Json::Value& values, const std::string& k) { values[k] = value; });
}
void Settings::setString(std::string_view key, std::string_view value) {
    change(key, [&](Json::Value& values, const std::string& k) { values[k] = std::string(value); });
}
void Settings::setStrings(std::string_view key, const std::vector<std::string>& value) {
    change(key, [&](Json::Value& values, const std::string& k) { values[k] = value; });
}
bool Settings::setJson(std::string_view key, std::string_view jsonText) {
    Json::Value parsed;
    // Invalid text stores nothing and queues no write.
    if (!Json::parse(jsonText, parsed)) return false;
    change(key, [&](Json::Value& values, const std::string& k) { values[k] = std::move(parsed); });
    return true;
}
void Settings::remove(std::string_view key) {
    // Removing an absent key still queues a write.
    change(key, [&](Json::Value& values, const std::string& k) { values.erase(k); });
}

}  // namespace corvane::platform
