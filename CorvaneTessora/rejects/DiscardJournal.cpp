// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/rejects/DiscardJournal.h"

#include "CorvaneTessora/rejects/DiscardGroup.h"
#include "CorvaneTessora/rejects/DiscardMover.h"
#include "MediaPreview/PhotoFolder.h"
#include "platform/AppFolders.h"
#include "platform/Files.h"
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
    case Kind::changed: return "changed";
    }
    return "moved";
}

std::optional<Kind> kindOf(const std::optional<std::string>& text) {
    for (Kind kind : {Kind::moved, Kind::back, Kind::gone, Kind::written, Kind::changed})
        if (text == kindText(kind)) return kind;
    return std::nullopt;
}

// Where a sidecar the program made beside a set-aside photo belongs once the photo is back: named
// after the photo's name at home as it is named after the photo's name where it was set aside
// ("IMG_1 2.xmp" or "IMG_1 2.CR3.xmp" beside "IMG_1 2.CR3", which was "IMG_1.CR3" at home).
std::optional<std::string> homeOfNewFile(const DiscardMove& photo, const std::string& file) {
    using platform::Paths::baseName;
    using platform::Paths::fileName;
    const std::string base = baseName(file);
    const std::string extension = fileName(file).substr(base.size());
    if (extension.empty()) return std::nullopt;
    std::string homeName;
    if (matchingName(base) == matchingName(fileName(photo.to))) homeName = fileName(photo.from) + extension;
    else if (matchingName(base) == matchingName(baseName(photo.to))) homeName = baseName(photo.from) + extension;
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
    // A disk that cannot be written down faithfully is left unknown, as in older lines.
    if (entry.mount && platform::Unicode::isValidUtf8(*entry.mount)) object["mount"] = *entry.mount;
    if (entry.disk && platform::Unicode::isValidUtf8(*entry.disk)) object["disk"] = *entry.disk;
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
    // Without it a missing set-aside file is judged by the folders around its place alone.
    entry.mount = stringField(object, "mount");
    // Without it another disk at the same mount point is taken for the one set aside on.
    entry.disk = stringField(object, "disk");
    return entry;
}

platform::Status DiscardJournal::append(const std::vector<Entry>& entries) {
    if (entries.empty()) return platform::Status::success();
    std::string block;
    std::vector<std::string> lines;
    int refused = 0;
    for (const Entry& entry : entries) {
        if (auto line = encode(entry)) {
            block += *line + "\n";
            lines.push_back(std::move(*line));
        } else {
            ++refused;
        }
    }
    std::lock_guard guard(lock_);
    platform::Status status = platform::Status::success();
    if (!block.empty()) {
        const std::optional<End> before = end();
        status = platform::JsonLines::append(file_, block);
        if (status.ok()) ++syncs_;
        // What was folded stays good when the file ended where it was folded up to and grew by this
        // block alone (and the line feed that may end a line cut short): the new lines, as a later
        // read decodes them (times in whole seconds), are folded in.
        const std::optional<End> after = status.ok() ? end() : std::nullopt;
        const auto size = static_cast<std::int64_t>(block.size());
        if (folded_ && before && after && *before == folded_->first && after->device == before->device &&
            after->inode == before->inode && (after->size == before->size + size || after->size == before->size + size + 1)) {
            for (const std::string& line : lines)
                if (const auto entry = decode(line)) folded_->second.add(*entry);
            folded_->first = *after;
        } else {
            folded_.reset();
        }
    }
    if (status.ok() && refused > 0)
        return platform::Status::failure(std::to_string(refused) + " moves not journaled: a path is not UTF-8 text", EILSEQ);
    return status;
}

std::optional<DiscardJournal::End> DiscardJournal::end() const {
    const auto attributes = platform::Files::attributes(file_);
    if (!attributes || !attributes->isRegular) return std::nullopt;
    return End{attributes->device, attributes->inode, attributes->size};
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

const DiscardJournal::Fold& DiscardJournal::current() {
    const std::optional<End> now = end();
    if (now && folded_ && folded_->first == *now) return folded_->second;
    ++reads_;
    Fold fold;
    (void)platform::JsonLines::forEachLine(file_, [&](std::string_view line) {
        if (const auto entry = decode(line)) fold.add(*entry);
    });
    // Kept only when nothing changed the file while it was read.
    if (now && end() == now) folded_.emplace(*now, std::move(fold));
    else folded_.emplace(End{~0ull, ~0ull, -1}, std::move(fold));
    return folded_->second;
}

std::map<std::string, std::vector<DiscardMove>> DiscardJournal::replay() { return outstanding().moves; }

std::map<std::string, std::vector<DiscardMove>> DiscardJournal::replay(const std::vector<Entry>& entries) {
    return outstanding(entries).moves;
}

DiscardJournal::Outstanding DiscardJournal::outstanding() {
    std::lock_guard guard(lock_);
    return current().result();
}

DiscardJournal::Outstanding DiscardJournal::outstanding(const std::vector<Entry>& entries) {
    Fold fold;
    for (const Entry& entry : entries) fold.add(entry);
    return fold.result();
}

void DiscardJournal::Fold::add(const Entry& entry) {
    if (entry.kind == Entry::Kind::back || entry.kind == Entry::Kind::gone || entry.kind == Entry::Kind::changed) {
        if (auto folder = moves.find(entry.folder); folder != moves.end()) folder->second.erase(entry.from);
        return;
    }
    if (entry.kind == Entry::Kind::written) {
        // The file set aside is now as the program wrote it; the move keeps its place and time.
        auto& kept = moves[entry.folder];
        if (const auto known = kept.find(entry.to); known != kept.end()) {
            known->second.identity = entry.identity;
            return;
        }
        // A file it made there (a sidecar for a photo without one) comes back with the photo: it
        // counts as one more move, unless the place is another folder's.
        if (const auto previous = owner.find(entry.to);
            previous != owner.end() && previous->second != entry.folder && moves[previous->second].contains(entry.to))
            return;
    }
    if (const auto previous = owner.find(entry.to); previous != owner.end() && previous->second != entry.folder)
        moves[previous->second].erase(entry.to);
    owner[entry.to] = entry.folder;
    auto& kept = moves[entry.folder];
    if (!kept.contains(entry.to)) order[entry.folder].push_back(entry.to);
    kept[entry.to] = DiscardMove{entry.from, entry.to, entry.time, entry.identity, entry.trashInfo, entry.mount,
                                  entry.disk};
    if (entry.kind == Entry::Kind::written) made[entry.folder].insert(entry.to);
    else if (const auto folder = made.find(entry.folder); folder != made.end()) folder->second.erase(entry.to);
}

DiscardJournal::Outstanding DiscardJournal::Fold::result() const {
    Outstanding result;
    for (const auto& [folder, paths] : order) {
        auto& list = result.moves[folder];
        std::unordered_set<std::string> seen;
        const auto kept = moves.find(folder);
        const auto madeThere = made.find(folder);
        for (const std::string& path : paths) {
            if (!seen.insert(path).second || kept == moves.end()) continue;
            const auto move = kept->second.find(path);
            if (move == kept->second.end()) continue;
            list.push_back(move->second);
            if (madeThere != made.end() && madeThere->second.contains(path)) result.made[folder].insert(path);
        }
    }
    return result;
}

bool DiscardJournal::recordWrite(const std::string& photoGiven, const std::string& fileGiven) {
    const std::string photo = platform::Paths::standardize(photoGiven);
    const std::string file = platform::Paths::standardize(fileGiven);
    // Only a file in a "_Scartate" folder or in a trash can be one a move set aside: any other write
    // costs no look at the journal.
    if (platform::Paths::fileName(platform::Paths::parent(photo)) != discardFolderName &&
        !platform::Trash::trashFolderOf(photo))
        return false;
    std::string folder;
    std::optional<std::string> home;
    std::optional<std::string> mount;
    std::optional<std::string> disk;
    {
        std::lock_guard guard(lock_);
        const Fold& fold = current();
        const auto owner = fold.owner.find(photo);
        if (owner == fold.owner.end()) return false;
        folder = owner->second;
        const auto& kept = fold.moves.at(folder);
        const auto photoMove = kept.find(photo);
        if (photoMove == kept.end()) return false;  // back home
        mount = photoMove->second.mount;
        disk = photoMove->second.disk;
        if (const auto fileMove = kept.find(file); fileMove != kept.end()) {
            // Beside it in the trash may lie a file of another photo that was set aside: that one is
            // not the program's to vouch for.
            if (DiscardMover::restoreGroupKey(fileMove->second.from) != DiscardMover::restoreGroupKey(photoMove->second.from))
                return false;
            home = fileMove->second.from;
        } else if (const auto other = fold.owner.find(file); other != fold.owner.end() && other->second != folder &&
                                                            fold.moves.at(other->second).contains(file)) {
            return false;  // another folder's file set aside
        } else {
            home = homeOfNewFile(photoMove->second, file);
        }
    }
    const std::optional<FileIdentity> identity = FileIdentity::ofFile(file);
    if (!home || !identity) return false;
    return append({{Entry::Kind::written, platform::Uuid::random(), folder, *home, file, platform::Clock::now(), identity,
                    std::nullopt, mount, disk}})
        .ok();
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
