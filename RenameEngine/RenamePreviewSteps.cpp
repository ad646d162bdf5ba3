// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/RenamePreviewSteps.h"

#include "RenameEngine/CanonicalText.h"
#include "RenameEngine/NameCheck.h"
#include "RenameEngine/NameKey.h"
#include "RenameEngine/NameText.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace corvane::RenamePreviewSteps {
namespace {

// A name in a numbered folder; names collide when their keys are equal (case and composition aside).
struct Slot {
    // Folder numbers come from Listings::of, in the order the subjects first name each folder.
    std::uint32_t folder = 0;
    NameKey key;
    bool operator==(const Slot&) const = default;
};

// Combines the folder number with the key's hash; equality is Slot's own comparison of both
// fields.
struct SlotHash {
    std::size_t operator()(const Slot& slot) const noexcept {
        return HashFeed().add(std::size_t{slot.folder}).add(std::hash<NameKey>()(slot.key)).value();
    }
};

using SlotSet = std::unordered_set<Slot, SlotHash>;

std::string composed(std::string_view text) { return NameText::composed(text); }

NameKey keyOf(const FileName& name) { return NameKey(name.fullName()); }

// Base and extension are composed separately and joined with a dot only when an extension exists,
// so ("photo", "") gives "photo".
std::string fullNameWith(std::string_view base, std::string_view ext) {
    std::string name = composed(base);
    if (!ext.empty()) name += "." + composed(ext);
    return name;
}

}  // namespace

// folderOf[i] is subject i's folder number. batchNames holds each folder's current composed names,
// so listed names that belong to batch files can be told apart.
Listings Listings::of(const std::vector<RenameSubject>& subjects, const FolderContents& folderContents) {
    Listings listings;
    std::unordered_map<std::string, std::uint32_t> numbers;
    std::vector<std::unordered_set<std::string>> batchNames;  // by folder number: composed current names
    listings.folderOf.reserve(subjects.size());
    for (const auto& subject : subjects) {
        // The value is computed before insertion, so new folders get 0, 1, 2, ... in turn. folders
        // and batchNames grow in step, keeping both indexed by that number.
        const auto [it, added] = numbers.try_emplace(composed(subject.folder), static_cast<std::uint32_t>(numbers.size()));
        if (added) {
            listings.folders.emplace_back();
            batchNames.emplace_back();
        }
        listings.folderOf.push_back(it->second);
        batchNames[it->second].insert(composed(subject.name.fullName()));
    }
    for (const auto& [path, names] : folderContents) {
        const auto it = numbers.find(composed(path));
        // Listings of folders that no subject is in are skipped. A batch folder with no listing
        // keeps a null names, which checkNames reports as folderNotListed.
        if (it == numbers.end()) continue;
        Folder& folder = listings.folders[it->second];
        // Of two keys that name one folder canonically, the first met stays.
        if (folder.names) continue;
        folder.names = &names;
        folder.keys.reserve(names.size());
        folder.inBatch.reserve(names.size());
        for (const auto& name : names) {
            // keys and inBatch run parallel to the listing, index for index.
            folder.keys.emplace_back(name);
            folder.inBatch.push_back(batchNames[it->second].count(composed(name)) > 0);
        }
    }
    return listings;
}

std::vector<TwinGroup> orderedGroups(const std::vector<RenameSubject>& subjects, const TwinOptions& options,
                                     BatchOrder order) {
    // position maps each subject to its rank in batch order; groups are then sorted by their
    // primary's rank.
    const std::vector<std::size_t> sequence = batchOrder(order, subjects);
    std::vector<std::size_t> position(subjects.size());
    for (std::size_t i = 0; i < sequence.size(); ++i) position[sequence[i]] = i;
    std::vector<TwinGroup> groups = TwinGroup::group(subjects, options);
    std::sort(groups.begin(), groups.end(),
              [&](const TwinGroup& a, const TwinGroup& b) { return position[a.primary] < position[b.primary]; });
    return groups;
}

// Lists, for each listed folder, the bases of listed files that are not themselves in the batch,
// compared composed. A folder listing "a.jpg" and "b.jpg" with "a.jpg" in the batch gives ["b"].
// Every listed folder gets an entry, possibly empty.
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

void addSuffixes(std::vector<PlannedRename>& items, const std::vector<TwinGroup>& groups, const Listings& listings) {
    // Listed files outside the batch are taken from the start.
    SlotSet taken;
    for (std::uint32_t f = 0; f < listings.folders.size(); ++f) {
        const auto& folder = listings.folders[f];
        for (std::size_t n = 0; n < folder.keys.size(); ++n)
            if (!folder.inBatch[n]) taken.insert({f, folder.keys[n]});
    }
    std::vector<const TwinGroup*> changing;
    for (const auto& group : groups) {
        // A group is numbered when any member's name changes; a wholly unchanged group keeps its
        // names.
        const bool changes = std::any_of(group.members.begin(), group.members.end(),
                                         [&](std::size_t m) { return items[m].changesName(); });
        if (changes) {
            changing.push_back(&group);
            continue;
        }
        // Files that keep their names block them for everyone else.
        for (const std::size_t m : group.members) taken.insert({listings.folderOf[m], keyOf(items[m].newName)});
    }

    // Taken slots only ever grow, so a number refused to one shape of group (its planned base and
    // each member's folder and extension) stays refused: the next group of that shape starts past
    // the numbers already refused or given. A large batch formatted to one name then tests each
    // number once instead of every group testing every number below its own.
    constexpr int lastTestedNumber = 10000;
    std::unordered_map<std::string, int> firstOpen;  // group shape → the first number still worth testing
    std::vector<Slot> slots;
    std::string shape;
    for (const TwinGroup* group : changing) {
        // The candidate is built on the primary's new base and given to every member with that
        // member's own extension.
        const std::string base = items[group->primary].newName.base;
        const auto slotsOf = [&](const std::string& stem) {
            slots.clear();
            for (const std::size_t m : group->members)
                slots.push_back({listings.folderOf[m], NameKey(fullNameWith(stem, items[m].newName.ext))});
        };
        // A candidate fails when any member's slot is taken or two members of the group would land
        // on one slot.
        const auto accepted = [&] {
            for (std::size_t i = 0; i < slots.size(); ++i) {
                if (taken.count(slots[i])) return false;
                for (std::size_t j = 0; j < i; ++j)
                    if (slots[j] == slots[i]) return false;
            }
            return true;
        };
        // Every field is length-prefixed, so different splits of base and extension cannot give
        // the same shape. Base "ab" with one member in folder 0 with extension "jpg" gives
        // "2:ab;0:3:jpg".
        shape.assign(std::to_string(base.size())).append(":").append(base);
        for (const std::size_t m : group->members) {
            const std::string& ext = items[m].newName.ext;
            shape.append(";").append(std::to_string(listings.folderOf[m])).append(":");
            shape.append(std::to_string(ext.size())).append(":").append(ext);
        }
        int& open = firstOpen.try_emplace(shape, 1).first->second;
        int number = open;
        std::string candidate;
        for (;; ++number) {
            // Number 1 leaves the base bare; later numbers give "Trip-2", "Trip-3", and so on. The
            // count starts at the shape's first open number.
            candidate = number == 1 ? base : base + "-" + std::to_string(number);
            slotsOf(candidate);
            // Past the last number tested the candidate is taken as it is; the duplicate check then
            // reports whatever it still collides with.
            if (number > lastTestedNumber || accepted()) break;
        }
        // Once past the limit, open stays at that number, so later groups of the shape take it
        // untested.
        open = number > lastTestedNumber ? number : number + 1;
        for (const std::size_t m : group->members) items[m].newName = FileName(candidate, items[m].newName.ext);
        // The chosen slots become taken, so later groups avoid them.
        for (auto& slot : slots) taken.insert(std::move(slot));
    }
}

// Errors are rebuilt from NameCheck, replacing any held before. uses counts the items landing on
// each slot; every item on a slot used more than once, changed or not, gets duplicateInBatch.
void checkNames(std::vector<PlannedRename>& items, const std::vector<TwinGroup>& groups, const Listings& listings,
                const TwinOptions& options) {
    std::vector<bool> changes(items.size());
    std::vector<Slot> newSlots;
    newSlots.reserve(items.size());
    std::unordered_map<Slot, std::size_t, SlotHash> uses;
    uses.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].errors = NameCheck::errors(items[i].newName);
        changes[i] = items[i].changesName();
        newSlots.push_back({listings.folderOf[i], keyOf(items[i].newName)});
        ++uses[newSlots.back()];
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        if (uses[newSlots[i]] > 1) items[i].errors.push_back(NameError::duplicateInBatch());

    // Listed files outside the batch: by name key, and by twin key for the incomplete-twin check.
    struct OnDisk {
        // Listed name key to the listed name; with insert_or_assign, the last listed name with a
        // key wins.
        std::unordered_map<NameKey, const std::string*> names;
        // Twin key to every listed name outside the batch that shares it.
        std::unordered_map<std::string, std::vector<const std::string*>> twins;
    };
    std::vector<OnDisk> onDisk(listings.folders.size());
    for (std::size_t f = 0; f < listings.folders.size(); ++f) {
        const auto& folder = listings.folders[f];
        if (!folder.names) continue;
        for (std::size_t n = 0; n < folder.keys.size(); ++n) {
            if (folder.inBatch[n]) continue;
            const std::string& name = (*folder.names)[n];
            onDisk[f].names.insert_or_assign(folder.keys[n], &name);
            const FileName parsed = FileName::fromFullName(name);
            if (auto twin = TwinGroup::key(parsed.base, parsed.ext, options)) onDisk[f].twins[*twin].push_back(&name);
        }
    }

    for (std::size_t i = 0; i < items.size(); ++i) {
        // Only renamed items are checked against the listings; in an unlisted folder they get a
        // warning instead.
        if (!changes[i]) continue;
        const std::uint32_t f = listings.folderOf[i];
        if (!listings.folders[f].names) {
            items[i].warnings.push_back(PreviewWarning::folderNotListed());
            continue;
        }
        if (const auto taken = onDisk[f].names.find(newSlots[i].key); taken != onDisk[f].names.end())
            items[i].errors.push_back(NameError::existingFile(*taken->second));
    }

    // A renamed primary whose old twin key matches listed files outside the batch would leave
    // those files behind. They are reported sorted by composed text, and stable_sort keeps listing
    // order among equal texts.
    for (const auto& group : groups) {
        if (!changes[group.primary]) continue;
        auto& primary = items[group.primary];
        const auto twin = TwinGroup::key(primary.subject.name.base, primary.subject.name.ext, options);
        if (!twin) continue;
        const auto& disk = onDisk[listings.folderOf[group.primary]];
        const auto left = disk.twins.find(*twin);
        if (left == disk.twins.end()) continue;
        std::vector<std::pair<std::string, const std::string*>> names;  // composed text, listed name
        for (const std::string* name : left->second) names.emplace_back(composed(*name), name);
        std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<CanonicalText> missing;
        for (const auto& [text, name] : names) missing.emplace_back(*name);
        primary.warnings.push_back(PreviewWarning::incompleteTwins(std::move(missing)));
    }
}

}  // namespace corvane::RenamePreviewSteps
