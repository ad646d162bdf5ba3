// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CullCore/CullStore.h"

#include "CullCore/CullDiary.h"
#include "platform/Dispatcher.h"
#include "platform/Paths.h"
#include "platform/TaskPool.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <utility>

namespace corvane {

namespace {
std::string keyOf(const std::string& photo) { return platform::Paths::standardize(photo); }
}  // namespace

CullStore::CullStore(std::shared_ptr<CullDiary> diary) : diary_(std::move(diary)), replayed_(!diary_) {}

Marks CullStore::marks(const std::string& photo) const {
    const auto it = marks_.find(keyOf(photo));
    return it == marks_.end() ? Marks::empty() : it->second;
}

std::optional<CullChange> CullStore::apply(const CullAction& action, const std::vector<std::string>& photos) {
    std::vector<std::string> keys;
    std::unordered_set<std::string> seen;
    keys.reserve(photos.size());
    for (const auto& photo : photos) {
        std::string key = keyOf(photo);
        if (seen.insert(key).second) keys.push_back(std::move(key));
    }

    // A colour over several photos is one group toggle: cleared only when every photo already has it.
    bool clearColor = false;
    if (action.kind == CullAction::Kind::color) {
        clearColor = std::all_of(keys.begin(), keys.end(), [&](const std::string& key) {
            const auto it = marks_.find(key);
            return it != marks_.end() && it->second.color == action.color;
        });
    }

    CullChange change;
    for (const auto& key : keys) {
        const auto it = marks_.find(key);
        const Marks before = it == marks_.end() ? Marks::empty() : it->second;
        Marks after = before;
        if (action.kind == CullAction::Kind::color)
            after.color = clearColor ? std::nullopt : std::optional<LabelColor>(action.color);
        else
            after = before.applying(action);
        if (after != before) change.items.push_back({key, before, after});
    }
    if (change.items.empty()) return std::nullopt;
    undoStack_.push_back(change);
    redoStack_.clear();
    commit(change);
    return change;
}

std::optional<CullChange> CullStore::undo() {
    if (undoStack_.empty()) return std::nullopt;
    CullChange change = std::move(undoStack_.back());
    undoStack_.pop_back();
    CullChange inverse = change.inverted();
    redoStack_.push_back(std::move(change));
    commit(inverse);
    return inverse;
}

std::optional<CullChange> CullStore::redo() {
    if (redoStack_.empty()) return std::nullopt;
    CullChange change = std::move(redoStack_.back());
    redoStack_.pop_back();
    undoStack_.push_back(change);
    commit(change);
    return change;
}

void CullStore::commit(const CullChange& change) {
    std::vector<DiaryEntry> batch;
    batch.reserve(change.items.size());
    const auto now = platform::Clock::now();
    for (const auto& item : change.items) batch.push_back(store(item.path, item.after, now));
    if (diary_) diary_->append(std::move(batch));
    changeObservers_.notify(change);
}

DiaryEntry CullStore::store(const std::string& key, const Marks& marks, platform::TimePoint now) {
    if (marks.isEmpty())
        marks_.erase(key);
    else
        marks_[key] = marks;
    touched_.insert(key);
    std::optional<FileIdentity> identity;
    if (marks.flag == Flag::reject) identity = FileIdentity::ofFile(key);
    // A reject marked again while its file is away from its place (a move of rejects holds it,
    // and may bring it back) is still the file it was: it keeps the identity it was rejected
    // with, and so does its diary line, which the next run's replay takes it from.
    if (!identity && marks.flag == Flag::reject)
        if (const auto kept = rejectIdentities_.find(key); kept != rejectIdentities_.end()) identity = kept->second;
    if (identity)
        rejectIdentities_[key] = *identity;
    else
        rejectIdentities_.erase(key);
    return {DiaryEntry::Kind::marks, key, marks, now, identity};
}

void CullStore::markViewed(const std::string& photo) {
    std::string key = keyOf(photo);
    if (!viewed_.insert(key).second || !diary_) return;
    diary_->append({DiaryEntry{DiaryEntry::Kind::viewed, std::move(key), std::nullopt, platform::Clock::now(), std::nullopt}});
}

bool CullStore::isViewed(const std::string& photo) const { return viewed_.count(keyOf(photo)) > 0; }

CullCounts CullStore::counts(const std::vector<std::string>& photos) const {
    CullCounts counts;
    counts.total = static_cast<std::int64_t>(photos.size());
    for (const auto& photo : photos) {
        const std::string key = keyOf(photo);
        if (viewed_.count(key)) ++counts.viewed;
        const auto it = marks_.find(key);
        if (it == marks_.end()) continue;
        if (it->second.flag == Flag::reject) ++counts.rejected;
        if (it->second.isKept()) ++counts.kept;
    }
    return counts;
}

std::vector<std::string> CullStore::rejectedPaths() const {
    std::vector<std::pair<std::string, std::string>> keyed;  // (canonical composition, key)
    for (const auto& [key, marks] : marks_)
        if (marks.flag == Flag::reject) keyed.emplace_back(platform::Unicode::nfc(key), key);
    std::sort(keyed.begin(), keyed.end());  // UTF-8 byte order is scalar-value order
    std::vector<std::string> paths;
    paths.reserve(keyed.size());
    for (auto& [composed, key] : keyed) paths.push_back(std::move(key));
    return paths;
}

std::optional<bool> CullStore::isRejectVerified(const std::string& photo) const {
    const std::string key = keyOf(photo);
    const auto marks = marks_.find(key);
    if (marks == marks_.end() || marks->second.flag != Flag::reject) return std::nullopt;
    const auto stored = rejectIdentities_.find(key);
    if (stored == rejectIdentities_.end()) return std::nullopt;
    const auto now = FileIdentity::ofFile(key);
    return now && *now == stored->second;
}

void CullStore::loadDiary(platform::Dispatcher& main, std::function<void()> done) {
    if (!diary_) {
        if (done) done();
        return;
    }
    std::weak_ptr<int> alive = alive_;
    std::shared_ptr<CullDiary> diary = diary_;
    // The read may outlast the store and the dispatcher (a quit during a long diary): it holds the
    // diary itself, a weak handle to the dispatcher, and reaches the store only through `alive`.
    platform::TaskPool::background().submit([this, alive, diary, main = main.handle(), done = std::move(done)]() mutable {
        if (alive.expired()) return;
        // Each line is folded in as it is read: neither the file nor its entries are ever held.
        auto folded = std::make_shared<DiaryReplay>(diary->replay());
        main.post([this, alive, folded, done = std::move(done)] {
            if (alive.expired()) return;
            replay(std::move(*folded));
            if (done) done();
        });
    });
}

void CullStore::replay(DiaryReplay replay) {
    std::vector<DiaryReplay::Photo>& photos = replay.photos();
    known_.reserve(known_.size() + photos.size());
    viewed_.reserve(viewed_.size() + photos.size());
    for (DiaryReplay::Photo& photo : photos) {
        std::string& key = photo.path;
        if (photo.marked && !touched_.count(key)) {  // a change made while the replay ran wins over the diary
            if (photo.marks.isEmpty())
                marks_.erase(key);
            else
                marks_[key] = photo.marks;
            if (photo.identity)
                rejectIdentities_[key] = *photo.identity;
            else
                rejectIdentities_.erase(key);
        }
        // The path's own text goes to the last set that takes it.
        if (photo.viewed) viewed_.insert(photo.marked ? key : std::move(key));
        if (photo.marked) known_.insert(std::move(key));
    }
    replayed_ = true;
    if (!waitingCarries_.empty()) carryHome(std::exchange(waitingCarries_, {}));
}

void CullStore::replay(const std::vector<DiaryEntry>& entries) {
    DiaryReplay folded;
    for (const DiaryEntry& entry : entries) folded.add(entry);
    replay(std::move(folded));
}

std::unordered_set<std::string> CullStore::adopt(const std::unordered_map<std::string, Marks>& found) {
    std::unordered_set<std::string> taken;
    for (const auto& [path, marks] : found) {
        if (marks.isEmpty()) continue;
        std::string key = keyOf(path);
        if (touched_.count(key) || known_.count(key)) continue;
        const auto it = marks_.find(key);
        if (it != marks_.end() && it->second == marks) continue;
        marks_[key] = marks;
        taken.insert(std::move(key));
    }
    return taken;
}

std::vector<std::string> CullStore::carryHome(const std::vector<std::pair<std::string, std::string>>& returns) {
    if (!replayed_) {
        waitingCarries_.insert(waitingCarries_.end(), returns.begin(), returns.end());
        return {};
    }
    std::vector<std::string> changed;
    std::vector<DiaryEntry> batch;
    std::unordered_map<std::string, std::string> carried;  // set-aside key -> place key
    const auto now = platform::Clock::now();
    for (const auto& [asideGiven, homeGiven] : returns) {
        const std::string aside = keyOf(asideGiven);
        const std::string home = keyOf(homeGiven);
        if (aside == home) continue;
        const auto found = marks_.find(aside);
        const Marks marks = found == marks_.end() ? Marks::empty() : found->second;
        if (!touched_.contains(aside) && !known_.contains(aside)) {
            // Read from its sidecar there, which comes home with it and is read again at its place.
            if (found != marks_.end()) marks_.erase(found);
            continue;
        }
        // Marks given there in this run and all undone since leave it as it was there, which was
        // only what its sidecar said (or nothing, for a photo without one): its marks at its place
        // stay. Marks of an earlier run are the user's all the same.
        const bool given = known_.contains(aside) || firstBefore(aside) != marks;
        if (found != marks_.end()) marks_.erase(found);
        rejectIdentities_.erase(aside);
        touched_.erase(aside);
        known_.erase(aside);
        batch.push_back({DiaryEntry::Kind::forgotten, aside, std::nullopt, now, std::nullopt});
        carried.emplace(aside, home);
        if (!given) continue;

        if (marks != this->marks(home)) changed.push_back(home);
        // The file is at its place again: the identity of a reject is taken there.
        batch.push_back(store(home, marks, now));
    }
    // An undo of a mark given where the photo was set aside now changes it at its place.
    if (!carried.empty())
        for (std::vector<CullChange>* stack : {&undoStack_, &redoStack_})
            for (CullChange& change : *stack)
                for (CullChange::Item& item : change.items)
                    if (const auto to = carried.find(item.path); to != carried.end()) item.path = to->second;
    if (diary_ && !batch.empty()) diary_->append(std::move(batch));
    return changed;
}

std::optional<Marks> CullStore::firstBefore(const std::string& key) const {
    // The earliest change is the oldest one still to undo, else the one undone last.
    for (const CullChange& change : undoStack_)
        for (const CullChange::Item& item : change.items)
            if (item.path == key) return item.before;
    for (auto change = redoStack_.rbegin(); change != redoStack_.rend(); ++change)
        for (const CullChange::Item& item : change->items)
            if (item.path == key) return item.before;
    return std::nullopt;
}

bool CullStore::isKnown(const std::string& photo) const { return known_.count(keyOf(photo)) > 0; }
bool CullStore::isTouched(const std::string& photo) const { return touched_.count(keyOf(photo)) > 0; }

std::optional<FileIdentity> CullStore::rejectIdentity(const std::string& photo) const {
    const auto it = rejectIdentities_.find(keyOf(photo));
    if (it == rejectIdentities_.end()) return std::nullopt;
    return it->second;
}

}  // namespace corvane
