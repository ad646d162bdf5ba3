// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/RenamePreviewSteps.h"

#include "RenameEngine/CanonicalText.h"
#include "RenameEngine/NameCheck.h"
#include "RenameEngine/NameKey.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace corvane::RenamePreviewSteps {
namespace {

// A name in a folder. Folders compare by canonical equivalence like every text of the library, so
// they are held composed; names collide when their keys are equal (case and composition aside).
struct Slot {
    std::string folder;
    NameKey key;
    bool operator==(const Slot&) const = default;
};

struct SlotHash {
    std::size_t operator()(const Slot& slot) const noexcept {
        return HashFeed().add(std::hash<std::string>()(slot.folder)).add(std::hash<NameKey>()(slot.key)).value();
    }
};

using SlotSet = std::unordered_set<Slot, SlotHash>;

std::string composed(std::string_view text) { return platform::Unicode::nfc(text); }

// The listings by composed folder path; of two keys that name the same folder, the first stays.
std::unordered_map<std::string, const std::vector<std::string>*> listingsByFolder(const FolderContents& folderContents) {
    std::unordered_map<std::string, const std::vector<std::string>*> listings;
    listings.reserve(folderContents.size());
    for (const auto& [folder, names] : folderContents) listings.try_emplace(composed(folder), &names);
    return listings;
}

std::string fullNameWith(std::string_view base, std::string_view ext) {
    std::string name = composed(base);
    if (!ext.empty()) name += "." + composed(ext);
    return name;
}

}  // namespace

std::vector<TwinGroup> orderedGroups(const std::vector<RenameSubject>& subjects, const TwinOptions& options,
                                     BatchOrder order) {
    const std::vector<std::size_t> sequence = batchOrder(order, subjects);
    std::vector<std::size_t> position(subjects.size());
    for (std::size_t i = 0; i < sequence.size(); ++i) position[sequence[i]] = i;
    std::vector<TwinGroup> groups = TwinGroup::group(subjects, options);
    std::sort(groups.begin(), groups.end(),
              [&](const TwinGroup& a, const TwinGroup& b) { return position[a.primary] < position[b.primary]; });
    return groups;
}

FolderContents existingStems(const FolderContents& folderContents, const std::vector<RenameSubject>& subjects) {
    std::unordered_map<std::string, std::unordered_set<std::string>> batchNames;  // composed folder → composed full names
    for (const auto& subject : subjects) batchNames[composed(subject.folder)].insert(composed(subject.name.fullName()));
    FolderContents stems;
    for (const auto& [folder, names] : folderContents) {
        const auto batch = batchNames.find(composed(folder));
        auto& list = stems[folder];
        for (const auto& name : names) {
            if (batch != batchNames.end() && batch->second.count(composed(name))) continue;
            list.push_back(FileName::fromFullName(name).base);
        }
    }
    return stems;
}

void addSuffixes(std::vector<PlannedRename>& items, const std::vector<TwinGroup>& groups,
                 const FolderContents& folderContents) {
    std::vector<std::string> folders;
    folders.reserve(items.size());
    SlotSet current;
    for (const auto& item : items) {
        folders.push_back(composed(item.subject.folder));
        current.insert({folders.back(), NameKey(item.subject.name.fullName())});
    }
    SlotSet taken;
    for (const auto& [folder, names] : folderContents) {
        const std::string listed = composed(folder);
        for (const auto& name : names) {
            Slot slot{listed, NameKey(name)};
            if (!current.count(slot)) taken.insert(std::move(slot));
        }
    }
    std::vector<const TwinGroup*> changing;
    for (const auto& group : groups) {
        const bool changes = std::any_of(group.members.begin(), group.members.end(),
                                         [&](std::size_t m) { return items[m].changesName(); });
        if (changes) {
            changing.push_back(&group);
            continue;
        }
        // Files that keep their names block them for everyone else.
        for (const std::size_t m : group.members) taken.insert({folders[m], NameKey(items[m].newName.fullName())});
    }

    constexpr int lastTestedNumber = 10000;
    std::vector<Slot> slots;
    for (const TwinGroup* group : changing) {
        const std::string base = items[group->primary].newName.base;
        std::string candidate = base;
        const auto slotsOf = [&](const std::string& stem) {
            slots.clear();
            for (const std::size_t m : group->members)
                slots.push_back({folders[m], NameKey(fullNameWith(stem, items[m].newName.ext))});
        };
        const auto accepted = [&] {
            for (std::size_t i = 0; i < slots.size(); ++i) {
                if (taken.count(slots[i])) return false;
                for (std::size_t j = 0; j < i; ++j)
                    if (slots[j] == slots[i]) return false;
            }
            return true;
        };
        int number = 1;
        for (;;) {
            slotsOf(candidate);
            if (accepted()) break;
            ++number;
            candidate = base + "-" + std::to_string(number);
            // Past the last number tested the candidate is taken as it is; the duplicate check then
            // reports whatever it still collides with.
            if (number > lastTestedNumber) {
                slotsOf(candidate);
                break;
            }
        }
        for (const std::size_t m : group->members) items[m].newName = FileName(candidate, items[m].newName.ext);
        for (auto& slot : slots) taken.insert(std::move(slot));
    }
}

void checkNames(std::vector<PlannedRename>& items, const std::vector<TwinGroup>& groups,
                const FolderContents& folderContents, const TwinOptions& options) {
    for (auto& item : items) item.errors = NameCheck::errors(item.newName);

    std::vector<std::string> folders;
    folders.reserve(items.size());
    std::unordered_map<Slot, std::size_t, SlotHash> newSlots;
    std::vector<Slot> slotOfItem;
    slotOfItem.reserve(items.size());
    for (const auto& item : items) {
        folders.push_back(composed(item.subject.folder));
        slotOfItem.push_back({folders.back(), NameKey(item.newName.fullName())});
        ++newSlots[slotOfItem.back()];
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        if (newSlots[slotOfItem[i]] > 1) items[i].errors.push_back(NameError::duplicateInBatch());

    // Files on disk, batch files left out: by name key, and by twin key for the incomplete-twin check.
    struct FolderOnDisk {
        std::unordered_map<NameKey, const std::string*> names;
        std::unordered_map<std::string, std::vector<const std::string*>> twins;
    };
    std::unordered_map<std::string, std::unordered_set<NameKey>> batchKeys;
    for (std::size_t i = 0; i < items.size(); ++i) batchKeys[folders[i]].insert(NameKey(items[i].subject.name.fullName()));
    const auto listings = listingsByFolder(folderContents);
    std::unordered_map<std::string, FolderOnDisk> onDisk;
    for (const auto& [folder, names] : listings) {
        const auto batch = batchKeys.find(folder);
        FolderOnDisk& disk = onDisk[folder];
        for (const auto& name : *names) {
            NameKey key(name);
            if (batch != batchKeys.end() && batch->second.count(key)) continue;
            disk.names.insert_or_assign(std::move(key), &name);
            const FileName parsed = FileName::fromFullName(name);
            if (auto twin = TwinGroup::key(parsed.base, parsed.ext, options)) disk.twins[*twin].push_back(&name);
        }
    }

    for (std::size_t i = 0; i < items.size(); ++i) {
        auto& item = items[i];
        if (!item.changesName()) continue;
        const auto disk = onDisk.find(folders[i]);
        if (disk == onDisk.end()) {
            item.warnings.push_back(PreviewWarning::folderNotListed());
            continue;
        }
        if (const auto taken = disk->second.names.find(slotOfItem[i].key); taken != disk->second.names.end())
            item.errors.push_back(NameError::existingFile(*taken->second));
    }

    for (const auto& group : groups) {
        auto& primary = items[group.primary];
        if (!primary.changesName()) continue;
        const auto twin = TwinGroup::key(primary.subject.name.base, primary.subject.name.ext, options);
        if (!twin) continue;
        const auto disk = onDisk.find(folders[group.primary]);
        if (disk == onDisk.end()) continue;
        const auto left = disk->second.twins.find(*twin);
        if (left == disk->second.twins.end()) continue;
        std::vector<std::pair<std::string, const std::string*>> names;  // composed text, listed name
        for (const std::string* name : left->second) names.emplace_back(composed(*name), name);
        std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<CanonicalText> missing;
        for (const auto& [text, name] : names) missing.emplace_back(*name);
        primary.warnings.push_back(PreviewWarning::incompleteTwins(std::move(missing)));
    }
}

}  // namespace corvane::RenamePreviewSteps
