// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/rejects/DiscardJournal.h"

#include "platform/AppFolders.h"
#include "platform/Json.h"
#include "platform/JsonLines.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <unordered_set>

namespace corvane {

namespace {

const char* kindText(DiscardJournal::Entry::Kind kind) {
    return kind == DiscardJournal::Entry::Kind::moved ? "moved" : "back";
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
    const auto kind = stringField(object, "kind");
    if (kind == "moved") entry.kind = Entry::Kind::moved;
    else if (kind == "back") entry.kind = Entry::Kind::back;
    else return std::nullopt;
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
    std::map<std::string, std::map<std::string, DiscardMove>> moves;  // folder -> set-aside path -> move
    std::map<std::string, std::vector<std::string>> order;            // folder -> set-aside paths
    std::map<std::string, std::string> owner;                         // set-aside path -> folder
    for (const Entry& entry : entries) {
        if (entry.kind == Entry::Kind::back) {
            if (auto folder = moves.find(entry.folder); folder != moves.end()) folder->second.erase(entry.from);
            continue;
        }
        if (const auto previous = owner.find(entry.to); previous != owner.end() && previous->second != entry.folder)
            moves[previous->second].erase(entry.to);
        owner[entry.to] = entry.folder;
        auto& kept = moves[entry.folder];
        if (!kept.contains(entry.to)) order[entry.folder].push_back(entry.to);
        kept[entry.to] = DiscardMove{entry.from, entry.to, entry.time, entry.identity, entry.trashInfo};
    }
    std::map<std::string, std::vector<DiscardMove>> result;
    for (const auto& [folder, paths] : order) {
        auto& list = result[folder];
        std::unordered_set<std::string> seen;
        const auto& kept = moves[folder];
        for (const std::string& path : paths) {
            if (!seen.insert(path).second) continue;
            if (const auto move = kept.find(path); move != kept.end()) list.push_back(move->second);
        }
    }
    return result;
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
