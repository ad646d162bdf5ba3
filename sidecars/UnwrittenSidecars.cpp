// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/UnwrittenSidecars.h"

#include "platform/AppFolders.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Paths.h"

#include <nlohmann/json.hpp>

namespace corvane {

std::size_t UnwrittenSidecars::count() const {
    std::size_t total = 0;
    for (const auto& [folder, photos] : folders) total += photos.size();
    return total;
}

bool UnwrittenSidecars::contains(const std::string& photo) const {
    // Standardizing first lets two spellings of one path meet the same entry, and the folder and
    // file name are split from it exactly as add stores them.
    const std::string key = platform::Paths::standardize(photo);
    const auto folder = folders.find(platform::Paths::parent(key));
    return folder != folders.end() && folder->second.contains(platform::Paths::fileName(key));
}

bool UnwrittenSidecars::add(const std::string& photo, const std::string& reason) {
    const std::string key = platform::Paths::standardize(photo);
    // operator[] creates the folder's map when missing, and try_emplace leaves a known reason
    // untouched. For example, adding "/a/b.raw" with "x" returns true, again with "x" returns
    // false, then with "y" replaces the reason and returns true.
    auto [known, added] = folders[platform::Paths::parent(key)].try_emplace(platform::Paths::fileName(key), reason);
    if (added) return true;
    if (known->second == reason) return false;
    known->second = reason;
    return true;
}

bool UnwrittenSidecars::remove(const std::string& photo) {
    const std::string key = platform::Paths::standardize(photo);
    const auto folder = folders.find(platform::Paths::parent(key));
    if (folder == folders.end() || folder->second.erase(platform::Paths::fileName(key)) == 0) return false;
    // A folder whose last photo went is dropped, so in, entries and encoded never meet it.
    if (folder->second.empty()) folders.erase(folder);
    return true;
}

std::vector<UnwrittenSidecars::Entry> UnwrittenSidecars::in(const std::string& folder) const {
    std::vector<Entry> found;
    const auto photos = folders.find(platform::Paths::standardize(folder));
    if (photos == folders.end()) return found;
    // The inner map is ordered, so photos come in name order, each rejoined to its folder's path.
    for (const auto& [name, reason] : photos->second) found.push_back({platform::Paths::join(photos->first, name), reason});
    return found;
}

std::vector<UnwrittenSidecars::Entry> UnwrittenSidecars::entries(const std::string& first) const {
    // An empty `first` means no lead folder. Otherwise it is standardized so a differently spelled
    // folder still matches its stored key, and the loop skips it so its photos are not listed
    // twice.
    const std::string lead = first.empty() ? std::string() : platform::Paths::standardize(first);
    std::vector<Entry> all = lead.empty() ? std::vector<Entry>{} : in(lead);
    for (const auto& [folder, photos] : folders) {
        if (folder == lead) continue;
        for (const auto& [name, reason] : photos) all.push_back({platform::Paths::join(folder, name), reason});
    }
    return all;
}

std::string UnwrittenSidecars::encoded() const {
    return platform::Json::compact(nlohmann::json{{"folders", folders}});
}

std::optional<UnwrittenSidecars> UnwrittenSidecars::decode(std::string_view text) {
    nlohmann::json object;
    if (!platform::Json::parse(text, object) || !object.is_object()) return std::nullopt;
    const auto folders = object.find("folders");
    if (folders == object.end() || !folders->is_object()) return std::nullopt;
    UnwrittenSidecars record;
    for (const auto& [folder, photos] : folders->items()) {
        // Any bad folder key or value rejects the whole text rather than keeping part of it.
        if (folder.empty() || folder.front() != '/' || !photos.is_object()) return std::nullopt;
        for (const auto& [name, reason] : photos.items()) {
            // A name holding "/" or being "." or ".." would point somewhere other than a file of
            // that folder.
            if (name.empty() || name.find('/') != std::string::npos || name == "." || name == ".." || !reason.is_string())
                return std::nullopt;
            // Keys that standardize to one folder merge into it, the later reason of a shared name
            // winning.
            record.folders[platform::Paths::standardize(folder)][name] = reason.get<std::string>();
        }
    }
    // A folder listed without photos owes nothing.
    std::erase_if(record.folders, [](const auto& folder) { return folder.second.empty(); });
    return record;
}

UnwrittenSidecarsFile UnwrittenSidecarsFile::standard() {
    return {platform::Paths::join(platform::AppFolders::applicationSupport(), "Unwritten Sidecars.json")};
}

UnwrittenSidecarsFile::Loaded UnwrittenSidecarsFile::load() const {
    // A missing file is an empty record and is not counted as damaged.
    if (!platform::Files::attributesFollowingLinks(path)) return {};
    const std::optional<std::string> bytes = platform::Files::readAll(path);
    std::optional<UnwrittenSidecars> record = bytes ? UnwrittenSidecars::decode(*bytes) : std::nullopt;
    // A file that is present but unreadable or undecodable loads empty and is flagged damaged.
    if (!record) return {{}, true};
    return {std::move(*record), false};
}

platform::Status UnwrittenSidecarsFile::save(const UnwrittenSidecars& record) const {
    (void)platform::Files::createDirectories(platform::Paths::parent(path));  // a failure shows in the write below
    return platform::AtomicFile::write(path, record.encoded());
}

}  // namespace corvane
