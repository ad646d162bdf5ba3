// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/stacks/StackModel.h"

#include "clock-sync/FolderFiles.h"
#include "platform/Dispatcher.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/TaskPool.h"
#include "sequences/SiblingGroups.h"

#include <algorithm>

namespace corvane {

// Falls back to the shared background pool and to `StackAnalysis::analyze` when none is given.
// `self_` holds a pointer to this model; background results keep only a weak reference to it, so a
// result that arrives after the model is gone finds nothing to call.
StackModel::StackModel(std::shared_ptr<platform::Settings> defaults, std::optional<StackEditsStore> store,
                       StackAnalysis::TagReader readTag, StackAnalysis::SceneSource scenes, platform::Dispatcher& main,
                       platform::TaskPool* pool, Analyzer analyzer, QObject* parent)
    : QObject(parent),
      defaults_(std::move(defaults)),
      store_(std::move(store)),
      readTag_(std::move(readTag)),
      scenes_(std::move(scenes)),
      main_(main),
      pool_(pool ? pool : &platform::TaskPool::background()),
      analyzer_(analyzer ? std::move(analyzer) : Analyzer(StackAnalysis::analyze)),
      self_(std::make_shared<StackModel*>(this)) {
    // Both switches read as on when the setting is absent or not a Boolean.
    enabled_ = defaults_->boolean(stacksShownKey).value_or(true);
    panoramas_ = defaults_->boolean(panoramasShownKey).value_or(true);
}

// Stops the running analysis. Clearing the pointer means that a result already posted to the main
// thread stops at the check in the posted task even if it still reaches the shared pointer.
StackModel::~StackModel() {
    if (token_) token_->cancel();
    *self_ = nullptr;
}

// The cache key: the folder in its standard spelling, a newline, then the list's fingerprint. Two
// spellings of one folder with the same list share one entry.
std::string StackModel::signature(const std::string& folder, const std::vector<std::string>& files) {
    return platform::Paths::standardize(folder) + "\n" + fileListFingerprint(files);
}

// Both sides are standardised, so different spellings of one path match; false while no folder is
// loaded.
bool StackModel::isLoaded(const std::string& folder) const {
    return folder_ && platform::Paths::standardize(*folder_) == platform::Paths::standardize(folder);
}

// Setting the same value does nothing and tells no one. Turning it off also stops a running
// analysis; the coordinator is told either way.
void StackModel::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    defaults_->setBoolean(stacksShownKey, enabled);
    if (!enabled) cancel();
    emit changed();
    if (onChange) onChange();
}

void StackModel::setPanoramas(bool panoramas) {
    if (panoramas == panoramas_) return;
    panoramas_ = panoramas;
    defaults_->setBoolean(panoramasShownKey, panoramas);
    // The running analysis was asked with the other setting: it ends without a result, and its task
    // with it, so that the coordinator's next request can start the right one.
    cancel();
    // Results found with panoramas off carry no panorama proposals, so they cannot serve now. If
    // the loaded list's own result was one of them, the list counts as not analysed and the next
    // refresh runs it again. With panoramas off, the kept results still serve, because publish
    // filters detected panoramas out.
    if (panoramas) {
        std::erase_if(cache_, [](const auto& entry) { return !entry.second.panoramas; });
        if (folder_ && !cache_.contains(signature(*folder_, files_))) complete_ = false;
    }
    emit changed();
    // Forced, so that whoever follows the settled stacks is told even when the filtered list came
    // out the same.
    publish(true);
    if (onChange) onChange();
}

void StackModel::setOpen(std::set<std::string> open) {
    if (open == open_) return;
    open_ = std::move(open);
    emit changed();
}

void StackModel::setAnalyzing(bool analyzing) {
    if (analyzing == analyzing_) return;
    analyzing_ = analyzing;
    emit changed();
}

// Resetting `task_` to 0 makes `finish` drop a result that was posted before the cancel reached
// the worker.
void StackModel::cancel() {
    if (token_) token_->cancel();
    token_.reset();
    task_ = 0;
    setAnalyzing(false);
}

StackEdits StackModel::storedEdits(const std::string& folder) const { return store_ ? store_->read(folder) : StackEdits{}; }

// The same folder with the same list changes nothing. A new folder closes every open stack and
// takes that folder's stored edits; the same folder with a new list keeps the edits in memory.
void StackModel::load(const std::string& folder, const std::vector<std::string>& files) {
    const bool sameFolder = isLoaded(folder);
    if (sameFolder && files == files_) return;
    if (!sameFolder) {
        if (!open_.empty()) {
            open_.clear();
            emit changed();
        }
        edits_ = storedEdits(folder);
    }
    cancel();
    folder_ = folder;
    files_ = files;
    const auto cached = cache_.find(signature(folder, files));
    // A cached result counts as complete only if it was found with panoramas, or if panoramas are
    // off now; otherwise the next refresh analyses the list again.
    if (cached != cache_.end()) {
        detected_ = cached->second.stacks;
        complete_ = cached->second.panoramas || !panoramas_;
    } else {
        detected_.clear();
        complete_ = false;
    }
    publish(false);
}

void StackModel::refresh(const Details& details, const CameraBodies& bodies) {
    // Nothing starts while the list is empty, while an analysis is running (`task_` not 0), or
    // once the loaded list is complete.
    if (!enabled_ || !folder_ || files_.empty() || task_ != 0 || complete_) return;
    const std::string key = signature(*folder_, files_);

    // One entry per sibling group, keyed by its primary file and sorted by path, with its details
    // when a source is given.
    std::vector<std::string> primaries;
    for (const auto& [primary, group] : siblingGroups(files_)) primaries.push_back(primary);
    std::sort(primaries.begin(), primaries.end());
    std::vector<StackEntry> entries;
    entries.reserve(primaries.size());
    for (const auto& file : primaries) entries.push_back({file, details ? details(file) : std::nullopt});

    // Each analysis gets its own number and a fresh token, so a late result can be told apart from
    // the current one.
    const std::uint64_t task = nextTask_++;
    task_ = task;
    token_ = CancellationToken();
    // The switch is captured so the result is cached under the setting it was found with. The
    // scene source is left empty when panoramas are off.
    const bool panoramas = panoramas_;
    setAnalyzing(true);
    std::weak_ptr<StackModel*> weak = self_;
    platform::Dispatcher::Handle main = main_.handle();
    // Everything the worker needs is captured by value. The memo is a shared pointer, so all
    // analyses use one memo.
    pool_->submit([weak, main, task, token = *token_, analyzer = analyzer_, entries = std::move(entries), bodies,
                   readTag = readTag_, scenes = panoramas ? scenes_ : StackAnalysis::SceneSource{}, files = files_,
                   memo = memo_, folder = *folder_, key, panoramas] {
        std::vector<PhotoStack> result;
        {
            TaskCancellation::Scope scope(&token);
            if (!token.isCancelled()) result = analyzer(entries, bodies, readTag, files, scenes, memo);
        }
        // A cancelled analysis posts nothing, so the model keeps its previous state.
        if (token.isCancelled()) return;
        main.post([weak, task, folder, files, key, panoramas, result = std::move(result)]() mutable {
            const auto self = weak.lock();
            if (!self || !*self) return;
            (*self)->finish(task, folder, files, key, panoramas, std::move(result));
        });
    });
}

void StackModel::finish(std::uint64_t task, const std::string& folder, const std::vector<std::string>& files,
                        const std::string& key, bool panoramas, std::vector<PhotoStack> result) {
    // A result is stale when another analysis has started since, when another folder is loaded, or
    // when the list has changed; it is then neither cached nor shown.
    if (task != task_ || !isLoaded(folder) || files_ != files) return;
    cache_[key] = {result, panoramas};
    detected_ = std::move(result);
    task_ = 0;
    token_.reset();
    setAnalyzing(false);
    complete_ = true;
    publish(true);
}

void StackModel::publish(bool force) {
    // The user's edits are laid over the detected stacks. With panoramas off, only detected
    // panoramas are dropped; panoramas the user grouped by hand stay.
    std::vector<PhotoStack> stacks = edits_.apply(detected_, files_);
    if (!panoramas_)
        std::erase_if(stacks, [](const PhotoStack& s) { return s.kind == SequenceKind::panorama && s.origin != PhotoStack::Origin::manual; });
    // Open stacks that no longer exist are closed, keeping only ids found among the new stacks.
    std::set<std::string> open;
    for (const auto& stack : stacks)
        if (open_.contains(stack.id())) open.insert(stack.id());
    bool told = false;
    if (open != open_) {
        open_ = std::move(open);
        told = true;
    }
    // When the stacks are unchanged, only a change to the open set is signalled. Without `force`,
    // nothing more happens and the settled hook is not called.
    if (stacks == stacks_) {
        if (told) emit changed();
        if (!force) return;
    } else {
        stacks_ = std::move(stacks);
        emit changed();
        // The coordinator hears about changed stacks only while stacks are shown.
        if (enabled_ && onChange) onChange();
    }
    if (onSettled) onSettled();
}

// The match is exact on the path spelling. The stack is returned by value.
std::optional<PhotoStack> StackModel::stackContaining(const std::string& file) const {
    if (!enabled_) return std::nullopt;
    for (const auto& stack : stacks_)
        if (std::find(stack.members.begin(), stack.members.end(), file) != stack.members.end()) return stack;
    return std::nullopt;
}

// The change is tried on a copy; if nothing differs, no undo step is made. The undo step keeps the
// folder and its edits from before, any redo history is dropped, and only then is the change
// committed.
void StackModel::edit(const std::function<void(StackEdits&)>& change) {
    if (!folder_) return;
    StackEdits changed = edits_;
    change(changed);
    if (changed == edits_) return;
    undoStack_.push_back({*folder_, edits_});
    redoStack_.clear();
    commit(changed, *folder_);
    if (onStep) onStep();
}

void StackModel::removeFromStack(const std::vector<std::string>& files) {
    // Only photos of a stack leave one: a photo in none would otherwise be marked single for good
    // (never to join a stack found later) and leave an undo step that changes nothing on screen.
    std::set<std::string> stacked;
    for (const auto& stack : stacks_)
        for (const auto& member : stack.members) stacked.insert(platform::Paths::standardize(member));
    std::vector<std::string> leaving;
    for (const auto& file : files)
        if (stacked.contains(platform::Paths::standardize(file))) leaving.push_back(file);
    if (leaving.empty()) return;
    edit([&](StackEdits& edits) { edits.remove(leaving); });
}

// Each given stack's frames leave it together, all in one undo step.
void StackModel::split(const std::vector<PhotoStack>& stacks) {
    edit([&](StackEdits& edits) {
        for (const auto& stack : stacks) edits.remove(stack.frames);
    });
}

void StackModel::group(const std::vector<std::string>& files, const std::string& cover, SequenceKind kind) {
    edit([&](StackEdits& edits) { edits.group(files, cover, kind); });
}

// Before the taken edits are applied, the folder's present edits go onto the other history. For
// the loaded folder they come from memory; for any other they are read from the store. Example:
// after a group in folder F, undo moves {F, before} off the undo history, puts {F, after} on the
// redo history, and commits "before".
void StackModel::step(std::vector<Step>& from, std::vector<Step>& to) {
    if (from.empty()) return;
    Step taken = std::move(from.back());
    from.pop_back();
    to.push_back({taken.folder, isLoaded(taken.folder) ? edits_ : storedEdits(taken.folder)});
    commit(taken.edits, taken.folder);
}

void StackModel::undo() { step(undoStack_, redoStack_); }
void StackModel::redo() { step(redoStack_, undoStack_); }

void StackModel::commit(const StackEdits& edits, const std::string& folder) {
    if (store_) {
        // The edits stay in memory for the run either way; the user is told they will not outlast it.
        if (const auto saved = store_->save(edits, folder); !saved.ok() && onSaveFailed) onSaveFailed(folder, saved.message);
    }
    // A folder that is not loaded only has its edits stored; it shows them when it is loaded
    // again.
    if (isLoaded(folder)) {
        edits_ = edits;
        publish(false);
    }
}

}  // namespace corvane
