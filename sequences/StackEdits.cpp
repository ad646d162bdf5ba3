// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sequences/StackEdits.h"

#include "platform/Json.h"
#include "platform/Paths.h"
#include "sequences/SiblingGroups.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace corvane {

namespace {

// Edits are stored and compared by standardized path, so every input path goes through here first.
std::vector<std::string> standardized(const std::vector<std::string>& files) {
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const auto& file : files) paths.push_back(platform::Paths::standardize(file));
    return paths;
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Each frame followed by its twins in the folder's list (the frame alone when it leads no group).
std::vector<std::string> membersOf(const std::vector<std::string>& frames,
                                   const std::unordered_map<std::string, std::vector<std::string>>& twins) {
    std::vector<std::string> members;
    for (const auto& frame : frames) {
        if (const auto group = twins.find(frame); group != twins.end()) {
            // The twin group already starts with the frame itself, followed by its twins.
            members.insert(members.end(), group->second.begin(), group->second.end());
        } else {
            members.push_back(frame);
        }
    }
    return members;
}

}  // namespace

void StackEdits::remove(const std::vector<std::string>& files) {
    const std::vector<std::string> paths = standardized(files);
    // Removed files become singles, which apply keeps out of every detected stack as well as out
    // of the manual groups.
    singles.insert(paths.begin(), paths.end());
    const std::unordered_set<std::string> removed(paths.begin(), paths.end());
    std::vector<Group> kept;
    for (auto& group : groups) {
        std::erase_if(group.frames, [&](const std::string& frame) { return removed.count(frame) > 0; });
        // A group left with fewer than two frames disappears; with [a, b, c] and cover b, removing
        // b leaves [a, c] and the new cover kept[1] = c.
        if (group.frames.size() < 2) continue;
        if (!contains(group.frames, group.cover)) group.cover = group.frames[group.frames.size() / 2];
        kept.push_back(std::move(group));
    }
    groups = std::move(kept);
}

void StackEdits::group(const std::vector<std::string>& files, const std::string& cover, SequenceKind kind) {
    std::vector<std::string> frames;
    for (auto& path : standardized(files))
        if (!contains(frames, path)) frames.push_back(std::move(path));
    if (frames.size() < 2) return;
    const std::unordered_set<std::string> grouped(frames.begin(), frames.end());
    // Grouped files stop being singles, and each file belongs to at most one manual group, because
    // it is taken out of every older group.
    for (const auto& frame : frames) singles.erase(frame);
    std::vector<Group> kept;
    for (auto& group : groups) {
        // A group that keeps two frames keeps its cover even when the cover left: apply then picks one.
        std::erase_if(group.frames, [&](const std::string& frame) { return grouped.count(frame) > 0; });
        if (group.frames.size() >= 2) kept.push_back(std::move(group));
    }
    groups = std::move(kept);
    const std::string coverPath = platform::Paths::standardize(cover);
    Group made;
    // The cover must be one of the new frames; otherwise the first frame is used. The new group is
    // appended last.
    made.cover = grouped.count(coverPath) ? coverPath : frames.front();
    made.frames = std::move(frames);
    made.kind = kind;
    groups.push_back(std::move(made));
}

std::vector<PhotoStack> StackEdits::apply(const std::vector<PhotoStack>& detected, const std::vector<std::string>& files) const {
    // When empty() holds, the detected stacks are returned unchanged and the folder's twins are
    // never computed.
    if (empty()) return detected;
    std::unordered_set<std::string> grouped;
    for (const auto& group : groups) grouped.insert(group.frames.begin(), group.frames.end());
    std::optional<std::unordered_map<std::string, std::vector<std::string>>> twins;
    const auto twinsOfFolder = [&]() -> const std::unordered_map<std::string, std::vector<std::string>>& {
        // Twins are computed lazily, only when a stack is rebuilt or a manual group is built.
        if (!twins) twins = siblingGroups(files);
        return *twins;
    };

    std::vector<PhotoStack> result;
    for (const auto& stack : detected) {
        std::vector<std::string> kept;
        for (const auto& frame : stack.frames) {
            const std::string path = platform::Paths::standardize(frame);
            // A detected frame is dropped when it was made single or now belongs to a manual
            // group.
            if (!singles.count(path) && !grouped.count(path)) kept.push_back(frame);
        }
        // A detected stack reduced to fewer than two frames is dropped; one with nothing removed
        // is copied as it is.
        if (kept.size() < 2) continue;
        if (kept.size() == stack.frames.size()) {
            result.push_back(stack);
            continue;
        }
        PhotoStack rebuilt;
        rebuilt.kind = stack.kind;
        rebuilt.origin = stack.origin;
        rebuilt.members = membersOf(kept, twinsOfFolder());
        // The cover is kept if it survived, else the middle kept frame is used.
        rebuilt.cover = contains(kept, stack.cover) ? stack.cover : kept[kept.size() / 2];
        rebuilt.frames = std::move(kept);
        result.push_back(std::move(rebuilt));
    }

    std::unordered_map<std::string, std::size_t> position;
    // try_emplace keeps the first index when two listed files standardize to the same path.
    for (std::size_t i = 0; i < files.size(); ++i) position.try_emplace(platform::Paths::standardize(files[i]), i);
    for (const auto& group : groups) {
        std::vector<std::size_t> places;
        for (const auto& frame : group.frames)
            if (const auto found = position.find(frame); found != position.end()) places.push_back(found->second);
        // Sorting by folder position lays out a manual stack in the folder's order, whatever order
        // its frames were grouped in; unique removes repeats.
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end()), places.end());
        // A group with fewer than two present files gives no stack but stays among the edits.
        if (places.size() < 2) continue;
        PhotoStack stack;
        stack.kind = group.kind;
        stack.origin = PhotoStack::Origin::manual;
        for (const std::size_t place : places) stack.frames.push_back(files[place]);
        stack.members = membersOf(stack.frames, twinsOfFolder());
        const auto coverPlace = position.find(group.cover);
        // The stored cover is used only when it is present and is one of the stack's frames;
        // otherwise the middle frame is chosen.
        if (coverPlace != position.end() && contains(stack.frames, files[coverPlace->second])) {
            stack.cover = files[coverPlace->second];
        } else {
            stack.cover = stack.frames[stack.frames.size() / 2];
        }
        result.push_back(std::move(stack));
    }
    return result;
}

// Writes {"singles": [...], "groups": [{"frames", "cover", "kind"}...]}, the shape that decode
// reads back.
std::string StackEdits::encoded() const {
    nlohmann::json groupList = nlohmann::json::array();
    for (const auto& group : groups)
        groupList.push_back({{"frames", group.frames}, {"cover", group.cover}, {"kind", std::string(toRaw(group.kind))}});
    const nlohmann::json object = {{"singles", singles}, {"groups", std::move(groupList)}};
    return platform::Json::compact(object);
}

std::optional<StackEdits> StackEdits::decode(std::string_view text) {
    nlohmann::json object;
    // Any malformed part rejects the whole text rather than being skipped.
    if (!platform::Json::parse(text, object) || !object.is_object()) return std::nullopt;
    const auto strings = [](const nlohmann::json& value, std::vector<std::string>& out) {
        if (!value.is_array()) return false;
        for (const auto& item : value) {
            if (!item.is_string()) return false;
            out.push_back(item.get<std::string>());
        }
        return true;
    };
    const auto singles = object.find("singles");
    const auto groups = object.find("groups");
    // "singles" must be present as well, and the strings helper then requires it to be an array of
    // strings.
    if (singles == object.end() || groups == object.end() || !groups->is_array()) return std::nullopt;
    StackEdits edits;
    std::vector<std::string> singleList;
    if (!strings(*singles, singleList)) return std::nullopt;
    edits.singles.insert(singleList.begin(), singleList.end());
    for (const auto& value : *groups) {
        if (!value.is_object()) return std::nullopt;
        const auto frames = value.find("frames");
        const auto cover = value.find("cover");
        if (frames == value.end() || cover == value.end() || !cover->is_string()) return std::nullopt;
        Group group;
        if (!strings(*frames, group.frames)) return std::nullopt;
        group.cover = cover->get<std::string>();
        // "kind" is optional: an unknown kind string becomes hdr, while a missing or non-string
        // kind leaves Group's default.
        if (const auto kind = value.find("kind"); kind != value.end() && kind->is_string())
            group.kind = fromRaw<SequenceKind>(kind->get<std::string>()).value_or(SequenceKind::hdr);
        edits.groups.push_back(std::move(group));
    }
    return edits;
}

}  // namespace corvane
