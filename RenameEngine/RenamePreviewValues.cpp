// SPDX-License-Identifier: LicenseRef-Proprietary
// The value types of the rename preview: duplicate policy, warnings, planned renames and the plan.
#include "RenameEngine/PlannedRename.h"
#include "RenameEngine/RenamePreview.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>

namespace corvane {

// Gives the raw text that stands for a policy in JSON. `fromRaw` below turns text back into a
// policy by matching against this function, so the two always agree.
std::string_view toRaw(DuplicatePolicy policy) {
    switch (policy) {
        case DuplicatePolicy::markError: return "markError";
        case DuplicatePolicy::addSuffix: return "addSuffix";
    }
    // Reached only by a value that is neither enumerator, which then reads as "markError".
    return "markError";
}

template <>
std::optional<DuplicatePolicy> fromRaw<DuplicatePolicy>(std::string_view raw) {
    // Tries each enumerator in turn. A policy left out of this list could be written but never
    // read back.
    for (const auto policy : {DuplicatePolicy::markError, DuplicatePolicy::addSuffix})
        if (toRaw(policy) == raw) return policy;
    // Any text that matches no raw value gives no policy, and that includes empty text.
    return std::nullopt;
}

namespace RenameJson {

Value encode(DuplicatePolicy policy) { return std::string(toRaw(policy)); }

DuplicatePolicy readDuplicatePolicy(const Value& value, const CodingPath& path) {
    return readRaw<DuplicatePolicy>(value, "DuplicatePolicy", path);
}

}  // namespace RenameJson

// The kind goes in first, so two warnings of different kinds differ even when their payloads hash
// alike. After it, only the fields that belong to that kind are fed.
std::size_t PreviewWarning::hash() const {
    HashFeed feed;
    feed.add(static_cast<std::size_t>(kind));
    switch (kind) {
        case Kind::rule: feed.add(rule.hash()); break;
        case Kind::incompleteTwins:
            // The count goes in before the names, which marks where this list ends.
            feed.add(missing.size());
            for (const auto& name : missing) feed.add(name);
            break;
        case Kind::folderNotListed: break;
    }
    return feed.value();
}

// Compares canonical forms of the full names. A name that differs from the current one only in
// Unicode composition therefore counts as unchanged.
bool PlannedRename::changesName() const {
    return CanonicalText(newName.fullName()) != CanonicalText(subject.name.fullName());
}

// Errors outrank warnings, and warnings outrank the name test. An item that has a warning but
// keeps its name reports `warning`, not `unchanged`.
PreviewStatus PlannedRename::status() const {
    if (!errors.empty()) return PreviewStatus::error;
    if (!warnings.empty()) return PreviewStatus::warning;
    return changesName() ? PreviewStatus::ok : PreviewStatus::unchanged;
}

std::size_t PlannedRename::hash() const {
    HashFeed feed;
    feed.add(std::hash<RenameSubject>()(subject)).add(std::hash<FileName>()(newName));
    // The presence flag goes in first, so a missing primary index hashes apart from index 0.
    feed.add(primaryIndex.has_value());
    if (primaryIndex) feed.add(*primaryIndex);
    feed.add(errors.size());
    for (const auto& error : errors) feed.add(error.hash());
    feed.add(warnings.size());
    for (const auto& warning : warnings) feed.add(warning.hash());
    return feed.value();
}

bool RenamePreview::hasErrors() const {
    return std::any_of(items.begin(), items.end(), [](const PlannedRename& item) { return !item.errors.empty(); });
}

// Counts every item whose name changes, errors or not. It can therefore be larger than the number
// of renames that are free of errors.
std::size_t RenamePreview::renameCount() const {
    return static_cast<std::size_t>(
        std::count_if(items.begin(), items.end(), [](const PlannedRename& item) { return item.changesName(); }));
}

std::size_t RenamePreview::hash() const {
    HashFeed feed;
    feed.add(items.size());
    for (const auto& item : items) feed.add(item.hash());
    feed.add(changedFiles.size());
    for (const auto& [rule, count] : changedFiles) feed.add(rule.hash()).add(count);
    return feed.value();
}

}  // namespace corvane
