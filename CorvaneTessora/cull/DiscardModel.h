// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/cull/SideHistory.h"
#include "CorvaneTessora/rejects/DiscardMover.h"
#include "platform/RawValue.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace corvane {

class CullStore;
class EventLog;
namespace platform { class Dispatcher; class Settings; }

// What to do with a folder's rejected photos; the order is the order of the question's buttons.
enum class DiscardChoice { subfolder, trash, leave };
inline std::string_view toRaw(DiscardChoice choice) {
    switch (choice) {
    case DiscardChoice::subfolder: return "subfolder";
    case DiscardChoice::trash: return "trash";
    case DiscardChoice::leave: return "leave";
    }
    return "leave";
}
template <>
inline std::optional<DiscardChoice> fromRaw<DiscardChoice>(std::string_view raw) {
    if (raw == "subfolder") return DiscardChoice::subfolder;
    if (raw == "trash") return DiscardChoice::trash;
    if (raw == "leave") return DiscardChoice::leave;
    return std::nullopt;
}
inline constexpr DiscardChoice allDiscardChoices[] = {DiscardChoice::subfolder, DiscardChoice::trash, DiscardChoice::leave};

// What the question is given.
struct DiscardQuestion {
    std::int64_t count = 0;                 // groups that would be set aside
    std::string folderName;                 // last component of the tab's folder
    std::optional<DiscardChoice> previous;  // remembered, else last answer, else none
    bool manual = false;                    // asked by "Move Rejected Photos…"
    std::int64_t unverified = 0;            // groups holding a reject without a stored identity
    // Photo files in those groups, RAW+JPEG twins each counted (the status bar counts files): the
    // question names it when it differs from `count`; 0 when not known.
    std::int64_t files = 0;
    // Of those photo files, the ones marked rejected, as the status bar counts them: the question
    // names them when twins make the photos and the files differ; 0 when not known.
    std::int64_t rejectedFiles = 0;
    bool operator==(const DiscardQuestion&) const = default;
};

struct DiscardAnswer {
    DiscardChoice choice = DiscardChoice::leave;
    bool remember = false;
    bool operator==(const DiscardAnswer&) const = default;
};

// Decides what happens to a folder's rejected photos when its tab closes, at quit and on "Move
// Rejected Photos…", and carries it out: finds the rejects still the files the user rejected, groups
// them with their twins and sidecars, drops groups kept since, and moves them as remembered for the
// folder or as the user answers. Every move, undo, redo and restore is one job on a chain: jobs run
// one at a time in request order, their file work on a background thread. Keeps the undo and redo
// stacks of move batches (steps of the window's one undo history) and the folders whose moves can
// still be brought back. One object for the run; main thread only.
class DiscardModel final : public QObject, public SideHistory {
    Q_OBJECT
public:
    // The folder a tab shows and whether it includes the folders below.
    struct Folder {
        std::string path;  // standardized
        bool includeSubfolders = false;
    };
    struct Plan {
        std::vector<DiscardGroup> groups;
        std::unordered_set<std::string> paths;       // rejects kept for grouping
        std::unordered_set<std::string> unverified;  // of those, the ones without a stored identity
    };

    static constexpr std::string_view rememberedKey = "discardRemembered";
    static constexpr std::string_view lastKey = "discardLast";

    // Reads both settings; with a journal, replays it in the background to know which folders
    // have moves to restore.
    DiscardModel(CullStore& store, std::shared_ptr<DiscardJournal> journal, DiscardMover::Trash trash,
                 std::shared_ptr<platform::Settings> settings, platform::Dispatcher& main, EventLog* events = nullptr,
                 QObject* parent = nullptr);
    ~DiscardModel() override;

    // Hooks the shell installs. `ask` and `report` are modal; the others hand back through `done`.
    std::function<DiscardAnswer(const DiscardQuestion&)> ask;
    std::function<void(const QString& title, const QString& message)> report;
    std::function<void(std::function<void()> done)> beforePlan = [](std::function<void()> done) { done(); };
    std::function<void(const std::vector<std::string>& files, std::function<void()> done)> beforeMove =
        [](const std::vector<std::string>&, std::function<void()> done) { done(); };
    // `files` as given to `beforeMove`; `home` the places the photos had before they were set aside,
    // the only places where writes may be made up for.
    std::function<void(const std::vector<std::string>& files, const std::vector<std::string>& home,
                       std::function<void()> done)>
        afterMove = [](const std::vector<std::string>&, const std::vector<std::string>&, std::function<void()> done) {
            done();
        };
    std::function<void(const std::string& folder)> onMoved = [](const std::string&) {};

    // SideHistory: a move batch is one step; undo and redo queue a job and return at once.
    void setOnStep(std::function<void()> onStep) override { onStep_ = std::move(onStep); }
    void undo() override;
    void redo() override;

    std::vector<std::string> rejectedPaths(const Folder& folder) const;
    // The rejects still the files rejected, grouped, without groups kept in the store. The files are
    // looked at in the background (a stat of every reject, a listing of every folder: a network
    // share may take seconds); `done` runs on the main thread while the model exists.
    void plan(const Folder& folder, std::function<void(Plan plan)> done);
    // The groups still to set aside once pending sidecar writes are done and sidecars are read.
    void prepare(const Folder& folder, std::function<void(std::vector<DiscardGroup> groups, int unverified)> done);
    // Without touching a file: false when closing the folder's tab surely needs no question ("leave"
    // remembered, or no reject under the folder).
    bool mayNeedQuestion(const Folder& folder) const;
    // Whether closing the folder's tab must go through `offer`; the files are looked at in the
    // background, `done` runs on the main thread.
    void needsQuestion(const Folder& folder, std::function<void(bool needed)> done);
    // The rejects step at tab close and at quit; `done` once any move it led to has finished.
    void offer(const Folder& folder, std::function<void()> done);
    void askAndMove(const Folder& folder, std::vector<DiscardGroup> groups, int unverified, bool manual,
                    std::function<void()> done);
    void move(DiscardChoice choice, std::vector<DiscardGroup> groups, const std::string& folder,
              std::function<void()> done);
    // "Move Rejected Photos…": asks, even for a folder whose choice is remembered.
    void moveRejected(const Folder& folder, std::function<void()> done = [] {});
    // "Restore Moved Rejects": brings back every outstanding move of the folder, from any run.
    void restoreMoved(const std::string& folder, std::function<void()> done = [] {});
    void setRemembered(std::optional<DiscardChoice> choice, const std::string& folder);
    // From now on nobody may be there to answer (the run ends on a termination signal): no question
    // is put and no offer sets anything aside, so the rejects stay where they are as "Leave Them"
    // leaves them; a question open now counts as unanswered: nothing is stored for its folder and
    // nothing moves. Moves already queued still run.
    void stopAsking();
    bool isAsking() const { return asking_; }
    void waitUntilIdle(std::function<void()> done);
    void saveChoices();

    const std::map<std::string, DiscardChoice>& remembered() const { return remembered_; }
    const std::map<std::string, DiscardChoice>& last() const { return last_; }
    const std::set<std::string>& pendingFolders() const { return pending_; }
    // The folder whose rejects were set aside last in this run while its moves can still be brought
    // back: what the closing question's "Restore Moved Rejects" means once its tab is gone.
    std::optional<std::string> lastMovedFolder() const;
    bool hasJournal() const { return mover_->journal() != nullptr; }
    const std::shared_ptr<DiscardJournal>& journal() const { return mover_->journal(); }
    // How the moves learn which disks are mounted and which disk each is: the process's mount table
    // and file systems unless told otherwise here, before the first move.
    void setDisks(DiscardMover::Mounts mounts, DiscardMover::Identify identify);
    int running() const { return running_; }
    const std::vector<DiscardBatch>& undoStack() const { return undo_; }
    const std::vector<DiscardBatch>& redoStack() const { return redo_; }

signals:
    void rememberedChanged();
    void pendingFoldersChanged();

private:
    using Job = std::function<void(std::function<void()> finished)>;
    void enqueue(Job job);
    void startNext();
    // Runs `work` on a background thread and hands its result to `then` on the main thread while
    // this model exists.
    template <typename Result>
    void inBackground(std::function<Result()> work, std::function<void(Result)> then);
    void runMove(DiscardChoice choice, std::vector<DiscardGroup> groups, std::string folder,
                 std::function<void()> finished);
    // Undo and redo: takes the newest batch off `from`, runs `step` on it in the background with its
    // files announced around the move, tells `landed` of the outcome before the files are released,
    // lets `keep` file what went through on the other stack, then refreshes the folder's pending
    // state and reports.
    template <typename Outcome>
    void replayNewest(std::vector<DiscardBatch>& from, std::function<Outcome(DiscardMover&, const DiscardBatch&)> step,
                      std::function<void(const Outcome&)> landed,
                      std::function<void(const DiscardBatch&, const Outcome&)> keep,
                      std::function<void(const Outcome&)> reportOutcome);
    void refreshPending(const std::string& folder, std::function<void()> done);
    void setPending(const std::string& folder, bool pending);
    void reportFailures(const std::vector<DiscardMover::Failure>& failures, std::size_t stranded);
    void reportRestore(const DiscardMover::Restored& restored);
    // A failure's reason in the user's language; any other error as the system worded it.
    static QString failureText(const DiscardMover::Failure& failure);
    void reportJournalProblem(const std::optional<std::string>& problem);
    void loadChoices();

    CullStore& store_;
    std::shared_ptr<DiscardMover> mover_;  // shared with the background jobs
    std::shared_ptr<platform::Settings> settings_;
    platform::Dispatcher& main_;
    EventLog* events_;

    // Main thread.
    std::map<std::string, DiscardChoice> remembered_;
    std::map<std::string, DiscardChoice> last_;
    std::set<std::string> pending_;
    std::vector<DiscardBatch> undo_;
    std::vector<DiscardBatch> redo_;
    std::function<void()> onStep_;
    std::string lastMoved_;  // standardized; empty before the first move of the run
    bool asking_ = true;     // false once the run ends with nobody to answer
    std::deque<Job> jobs_;                          // waiting, in request order
    bool jobRunning_ = false;
    int running_ = 0;                                // enqueued and not finished
    std::vector<std::function<void()>> idleWaiters_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // background results reach the model through it
};

}  // namespace corvane
