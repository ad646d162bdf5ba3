// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/TwinGroup.h"

#include "RenameEngine/CanonicalText.h"
#include "RenameEngine/NameKey.h"
#include "RenameEngine/NameText.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <unordered_map>

namespace corvane {
namespace {

// Lower ranks win the primary role: raw 0, image 1, video, audio, pdf and other 2, sidecar 3.
int kindRank(std::string_view ext) {
    switch (fileKind(ext)) {
        case FileKind::raw: return 0;
        case FileKind::image: return 1;
        case FileKind::sidecar: return 3;
        case FileKind::video:
        case FileKind::audio:
        case FileKind::pdf:
        case FileKind::other: return 2;
    }
    return 2;
}

// The folder as given and the twin key; folders compare by canonical equivalence like every text
// of the library, so the folder part is composed.
struct GroupingKey {
    std::string folder;
    std::string twin;
    bool operator==(const GroupingKey&) const = default;
};

struct GroupingKeyHash {
    std::size_t operator()(const GroupingKey& key) const noexcept {
        const std::hash<std::string> hash;
        // Both parts feed the hash, so the same twin key in two folders hashes apart.
        return HashFeed().add(hash(key.folder)).add(hash(key.twin)).value();
    }
};

// `members` must not be empty; it holds indices in ascending order because `group` adds them in
// subject order. The lowest kind rank wins, and among equal ranks the name that sorts first
// numerically.
std::size_t choosePrimary(const std::vector<std::size_t>& members, const std::vector<RenameSubject>& subjects) {
    std::size_t best = members.front();
    int bestRank = kindRank(subjects[best].name.ext);
    std::string bestName = subjects[best].name.fullName();
    for (std::size_t i = 1; i < members.size(); ++i) {
        const std::size_t c = members[i];
        const int rank = kindRank(subjects[c].name.ext);
        if (rank > bestRank) continue;
        std::string name = subjects[c].name.fullName();
        // Names the comparison finds the same keep the lower index, which is the best already.
        if (rank == bestRank && platform::Unicode::compareNumeric(name, bestName) >= 0) continue;
        best = c;
        bestRank = rank;
        bestName = std::move(name);
    }
    return best;
}

}  // namespace

std::optional<std::string> TwinGroup::key(std::string_view base, std::string_view ext, bool isEnabled,
                                          const std::set<std::string>& extensions) {
    // Every dot-separated piece of the extension, composed and lower-cased, must be in the set:
    // "tar.gz" needs both "tar" and "gz"; empty pieces from leading, doubled or trailing dots are
    // skipped.
    if (!isEnabled || ext.empty()) return std::nullopt;
    std::size_t begin = 0;
    while (begin <= ext.size()) {
        const std::size_t end = std::min(ext.find('.', begin), ext.size());
        if (end > begin) {
            const std::string piece = platform::Unicode::lowercase(platform::Unicode::nfc(ext.substr(begin, end - begin)));
            if (!extensions.count(piece)) return std::nullopt;
        }
        begin = end + 1;
    }
    // Files of the same base key become twins, whatever their extensions.
    return NameKey(base).value();
}

std::vector<TwinGroup> TwinGroup::group(const std::vector<RenameSubject>& subjects, const TwinOptions& options) {
    std::vector<TwinGroup> groups;
    std::unordered_map<GroupingKey, std::size_t, GroupingKeyHash> slotOfKey;  // key → index in `twins`
    std::vector<std::vector<std::size_t>> twins;
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        const RenameSubject& subject = subjects[i];
        auto twin = key(subject.name.base, subject.name.ext, options);
        if (!twin) {
            // A file with no twin key stands alone as the primary of its own group.
            groups.push_back({i, {i}});
            continue;
        }
        // The folder is composed so two spellings of the same folder group together.
        GroupingKey groupingKey{NameText::composed(subject.folder), std::move(*twin)};
        // A new key takes the next slot in `twins`; an existing key returns its slot, so members
        // keep their subject order.
        const auto [it, inserted] = slotOfKey.try_emplace(std::move(groupingKey), twins.size());
        if (inserted) twins.emplace_back();
        twins[it->second].push_back(i);
    }
    for (auto& members : twins) {
        // A lone member is its own primary without ranking.
        const std::size_t primary = members.size() == 1 ? members.front() : choosePrimary(members, subjects);
        groups.push_back({primary, std::move(members)});
    }
    // Each subject belongs to exactly one group, so primaries are distinct and groups come out in
    // the order of their primaries.
    std::stable_sort(groups.begin(), groups.end(), [](const TwinGroup& a, const TwinGroup& b) { return a.primary < b.primary; });
    return groups;
}

std::size_t TwinGroup::hash() const {
    HashFeed feed;
    // The member count goes in before the members, and members are fed in order, so the same
    // indices in another order hash differently.
    feed.add(primary).add(members.size());
    for (const std::size_t member : members) feed.add(member);
    return feed.value();
}

}  // namespace corvane
