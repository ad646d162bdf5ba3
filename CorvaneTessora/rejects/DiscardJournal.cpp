// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/rejects/DiscardJournal.h"

#include "CorvaneTessora/rejects/DiscardGroup.h"
#include "CorvaneTessora/rejects/DiscardMover.h"
#include "MediaPreview/PhotoFolder.h"
#include "platform/AppFolders.h"
#include "platform/Json.h"
#include "platform/JsonLines.h"
#include "platform/Paths.h"
#include "platform/Trash.h"
#include "platform/Unicode.h"
#include "platform/Uuid.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <unordered_set>

namespace corvane {

namespace {

using Kind = DiscardJournal::Entry::Kind;

const char* kindText(Kind kind) {
    switch (kind) {
    case Kind::moved: return "moved";
    case Kind::back: return "back";
    case Kind::gone: return "gone";
    case Kind::written: return "written";
    }
    return "moved";
}

std::optional<Kind> kindOf(const std::optional<std::string>& text) {
    for (Kind kind : {Kind::moved, Kind::back, Kind::gone, Kind::written})
        if (text == kindText(kind)) return kind;
    return std::nullopt;
}

std::string stemOf(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Where a sidecar the program made beside a set-aside photo belongs once the photo is back: named
// after the photo's name at home as it is named after the photo's name where it was set aside
// ("IMG_1 2.xmp" or "IMG_1 2.CR3.xmp" beside "IMG_1 2.CR3", which was "IMG_1.CR3" at home).
std::optional<std::string> homeOfNewFile(const DiscardMove& photo, const std::string& file) {
    const std::string name = platform::Paths::fileName(file);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return std::nullopt;
    const std::string stem = matchingName(name.substr(0, dot));
    const std::string extension = name.substr(dot);
    const std::string aside = platform::Paths::fileName(photo.to);
    const std::string home = platform::Paths::fileName(photo.from);
    std::string homeName;
    if (stem == matchingName(aside)) homeName = home + extension;
    else if (stem == matchingName(stemOf(aside))) homeName = stemOf(home) + extension;
    else return std::nullopt;
    return platform::Paths::join(platform::Paths::parent(photo.from), homeName);
}

std::optional<std::string> stringField(const platform::Json::Value& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

}  // namespace

DiscardJournal::DiscardJournal(std::string file) : file_(std::move(file)) {}

std::shared_ptr<DiscardJournal> DiscardJournal::standard() {
    return std::make_shared<DiscardJournal>(
        platform::Paths::join(platform::AppFolders::applicationSupport(), "spostamenti.jsonl"));
}

std::optional<std::string> DiscardJournal::encode(const Entry& entry) {
    // The JSON layer would replace malformed bytes: such a path would come back as another path.
    for (const std::string* text : {&entry.batch, &entry.folder, &entry.from, &entry.to})
        if (!platform::Unicode::isValidUtf8(*text)) return std::nullopt;
    platform::Json::Value object = platform::Json::Value::object();
    object["batch"] = entry.batch;
    object["folder"] = entry.folder;
    object["from"] = entry.from;
    object["to"] = entry.to;
    object["kind"] = kindText(entry.kind);
    object["time"] = platform::Iso8601::format(entry.time);
    if (entry.trashInfo) {
        if (!platform::Unicode::isValidUtf8(*entry.trashInfo)) return std::nullopt;
        object["trashInfo"] = *entry.trashInfo;
    }
    if (entry.identity)
        object["identity"] = platform::Json::Value{{"modified", entry.identity->modified}, {"size", entry.identity->size}};
    return platform::Json::compact(object, true);
}

std::optional<DiscardJournal::Entry> DiscardJournal::decode(std::string_view line) {
    platform::Json::Value object;
    if (!platform::Json::parse(line, object) || !object.is_object()) return std::nullopt;
    Entry entry;
    const auto kind = kindOf(stringField(object, "kind"));
    if (!kind) return std::nullopt;
    entry.kind = *kind;
    const auto batch = stringField(object, "batch");
    const auto folder = stringField(object, "folder");
    const auto from = stringField(object, "from");
    const auto to = stringField(object, "to");
    const auto time = stringField(object, "time");
    if (!batch || !folder || !from || !to || !time) return std::nullopt;
    const auto parsedTime = platform::Iso8601::parse(*time);
    if (!parsedTime) return std::nullopt;
    entry.batch = *batch;
    entry.folder = *folder;
    entry.from = *from;
    entry.to = *to;
    entry.time = *parsedTime;
    if (const auto identity = object.find("identity"); identity != object.end()) {
        if (!identity->is_object()) return std::nullopt;
        const auto modified = identity->find("modified");
        const auto size = identity->find("size");
        if (modified == identity->end() || size == identity->end() || !modified->is_number_integer() ||
            !size->is_number_integer())
            return std::nullopt;
        entry.identity = FileIdentity{size->get<std::int64_t>(), modified->get<std::int64_t>()};
    }
    // A write says what the file is now; without that it says nothing.
    if (entry.kind == Entry::Kind::written && !entry.identity) return std::nullopt;
    // Without it a restore leaves the trash entry alone, which is safe: the line still counts.
    entry.trashInfo = stringField(object, "trashInfo");
    return entry;
}

platform::Status DiscardJournal::append(const std::vector<Entry>& entries) {
    if (entries.empty()) return platform::Status::success();
    std::string block;
    int refused = 0;
    for (const Entry& entry : entries) {
        if (const auto line = encode(entry)) block += *line + "\n";
        else ++refused;
    }
    std::lock_guard guard(lock_);
    platform::Status status = platform::Status::success();
    if (!block.empty()) {
        status = platform::JsonLines::append(file_, block);
        if (status.ok()) ++syncs_;
    }
    if (status.ok() && refused > 0)
        return platform::Status::failure(std::to_string(refused) + " moves not journaled: a path is not UTF-8 text", EILSEQ);
    return status;
}

std::vector<DiscardJournal::Entry> DiscardJournal::read() {
    std::vector<Entry> entries;
    std::lock_guard guard(lock_);
    ++reads_;
    (void)platform::JsonLines::forEachLine(file_, [&](std::string_view line) {
        if (auto entry = decode(line)) entries.push_back(std::move(*entry));
    });  // an absent journal has no entries
    return entries;
}

std::map<std::string, std::vector<DiscardMove>> DiscardJournal::replay() { return replay(read()); }

std::map<std::string, std::vector<DiscardMove>> DiscardJournal::replay(const std::vector<Entry>& entries) {
    return outstanding(entries).moves;
}

DiscardJournal::Outstanding DiscardJournal::outstanding() { return outstanding(read()); }

DiscardJournal::Outstanding DiscardJournal::outstanding(const std::vector<Entry>& entries) {
    std::map<std::string, std::map<std::string, DiscardMove>> moves;  // folder -> set-aside path -> move
    std::map<std::string, std::vector<std::string>> order;            // folder -> set-aside paths
    std::map<std::string, std::string> owner;                         // set-aside path -> folder
    std::map<std::string, std::set<std::string>> made;                // folder -> places of files made there
    for (const Entry& entry : entries) {
        if (entry.kind == Entry::Kind::back || entry.kind == Entry::Kind::gone) {
            if (auto folder = moves.find(entry.folder); folder != moves.end()) folder->second.erase(entry.from);
            continue;
        }
        if (entry.kind == Entry::Kind::written) {
            // The file set aside is now as the program wrote it; the move keeps its place and time.
            auto& kept = moves[entry.folder];
            if (const auto known = kept.find(entry.to); known != kept.end()) {
                known->second.identity = entry.identity;
                continue;
            }
            // A file it made there (a sidecar for a photo without one) comes back with the photo: it
            // counts as one more move, unless the place is another folder's.
            if (const auto previous = owner.find(entry.to); previous != owner.end() && previous->second != entry.folder &&
                                                           moves[previous->second].contains(entry.to))
                continue;
        }
        if (const auto previous = owner.find(entry.to); previous != owner.end() && previous->second != entry.folder)
            moves[previous->second].erase(entry.to);
        owner[entry.to] = entry.folder;
        auto& kept = moves[entry.folder];
        if (!kept.contains(entry.to)) order[entry.folder].push_back(entry.to);
        kept[entry.to] = DiscardMove{entry.from, entry.to, entry.time, entry.identity, entry.trashInfo};
        if (entry.kind == Entry::Kind::written) made[entry.folder].insert(entry.to);
        else made[entry.folder].erase(entry.to);
    }
    Outstanding result;
    for (const auto& [folder, paths] : order) {
        auto& list = result.moves[folder];
        std::unordered_set<std::string> seen;
        const auto& kept = moves[folder];
        for (const std::string& path : paths) {
            if (!seen.insert(path).second) continue;
            const auto move = kept.find(path);
            if (move == kept.end()) continue;
            list.push_back(move->second);
            if (made[folder].contains(path)) result.made[folder].insert(path);
        }
    }
    return result;
}

bool DiscardJournal::recordWrite(const std::string& photoGiven, const std::string& fileGiven) {
    const std::string photo = platform::Paths::standardize(photoGiven);
    const std::string file = platform::Paths::standardize(fileGiven);
    // Only a file in a "_Scartate" folder or in a trash can be one a move set aside: any other write
    // costs no reading of the journal.
    if (platform::Paths::fileName(platform::Paths::parent(photo)) != discardFolderName &&
        !platform::Trash::trashFolderOf(photo))
        return false;
    for (const auto& [folder, moves] : replay()) {
        const DiscardMove* photoMove = nullptr;
        const DiscardMove* fileMove = nullptr;
        for (const DiscardMove& m : moves) {
            if (m.to == photo) photoMove = &m;
            if (m.to == file) fileMove = &m;
        }
        if (!photoMove) continue;
        std::optional<std::string> home;
        if (fileMove) {
            // Beside it in the trash may lie a file of another photo that was set aside: that one is
            // not the program's to vouch for.
            if (DiscardMover::restoreGroupKey(fileMove->from) != DiscardMover::restoreGroupKey(photoMove->from))
                return false;
            home = fileMove->from;
        } else {
            home = homeOfNewFile(*photoMove, file);
        }
        const std::optional<FileIdentity> identity = FileIdentity::ofFile(file);
        if (!home || !identity) return false;
        return append({{Entry::Kind::written, platform::Uuid::random(), folder, *home, file, platform::Clock::now(),
                        identity}})
            .ok();
    }
    return false;
}

std::unordered_map<std::string, std::vector<std::string>> DiscardJournal::setAsidePlaces() {
    std::unordered_map<std::string, std::vector<std::string>> places;
    for (const auto& [folder, moves] : replay())
        for (const DiscardMove& m : moves) places[platform::Paths::standardize(m.from)].push_back(m.to);
    return places;
}

int DiscardJournal::reads() const {
    std::lock_guard guard(lock_);
    return reads_;
}

int DiscardJournal::syncs() const {
    std::lock_guard guard(lock_);
    return syncs_;
}

}  // namespace corvane
