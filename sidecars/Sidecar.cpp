// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/Sidecar.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/PhotoExtensions.h"
#include "platform/Time.h"
#include "platform/Unicode.h"

#include <array>
#include <chrono>
#include <string_view>

namespace corvane::Sidecar {
namespace {

// Names compare after lower-casing, as canonically equivalent texts (a decomposed accent equals a
// precomposed one).
std::string key(std::string_view name) { return platform::Unicode::nfc(platform::Unicode::lowercase(name)); }

// Names starting "._" are macOS companion files and never count as sidecars.
bool isAppleDouble(std::string_view name) { return name.starts_with("._"); }

// The order is the preference order: "/f/IMG_1.CR2" gives "img_1.xmp" first, then "img_1.cr2.xmp",
// both keyed.
std::array<std::string, 2> candidates(const std::string& photo) {
    const std::string name = platform::Paths::fileName(photo);
    return {key(platform::Paths::baseName(name) + ".xmp"), key(name + ".xmp")};
}

// The writer's temporary file: "." + a sidecar's name + ".corvane-" + an upper-case UUID + ".tmp".
bool isOurTemporary(std::string_view name) {
    constexpr std::string_view marker = ".corvane-", suffix = ".tmp";
    constexpr std::size_t uuidLength = 36;
    // The outer dot and ".tmp" are stripped before the UUID is looked for at the end.
    if (!name.starts_with('.') || !name.ends_with(suffix)) return false;
    name.remove_prefix(1);
    name.remove_suffix(suffix.size());
    // This guards the substr below. The name needs room for the 36-character UUID and ".corvane-".
    if (name.size() < uuidLength + marker.size()) return false;
    const std::string_view uuid = name.substr(name.size() - uuidLength);
    for (std::size_t i = 0; i < uuid.size(); ++i) {
        const char c = uuid[i];
        // Hyphens must sit at 8, 13, 18 and 23, with upper-case hex digits everywhere else, so a
        // lower-case UUID is not ours.
        const bool fits = (i == 8 || i == 13 || i == 18 || i == 23) ? c == '-' : ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
        if (!fits) return false;
    }
    name.remove_suffix(uuidLength);
    if (!name.ends_with(marker)) return false;
    name.remove_suffix(marker.size());
    // More than four characters are required, so a bare ".xmp" with no name before it is rejected.
    // The suffix is compared case-insensitively.
    return name.size() > 4 && key(name.substr(name.size() - 4)) == ".xmp";
}

// A write killed between its temporary file and the rename leaves the file behind for good. One
// older than a minute belongs to no running write (a write takes milliseconds), so it goes.
void removeIfStaleTemporary(const std::string& folder, const std::string& name) {
    constexpr double staleAfterSeconds = 60;
    if (!isOurTemporary(name)) return;
    const std::string path = platform::Paths::join(folder, name);
    const auto attributes = platform::Files::attributes(path);
    const double now = std::chrono::duration<double>(platform::Clock::now().time_since_epoch()).count();
    // Only regular files are removed. A failed removal is ignored, and the file is tried again on
    // a later findAll.
    if (attributes && attributes->isRegular && now - attributes->modified > staleAfterSeconds)
        (void)platform::Files::remove(path);
}

std::vector<std::string> listing(const std::string& folder) {
    // A folder that can't be listed reads as empty, so no sidecar is found rather than an error
    // raised.
    return platform::Files::list(folder).value_or(std::vector<std::string>{});
}

}  // namespace

bool supports(const std::string& photo) {
    return platform::PhotoExtensions::has(platform::PhotoExtensions::sidecarOwners(), photo);
}

std::optional<std::string> find(const std::string& photo) {
    const std::string folder = platform::Paths::parent(photo);
    const std::vector<std::string> names = listing(folder);
    // Candidates form the outer loop, so "<base>.xmp" wins even when "<name>.<ext>.xmp" is listed
    // first.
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
        // Unsupported photos are skipped before their folder is listed, so a folder holding only
        // JPEGs is never read or cleaned.
        if (!supports(photo)) continue;
        const std::string folder = platform::Paths::parent(photo);
        auto index = indexes.find(folder);
        if (index == indexes.end()) {
            index = indexes.emplace(folder, std::unordered_map<std::string, std::string>{}).first;
            for (const std::string& name : listing(folder)) {
                // Stale temporaries are cleared here only, once per folder per call, and not in
                // find or url.
                removeIfStaleTemporary(folder, name);
                if (isAppleDouble(name)) continue;
                std::string k = key(name);
                // emplace keeps the first listed of names equal after keying, such as "A.xmp" and
                // "a.XMP".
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
    // The new name keeps the photo's own case: "/f/IMG_1.CR2" gives "/f/IMG_1.xmp". Unlike
    // findAll, this does not check supports.
    return platform::Paths::join(folder, platform::Paths::baseName(platform::Paths::fileName(photo)) + ".xmp");
}

}  // namespace corvane::Sidecar
