// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/CullAction.h"
#include "CullCore/CullChange.h"
#include "CullCore/CullCounts.h"
#include "CullCore/DiaryEntry.h"
#include "CullCore/DiaryReplay.h"
#include "CullCore/FileIdentity.h"
#include "CullCore/Marks.h"
#include "platform/Observers.h"
#include "platform/Subscription.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace corvane {

class CullDiary;
namespace platform { class Dispatcher; }

// The application's one store of marks: marks, the viewed set, undo and redo, the reject
// identities, the diary, and marks adopted from sidecars. A plain object of the main thread: it
// tells others of changes only through `onChange`. Photos are keyed by their standardized path.
class CullStore {
public:
    explicit CullStore(std::shared_ptr<CullDiary> diary = nullptr);

    Marks marks(const std::string& photo) const;

    // Applies one action to the photos as one undoable change; nothing when no photo changed.
    std::optional<CullChange> apply(const CullAction& action, const std::vector<std::string>& photos);
    std::optional<CullChange> undo();  // the committed inverse
    std::optional<CullChange> redo();
    bool canUndo() const { return !undoStack_.empty(); }
    bool canRedo() const { return !redoStack_.empty(); }
    std::size_t undoCount() const { return undoStack_.size(); }
    std::size_t redoCount() const { return redoStack_.size(); }
    void clearRedo() { redoStack_.clear(); }

    void markViewed(const std::string& photo);
    bool isViewed(const std::string& photo) const;
    CullCounts counts(const std::vector<std::string>& photos) const;
    // Keys whose flag is reject, ordered by Unicode scalar values after canonical composition.
    std::vector<std::string> rejectedPaths() const;
    // Whether a rejected photo's file is still the one rejected: nothing when the photo is not a
    // reject or no identity was taken for it.
    std::optional<bool> isRejectVerified(const std::string& photo) const;

    // Replays the diary: streams it into a `DiaryReplay` on a background task (memory stays that of the
    // photos it names, however long the diary), applies that on the main thread through `main`,
    // then calls `done` there. Without a diary `done` runs at once.
    void loadDiary(platform::Dispatcher& main, std::function<void()> done = {});
    // The main-thread half of the replay. Photos marked in this run keep their marks.
    void replay(DiaryReplay replay);
    void replay(const std::vector<DiaryEntry>& entries);

    // Stores marks read from sidecars for photos the user has not marked, in this run or in the
    // diary; returns the keys whose marks were taken.
    std::unordered_set<std::string> adopt(const std::unordered_map<std::string, Marks>& found);

    // Photos back at their places from where a move had set them aside, each given as (the path
    // where it was set aside, its place). The marks given to a photo where it was set aside are the
    // user's marks for it: they become its marks at its place, with the undo steps that gave them,
    // and its set-aside path forgets them, in the diary too, so that a photo set aside there again
    // shows what its sidecar says. Marks merely adopted there are dropped, and so are marks given
    // there in this run and all undone since. No mark is given, so
    // `onChange` is not called; returns the places whose marks changed. Before the diary is read,
    // the photos wait for it, so that marks given in an earlier run come along too.
    std::vector<std::string> carryHome(const std::vector<std::pair<std::string, std::string>>& returns);

    // Calls `observer` at the end of every commit (apply, undo, redo), after the diary batch was
    // queued, until the subscription ends.
    platform::Subscription onChange(std::function<void(const CullChange&)> observer) { return changeObservers_.add(std::move(observer)); }

    bool isKnown(const std::string& photo) const;    // has a marks line in the diary
    bool isTouched(const std::string& photo) const;  // marked in this run
    std::optional<FileIdentity> rejectIdentity(const std::string& photo) const;

private:
    void commit(const CullChange& change);
    // Stores a photo's committed marks (empty marks remove its entry), takes a reject's identity,
    // and returns its diary line.
    DiaryEntry store(const std::string& key, const Marks& marks, platform::TimePoint now);
    // The marks a photo had before the first change of it that the history holds.
    std::optional<Marks> firstBefore(const std::string& key) const;

    std::shared_ptr<CullDiary> diary_;
    std::unordered_map<std::string, Marks> marks_;
    std::unordered_set<std::string> viewed_;
    std::unordered_set<std::string> touched_;
    std::unordered_set<std::string> known_;
    std::unordered_map<std::string, FileIdentity> rejectIdentities_;
    std::vector<CullChange> undoStack_;
    std::vector<CullChange> redoStack_;
    bool replayed_ = false;  // the diary's marks are in (or there is no diary)
    std::vector<std::pair<std::string, std::string>> waitingCarries_;  // came back before the diary was read
    platform::Observers<CullChange> changeObservers_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // lets a finished background read see the store is gone
};

}  // namespace corvane
