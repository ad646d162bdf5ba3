// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Settings.h"

#include "platform/AppFolders.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Paths.h"

#include <nlohmann/json.hpp>

namespace corvane::platform {

struct Settings::Store {
    Json::Value values = Json::Value::object();
    std::optional<std::string> path;  // none: in memory only
    std::mutex writing;               // keeps whole-file writes in order; never held with the field lock
};

Settings::Settings(std::unique_ptr<Store> store) : store_(std::move(store)) {}
Settings::~Settings() = default;

std::shared_ptr<Settings> Settings::inMemory() {
    return std::shared_ptr<Settings>(new Settings(std::make_unique<Store>()));
}

std::shared_ptr<Settings> Settings::file(std::string path) {
    auto store = std::make_unique<Store>();
    if (const auto text = Files::readAll(path)) {
        Json::Value parsed;
        if (Json::parse(*text, parsed) && parsed.is_object()) store->values = std::move(parsed);
    }
    store->path = std::move(path);
    return std::shared_ptr<Settings>(new Settings(std::move(store)));
}

std::shared_ptr<Settings> Settings::standard() { return file(AppFolders::settingsFile()); }

namespace {
const Json::Value* find(const Json::Value& values, std::string_view key) {
    const auto it = values.find(std::string(key));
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
    if (v->is_number_integer()) return v->get<std::int64_t>();
    return std::nullopt;
}

std::optional<double> Settings::number(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto* v = find(store_->values, key);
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
        if (!store_->path) return;
    }
    std::lock_guard writing(store_->writing);
    std::string text;
    {
        // A later change may have been written already; write the newest state, not `text`.
        std::lock_guard lock(mutex_);
        text = Json::pretty(store_->values);
    }
    Files::createDirectories(Paths::parent(*store_->path));
    AtomicFile::write(*store_->path, text + "\n");  // a settings file that cannot be written keeps working in memory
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
    if (!Json::parse(jsonText, parsed)) return false;
    change(key, [&](Json::Value& values, const std::string& k) { values[k] = std::move(parsed); });
    return true;
}
void Settings::remove(std::string_view key) {
    change(key, [&](Json::Value& values, const std::string& k) { values.erase(k); });
}

}  // namespace corvane::platform
