// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/rejects/DiscardGroup.h"

#include "CullCore/CullStore.h"
#include "MediaPreview/PhotoFolder.h"
#include "platform/FileMoves.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"
#include "sidecars/Sidecar.h"
#include "sidecars/SidecarMarks.h"

#include <sys/stat.h>

#include <algorithm>
#include <unordered_map>

namespace corvane {

namespace {

using platform::Paths::join;
using platform::Paths::parent;
using platform::Paths::fileName;

// Only the first two bytes are compared, so a name shorter than two bytes never matches.
bool isAppleDouble(std::string_view name) { return name.substr(0, 2) == "._"; }

// The name without its last extension ("IMG.0001.CR3" -> "IMG.0001").
std::string withoutExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    // A name with no dot, or whose only dot leads it (".xmp"), is its own stem, so a hidden file
    // is never cut down to an empty base.
    if (dot == std::string_view::npos || dot == 0) return std::string(name);
    return std::string(name.substr(0, dot));
}

// Splits the standardized path at each '/' and compares every component exactly with
// discardFolderName, so a file at any depth below such a folder counts, while a component that
// merely contains that name does not.
bool insideDiscardFolder(const std::string& path) {
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (std::string_view(path).substr(start, end - start) == discardFolderName) return true;
        start = end + 1;
    }
    return false;
}

using platform::Files::exists;

}  // namespace

std::string matchingName(std::string_view name) { return platform::Unicode::lowercase(platform::Unicode::nfc(name)); }

std::vector<DiscardGroup> discardGroups(const std::vector<std::string>& rejected, const CullStore& store) {
    // The lambda holds the store by reference and is used only within this call.
    return discardGroups(rejected, [&store](const std::string& path) { return store.marks(path); });
}

namespace {

// A folder entry with the normalized forms the grouping compares, worked out once per listing
// rather than once per reject.
struct ListedName {
    std::string name;
    std::string nfc;       // to find a reject's own name
    std::string stem;      // matchingName of the name without its extension
    std::string matching;  // matchingName of the whole name
};

std::vector<ListedName> listNames(const std::string& folder) {
    std::vector<ListedName> listed;
    // A folder that cannot be listed gives an empty listing, so each reject in it fails the listed
    // test below and forms no group.
    for (std::string& name : platform::Files::list(folder).value_or(std::vector<std::string>{})) {
        ListedName entry{std::move(name), {}, {}, {}};
        entry.nfc = platform::Unicode::nfc(entry.name);
        entry.stem = matchingName(withoutExtension(entry.name));
        entry.matching = matchingName(entry.name);
        listed.push_back(std::move(entry));
    }
    return listed;
}

}  // namespace

std::vector<DiscardGroup> discardGroups(const std::vector<std::string>& rejected, const MarksLookup& marks) {
    std::unordered_map<std::string, std::vector<ListedName>> listings;
    std::unordered_set<std::string> taken;
    std::vector<DiscardGroup> groups;
    for (const std::string& given : rejected) {
        // Standardized first so that the discard-folder test, the folder key of the listing cache
        // and the taken key all agree for paths spelled differently.
        const std::string path = platform::Paths::standardize(given);
        if (insideDiscardFolder(path)) continue;  // set aside already
        const std::string folder = parent(path);
        auto listing = listings.find(folder);
        if (listing == listings.end())
            listing = listings.emplace(folder, listNames(folder)).first;
        const std::vector<ListedName>& names = listing->second;
        const std::string ownName = platform::Unicode::nfc(fileName(path));
        // Compared in composed form so that a reject the store keeps composed still finds its
        // entry when the disk lists it decomposed.
        const bool listed = std::any_of(names.begin(), names.end(),
                                        [&](const ListedName& entry) { return entry.nfc == ownName; });
        if (!listed) continue;  // no longer there under that name
        const std::string base = matchingName(withoutExtension(ownName));
        // Taken before the keep test: a second reject of the same base name never forms a group.
        if (!taken.insert(folder + "/" + base).second) continue;

        // The reject itself is among the twins when its own name passes isPhoto; e.g. "IMG_1.CR3"
        // and "img_1.jpg" both have the stem "img_1".
        std::vector<std::string> twins;
        for (const ListedName& entry : names)
            if (!isAppleDouble(entry.name) && entry.stem == base && PhotoFolder::isPhoto(entry.name))
                twins.push_back(entry.name);
        // One twin kept in the store is enough to drop the whole group, so the reject's RAW is
        // never set aside while its JPEG is kept.
        const bool kept = std::any_of(twins.begin(), twins.end(), [&](const std::string& twin) {
            return marks(platform::Unicode::nfc(join(folder, twin))).isKept();
        });
        if (kept) continue;

        // Both sidecar styles are collected: for "IMG_1.CR3" these are "img_1.xmp" and
        // "img_1.cr3.xmp", matched against each entry's lower-cased composed name.
        std::unordered_set<std::string> sidecarNames{base + ".xmp"};
        for (const std::string& twin : twins) sidecarNames.insert(matchingName(twin) + ".xmp");
        std::vector<std::string> members = twins;
        for (const ListedName& entry : names)
            if (!isAppleDouble(entry.name) && sidecarNames.contains(entry.matching)) members.push_back(entry.name);
        // Ordered by Unicode scalar values; the stable sort keeps listing order among names that
        // compare equal.
        std::stable_sort(members.begin(), members.end(), [](const std::string& a, const std::string& b) {
            return platform::Unicode::compareScalars(a, b) < 0;
        });
        DiscardGroup group;
        for (const std::string& name : members) group.files.push_back(join(folder, name));
        groups.push_back(std::move(group));
    }
    return groups;
}

bool sidecarShowsKeep(const std::string& file, const DiscardGroup& group,
                      const std::unordered_set<std::string>& rejectedPaths) {
    if (!Sidecar::supports(file)) return false;
    const std::string name = matchingName(fileName(file));
    const std::string byBase = matchingName(withoutExtension(fileName(file))) + ".xmp";
    const std::string byName = name + ".xmp";
    std::optional<std::string> sidecar;
    // The "<base>.xmp" sidecar is preferred; "<name>.xmp" is looked for only when no member has
    // the first form.
    for (const std::string& member : group.files)
        if (matchingName(fileName(member)) == byBase) {
            sidecar = member;
            break;
        }
    if (!sidecar)
        for (const std::string& member : group.files)
            if (matchingName(fileName(member)) == byName) {
                sidecar = member;
                break;
            }
    if (!sidecar) return false;
    const auto bytes = platform::Files::readAll(*sidecar);
    if (!bytes) return false;
    const auto marks = SidecarMarks::read(*bytes);
    if (!marks) return false;
    // A keep mark in the sidecar always wins; otherwise a rejected member whose sidecar carries
    // any flag other than reject also keeps the group, because the sidecar disagrees with the
    // store.
    if (marks->isKept()) return true;
    return rejectedPaths.contains(platform::Unicode::nfc(platform::Paths::standardize(file))) &&
           marks->flag != Flag::reject;
}

std::vector<DiscardGroup> dropKeptGroups(const std::vector<DiscardGroup>& groups,
                                         const std::unordered_set<std::string>& rejectedPaths) {
    std::vector<DiscardGroup> left;
    for (const DiscardGroup& group : groups) {
        const bool keeps = std::any_of(group.files.begin(), group.files.end(), [&](const std::string& member) {
            return sidecarShowsKeep(member, group, rejectedPaths);
        });
        if (!keeps) left.push_back(group);
    }
    return left;
}

std::vector<std::string> freeNames(const std::vector<std::string>& files, const std::string& folder) {
    if (files.empty()) return {};
    // A name is taken also by an entry that differs only in its Unicode form or its case
    // ("Caffè" composed or decomposed): the folder's names are matched the way groups match them.
    std::unordered_set<std::string> taken;
    for (const std::string& entry : platform::Files::list(folder).value_or(std::vector<std::string>{}))
        taken.insert(matchingName(entry));
    // The loop ends only when a value of n leaves every target free; at each n it stops at the
    // first clash and tries n+1.
    for (int n = 1;; ++n) {
        std::vector<std::string> targets;
        bool free = true;
        for (const std::string& file : files) {
            std::string name = fileName(file);
            if (n > 1) {
                // The first dot is used rather than the last, so "IMG_1.CR3" and "IMG_1.CR3.xmp"
                // become "IMG_1 2.CR3" and "IMG_1 2.CR3.xmp" and still match each other.
                const std::size_t dot = name.find('.');
                std::string suffix(" ");
                suffix += std::to_string(n);
                name.insert(dot == std::string::npos ? name.size() : dot, suffix);
            }
            targets.push_back(join(folder, name));
            // exists catches the exact spelling on disk; taken catches an entry that differs only
            // in case or Unicode form.
            if (exists(targets.back()) || taken.contains(matchingName(name))) {
                free = false;
                break;
            }
        }
        if (free) return targets;
    }
}

bool isOwnNewSidecar(const std::string& file, const std::optional<platform::TimePoint>& since) {
    // The exact attribute the application's packet template writes.
    static constexpr std::string_view ownToolkit = "x:xmptk=\"Corvane Tessora\"";
    struct stat info {};
    // The size is checked before reading so that a large file is never loaded; the read size is
    // checked again because the file may have grown in between.
    if (::stat(file.c_str(), &info) != 0 || info.st_size >= 65536) return false;
    const auto bytes = platform::Files::readAll(file);
    if (!bytes || bytes->size() >= 65536) return false;
    if (!platform::Unicode::isValidUtf8(*bytes)) return false;
    if (bytes->find(ownToolkit) == std::string::npos) return false;
    if (bytes->find("crs:") != std::string::npos) return false;
    if (!since) return true;
    const auto born = platform::FileMoves::birthTime(file);
    if (!born) return false;
    // The allowance is two seconds: a file born one second before `since` counts as new, one born
    // three seconds before does not.
    return *born >= *since - std::chrono::seconds(2);
}

}  // namespace corvane
