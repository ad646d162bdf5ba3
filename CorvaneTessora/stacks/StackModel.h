// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/CameraBodies.h"
#include "clock-sync/TaskCancellation.h"
#include "photo-info/PhotoDetails.h"
#include "sequences/PhotoStack.h"
#include "sequences/StackAnalysis.h"
#include "sequences/StackEdits.h"
#include "sequences/StackEditsStore.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace corvane {

namespace platform {
class Dispatcher;
class Settings;
class TaskPool;
}  // namespace platform

// The stacks of the folder on screen: the folder's file list, the stacks the last analysis of that
// list found, the user's edits of the folder laid over them, and which stacks are open in place. It
// owns the two switches (group brackets, propose panoramas), runs the analysis in the background
// when the coordinator asks, keeps each result by the file list's signature for the run, and keeps
// the edits with an undo history that may cross folders. One instance for the run; main thread only.
class StackModel final : public QObject {
    Q_OBJECT
public:
    using Details = std::function<std::optional<PhotoDetails>(const std::string& file)>;
    // The analysis itself; `StackAnalysis::analyze` unless a test gives another. Runs on the pool.
    using Analyzer = std::function<std::vector<PhotoStack>(
        const std::vector<StackEntry>& entries, const CameraBodies& bodies, const StackAnalysis::TagReader& readTag,
        const std::vector<std::string>& files, const StackAnalysis::SceneSource& scenes, const std::shared_ptr<StackMemo>& memo)>;

    static constexpr const char* stacksShownKey = "stacksShown";
    static constexpr const char* panoramasShownKey = "panoramasShown";

    // `readTag` and `scenes` are called from the analysis's thread. `pool` runs the analyses (the
    // shared background pool when none is given).
    StackModel(std::shared_ptr<platform::Settings> defaults, std::optional<StackEditsStore> store, StackAnalysis::TagReader readTag,
               StackAnalysis::SceneSource scenes, platform::Dispatcher& main, platform::TaskPool* pool = nullptr,
               Analyzer analyzer = {}, QObject* parent = nullptr);
    ~StackModel() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool panoramas() const { return panoramas_; }
    void setPanoramas(bool panoramas);
    const std::vector<PhotoStack>& stacks() const { return stacks_; }
    const std::set<std::string>& open() const { return open_; }
    void setOpen(std::set<std::string> open);
    bool analyzing() const { return analyzing_; }
    bool complete() const { return complete_; }
    const std::optional<std::string>& folder() const { return folder_; }
    const StackEdits& edits() const { return edits_; }

    // Shows a folder's file list (nothing changes for the same folder and list).
    void load(const std::string& folder, const std::vector<std::string>& files);
    // Starts the analysis of the loaded list unless it is off, running, or already complete.
    void refresh(const Details& details, const CameraBodies& bodies);
    // Stops the running analysis; the task is over and nothing is analysing any more.
    void cancel();

    // With stacks shown, the first stack holding the file; none otherwise.
    std::optional<PhotoStack> stackContaining(const std::string& file) const;

    // The three stack edits, each one undoable step (none when nothing changes).
    void removeFromStack(const std::vector<std::string>& files);
    void split(const std::vector<PhotoStack>& stacks);
    void group(const std::vector<std::string>& files, const std::string& cover, SequenceKind kind);
    void undo();
    void redo();
    bool canUndo() const { return !undoStack_.empty(); }
    bool canRedo() const { return !redoStack_.empty(); }
    // Stores a folder's edits and shows them when it is the loaded folder.
    void commit(const StackEdits& edits, const std::string& folder);

    // The stacks or a switch changed (the coordinator arranges again and asks for an analysis).
    std::function<void()> onChange;
    // An undoable stack edit was made (the cull controller records a step of its own).
    std::function<void()> onStep;
    // The published stacks settled (the stack keywords follow them).
    std::function<void()> onSettled;
    // A folder's edits could not be saved: they last for this run only. The folder and the reason.
    std::function<void(const std::string& folder, const std::string& message)> onSaveFailed;

    // The signature of a folder's file list, under which its analysis is cached.
    static std::string signature(const std::string& folder, const std::vector<std::string>& files);

signals:
    // enabled, panoramas, stacks, open or analyzing changed.
    void changed();

private:
    struct Cached {
        std::vector<PhotoStack> stacks;
        bool panoramas = false;
    };
    struct Step {
        std::string folder;
        StackEdits edits;
    };

    // Whether `folder` (in any spelling) is the folder loaded now.
    bool isLoaded(const std::string& folder) const;
    void publish(bool force);
    void setAnalyzing(bool analyzing);
    void edit(const std::function<void(StackEdits&)>& change);
    void step(std::vector<Step>& from, std::vector<Step>& to);
    StackEdits storedEdits(const std::string& folder) const;
    void finish(std::uint64_t task, const std::string& folder, const std::vector<std::string>& files, const std::string& key,
                bool panoramas, std::vector<PhotoStack> result);

    std::shared_ptr<platform::Settings> defaults_;
    std::optional<StackEditsStore> store_;
    StackAnalysis::TagReader readTag_;
    StackAnalysis::SceneSource scenes_;
    platform::Dispatcher& main_;
    platform::TaskPool* pool_;
    Analyzer analyzer_;

    bool enabled_ = true;
    bool panoramas_ = true;
    std::vector<PhotoStack> stacks_;
    std::set<std::string> open_;
    bool analyzing_ = false;
    bool complete_ = false;
    std::optional<std::string> folder_;
    std::vector<std::string> files_;
    std::vector<PhotoStack> detected_;
    StackEdits edits_;
    std::map<std::string, Cached> cache_;
    std::uint64_t task_ = 0;  // 0: no analysis runs
    std::uint64_t nextTask_ = 1;
    std::optional<CancellationToken> token_;
    std::vector<Step> undoStack_;
    std::vector<Step> redoStack_;
    std::shared_ptr<StackMemo> memo_ = std::make_shared<StackMemo>();
    std::shared_ptr<StackModel*> self_;  // what background results hold; emptied when the model goes
};

}  // namespace corvane
