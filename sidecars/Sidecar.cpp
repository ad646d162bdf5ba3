// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/Sidecar.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"

#include <array>
#include <string_view>

namespace corvane::Sidecar {
namespace {

// Names compare after lower-casing, as canonically equivalent texts (a decomposed accent equals a
// precomposed one).
std::string key(std::string_view name) { return platform::Unicode::nfc(platform::Unicode::lowercase(name)); }

bool isAppleDouble(std::string_view name) { return name.starts_with("._"); }

std::array<std::string, 2> candidates(const std::string& photo) {
    const std::string name = platform::Paths::fileName(photo);
    return {key(platform::Paths::baseName(name) + ".xmp"), key(name + ".xmp")};
}

std::vector<std::string> listing(const std::string& folder) {
    return platform::Files::list(folder).value_or(std::vector<std::string>{});
}

}  // namespace

bool supports(const std::string& photo) {
    static constexpr std::array<std::string_view, 15> extensions = {
        "arw", "sr2", "cr2", "cr3", "crw", "nef", "nrw", "raf", "orf", "rw2", "rwl", "pef", "3fr", "fff", "iiq"};
    const std::string extension = platform::Paths::lowercaseExtension(photo);
    for (std::string_view known : extensions)
        if (extension == known) return true;
    return false;
}

std::optional<std::string> find(const std::string& photo) {
    const std::string folder = platform::Paths::parent(photo);
    const std::vector<std::string> names = listing(folder);
    for (const std::string& candidate : candidates(photo)) {
        for (const std::string& name : names)
            if (!isAppleDouble(name) && key(name) == candidate) return platform::Paths::join(folder, name);
    }
    return std::nullopt;
}

std::unordered_map<std::string, std::string> findAll(const std::vector<std::string>& photos) {
    std::unordered_map<std::string, std::string> found;
    // Per folder: lower-cased sidecar name -> name on disk, the first listed winning.
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> indexes;
    for (const std::string& photo : photos) {
        if (!supports(photo)) continue;
        const std::string folder = platform::Paths::parent(photo);
        auto index = indexes.find(folder);
        if (index == indexes.end()) {
            index = indexes.emplace(folder, std::unordered_map<std::string, std::string>{}).first;
            for (const std::string& name : listing(folder)) {
                if (isAppleDouble(name)) continue;
                std::string k = key(name);
                if (k.ends_with(".xmp")) index->second.emplace(std::move(k), name);
            }
        }
        for (const std::string& candidate : candidates(photo)) {
            if (const auto hit = index->second.find(candidate); hit != index->second.end()) {
                found.emplace(photo, platform::Paths::join(folder, hit->second));
                break;
            }
        }
    }
    return found;
}

std::string url(const std::string& photo) {
    if (auto existing = find(photo)) return *existing;
    const std::string folder = platform::Paths::parent(photo);
    return platform::Paths::join(folder, platform::Paths::baseName(platform::Paths::fileName(photo)) + ".xmp");
}

}  // namespace corvane::Sidecar
