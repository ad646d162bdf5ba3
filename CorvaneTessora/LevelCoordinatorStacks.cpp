// SPDX-License-Identifier: LicenseRef-Proprietary
// The coordinator's part in the stacks: the stack model follows the shown folder, the badges of the
// grid and the viewer, opening and closing stacks in place, what the selection stands for, and the
// five stack commands of the Photo menu and the context menu.
#include "CorvaneTessora/LevelCoordinator.h"

#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/browsing/SearchIndex.h"
#include "CorvaneTessora/clocks/BodyClock.h"
#include "CorvaneTessora/cull/ClosureMenuItem.h"
#include "CorvaneTessora/stacks/StackModel.h"
#include "platform/Paths.h"
#include "sequences/SiblingGroups.h"

#include <algorithm>
#include <unordered_set>

namespace corvane {

namespace {
// Linear search; sibling groups are small lists.
bool holds(const std::vector<std::string>& list, const std::string& file) {
    return std::find(list.begin(), list.end(), file) != list.end();
}
}  // namespace

// Translated templates that PhotoStack::label fills in. Closed forms cover a collapsed stack, open
// forms a single frame of an open one.
StackLabelTexts LevelCoordinator::labelTexts() {
    StackLabelTexts texts;
    texts.closedHDR = tr("HDR · %1").toStdString();
    texts.closedPanorama = tr("PANO · %1").toStdString();
    texts.closedProbableHDR = tr("HDR · %1 · probable").toStdString();
    texts.closedProbablePanorama = tr("PANO · %1 · probable").toStdString();
    //: A frame of an open stack: %1 the frame, %2 the number of frames.
    texts.openHDR = tr("HDR %1/%2").toStdString();
    //: A frame of an open panorama: %1 the frame, %2 the number of frames.
    texts.openPanorama = tr("PANO %1/%2").toStdString();
    return texts;
}

// Starts from the full texts and replaces only the two probable closed forms; every other form
// stays as passed in.
StackLabelTexts LevelCoordinator::compactLabelTexts(StackLabelTexts texts) {
    //: A probable bracket's badge where the whole label does not fit; %1 the number of frames.
    texts.closedProbableHDR = tr("HDR · %1?").toStdString();
    //: A probable panorama's badge where the whole label does not fit; %1 the number of frames.
    texts.closedProbablePanorama = tr("PANO · %1?").toStdString();
    return texts;
}

// Each change refreshes the layout first and then re-analyzes, both through a weak self_ so
// nothing runs after the coordinator is gone.
void LevelCoordinator::attachStacks(StackModel& stacks) {
    stacks_ = &stacks;
    std::weak_ptr<LevelCoordinator*> weak = self_;
    stacks_->onChange = [weak] {
        const auto self = weak.lock();
        if (!self) return;
        (*self)->refresh();
        (*self)->analyzeStacks();
    };
    if (shown_) stacks_->load(shown_->folder, shown_->files);
}

// The static empty vector keeps the returned reference valid when there is no model or stacking is
// off, so layout and badges then see no stacks.
const std::vector<PhotoStack>& LevelCoordinator::layoutStacks() const {
    static const std::vector<PhotoStack> none;
    return stacks_ && stacks_->enabled() ? stacks_->stacks() : none;
}

// Runs only once the index has finished reading exactly the shown files, with no read or progress
// outstanding. Detection therefore uses complete cached details together with the clock's bodies.
void LevelCoordinator::analyzeStacks() {
    if (!stacks_ || !stacks_->enabled() || !shown_ || shown_->files.empty()) return;
    if (index_.files() != shown_->files || index_.isReading() || index_.progress()) return;
    const SearchIndex* index = &index_;
    stacks_->refresh(
        [index](const std::string& path) -> std::optional<PhotoDetails> {
            if (const PhotoDetails* details = index->cachedDetails(path)) return *details;
            return std::nullopt;
        },
        bodies());
}

// Only a file with a layout cell whose stack index is in range gets a badge. The label is the
// closed form for a collapsed cell and the frame form otherwise. The compact label is built only
// when asked for.
std::optional<StackBadge> LevelCoordinator::badgeOf(const std::string& file, bool withCompact) const {
    const auto cell = layout_.cells.find(file);
    if (cell == layout_.cells.end()) return std::nullopt;
    const auto& stacks = layoutStacks();
    if (!within(cell->second.stack, stacks.size())) return std::nullopt;
    const PhotoStack& stack = stacks[std::size_t(cell->second.stack)];
    const bool closed = cell->second.closed;
    const StackLabelTexts texts = labelTexts();
    StackBadge badge{stack.label(closed, cell->second.frame, texts), closed, {}};
    if (withCompact) badge.compact = stack.label(closed, cell->second.frame, compactLabelTexts(texts));
    return badge;
}

// The viewer's form of the badge: label and closed flag, without the compact text.
std::optional<std::pair<std::string, bool>> LevelCoordinator::stackBadge(const std::string& file) const {
    if (auto found = badgeOf(file, false)) return std::pair(std::move(found->label), found->closed);
    return std::nullopt;
}

std::optional<StackBadge> LevelCoordinator::gridBadge(const std::string& file) const { return badgeOf(file, true); }

std::optional<std::string> LevelCoordinator::currentStackBadge() const {
    if (!within(viewer_.index(), viewer_.files().size())) return std::nullopt;
    if (auto badge = stackBadge(viewer_.files()[std::size_t(viewer_.index())])) return std::move(badge->first);
    return std::nullopt;
}

// Offered only after the model reports its detection complete, so keywords never come from a
// partial set of stacks.
std::optional<std::pair<std::string, std::vector<PhotoStack>>> LevelCoordinator::keywordStacks() const {
    if (!stacks_ || !stacks_->enabled() || !stacks_->complete() || !shown_) return std::nullopt;
    return std::pair(shown_->folder, stacks_->stacks());
}

std::vector<std::string> LevelCoordinator::expandTargets(const std::vector<std::string>& files) const {
    return layout_.expand(files, layoutStacks());
}

// The position indexes the visible files, and layout_.closed maps a collapsed cell's file to its
// stack index.
std::optional<PhotoStack> LevelCoordinator::closedStack(std::int64_t position) const {
    if (!visible_ || !within(position, visible_->files.size())) return std::nullopt;
    const auto found = layout_.closed.find(visible_->files[std::size_t(position)]);
    if (found == layout_.closed.end()) return std::nullopt;
    const auto& stacks = layoutStacks();
    if (!within(found->second, stacks.size())) return std::nullopt;
    return stacks[std::size_t(found->second)];
}

// A found stack implies stacks_ is set, because layoutStacks is empty without it, so the
// dereference below cannot be reached without a model.
bool LevelCoordinator::openStack(std::int64_t position) {
    const auto stack = closedStack(position);
    if (!stack) return false;
    auto open = stacks_->open();
    open.insert(stack->id());
    stacks_->setOpen(std::move(open));
    refresh();
    return true;
}

// Fails when the file is in no stack or its stack is not currently open.
bool LevelCoordinator::closeStack(const std::string& file) {
    if (!stacks_) return false;
    const auto stack = stacks_->stackContaining(file);
    if (!stack || !stacks_->open().contains(stack->id())) return false;
    auto open = stacks_->open();
    open.erase(stack->id());
    stacks_->setOpen(std::move(open));
    refresh();
    return true;
}

// At the photo level, this is the viewer's current file. Otherwise it is the grid selection in
// ascending index order, skipping indices out of range.
std::vector<std::string> LevelCoordinator::selectedFiles() const {
    const auto level = currentLevel();
    if (!level) return {};
    if (*level == ViewerLevel::photo) {
        if (within(viewer_.index(), viewer_.files().size())) return {viewer_.files()[std::size_t(viewer_.index())]};
        return {};
    }
    std::vector<std::string> files;
    for (const std::int64_t i : grid_.selection())  // ascending
        if (within(i, grid_.files().size())) files.push_back(grid_.files()[std::size_t(i)]);
    return files;
}

// One entry per stack, in the order of its first selected member.
std::vector<PhotoStack> LevelCoordinator::selectedStacks() const {
    std::vector<PhotoStack> stacks;
    if (!stacks_) return stacks;
    std::unordered_set<std::string> seen;
    for (const auto& file : selectedFiles())
        if (auto stack = stacks_->stackContaining(file); stack && seen.insert(stack->id()).second)
            stacks.push_back(std::move(*stack));
    return stacks;
}

bool LevelCoordinator::selectionHasOpenStack() const {
    if (!stacks_) return false;
    for (const auto& stack : selectedStacks())
        if (stacks_->open().contains(stack.id())) return true;
    return false;
}

// Maps a file to the primary of its sibling group. Within a stack, the frame whose group holds the
// file is returned. Otherwise the sibling groups of the whole shown folder are searched. A file in
// no group is returned unchanged.
std::string LevelCoordinator::primaryFile(const std::string& file, const std::optional<PhotoStack>& stack) const {
    if (stack) {
        const auto groups = siblingGroups(stack->members);
        for (const auto& frame : stack->frames) {
            const auto group = groups.find(frame);
            if (group != groups.end() && holds(group->second, file)) return frame;
        }
    }
    if (shown_) {
        for (const auto& [primary, group] : siblingGroups(shown_->files))
            if (holds(group, file)) return primary;
    }
    return file;
}

// The limit is checked only before each selected file, so a closed stack can push past it. For
// example, with a limit of 2, an unstacked file a and a closed stack f1, f2, f3 give a, f1, f2,
// f3. The cover and kind come from the first stacked file; the kind falls back to HDR.
LevelCoordinator::GroupTargets LevelCoordinator::groupTargets(std::size_t enough) const {
    GroupTargets targets;
    std::optional<SequenceKind> kind;
    std::unordered_set<std::string> seen;
    const auto add = [&](const std::string& file) {
        if (seen.insert(file).second) targets.files.push_back(file);
    };
    for (const auto& file : selectedFiles()) {
        if (targets.files.size() >= enough) break;
        const auto stack = stacks_ ? stacks_->stackContaining(file) : std::nullopt;
        if (!stack) {
            add(primaryFile(file, std::nullopt));
            continue;
        }
        if (!targets.cover) targets.cover = stack->cover;
        if (!kind) kind = stack->kind;
        const auto cell = layout_.cells.find(file);
        if (cell != layout_.cells.end() && !cell->second.closed) add(primaryFile(file, stack));
        else
            for (const auto& frame : stack->frames) add(frame);
    }
    targets.kind = kind.value_or(SequenceKind::hdr);
    return targets;
}

// Open applies if some selected file is a collapsed stack's cell, and Remove if some selected file
// sits in an open cell. Split applies if any stack has a selected member, and Close if such a
// stack is open.
LevelCoordinator::StackCommands LevelCoordinator::applicableStackCommands() const {
    StackCommands applies;
    if (!stacks_ || !stacks_->enabled()) return applies;
    const auto selected = selectedFiles();
    if (selected.empty()) return applies;
    const std::unordered_set<std::string> chosen(selected.begin(), selected.end());
    for (const auto& file : selected) {
        if (layout_.closed.contains(file)) applies.open = true;
        const auto cell = layout_.cells.find(file);
        if (cell != layout_.cells.end() && !cell->second.closed) applies.remove = true;
    }
    // One pass over the stacks' members instead of a search of every stack per selected file.
    for (const PhotoStack& stack : stacks_->stacks()) {
        const bool touched = std::any_of(stack.members.begin(), stack.members.end(),
                                         [&](const std::string& member) { return chosen.contains(member); });
        if (!touched) continue;
        applies.split = true;
        if (stacks_->open().contains(stack.id())) applies.close = true;
    }
    // Grouping needs two files; the walk stops at the second.
    applies.group = groupTargets(2).files.size() >= 2;
    return applies;
}

// Each item holds a weak self_ and a member pointer, so choosing it after the coordinator is gone
// does nothing.
std::vector<std::unique_ptr<QAction>> LevelCoordinator::stackMenuItems() {
    std::vector<std::unique_ptr<QAction>> items;
    if (!stacks_) return items;
    const auto selected = selectedFiles();
    std::weak_ptr<LevelCoordinator*> weak = self_;
    const auto item = [&](const QString& title, void (LevelCoordinator::*command)()) {
        items.push_back(std::make_unique<ClosureMenuItem>(title, [weak, command] {
            if (const auto self = weak.lock()) ((*self)->*command)();
        }));
    };
    const StackCommands applies = applicableStackCommands();
    if (applies.open) item(tr("Open Stack"), &LevelCoordinator::openStackCommand);
    if (applies.close) item(tr("Close Stack"), &LevelCoordinator::closeStackCommand);
    if (applies.split) item(tr("Split Stack"), &LevelCoordinator::splitStackCommand);
    if (applies.remove) item(tr("Remove from Stack"), &LevelCoordinator::removeFromStackCommand);
    // The context menu offers grouping for a selection of several; the Photo menu also regroups a
    // single stack.
    if (applies.group && selected.size() > 1) item(tr("Group into Stack"), &LevelCoordinator::groupIntoStackCommand);
    return items;
}

// The walk returns at the first collapsed file even when that file is not among the visible files.
void LevelCoordinator::openStackCommand() {
    anchorCurrent();
    if (!visible_) return;
    for (const auto& file : selectedFiles()) {
        if (!layout_.closed.contains(file)) continue;
        const auto& files = visible_->files;
        const auto at = std::find(files.begin(), files.end(), file);
        if (at != files.end()) openStack(at - files.begin());
        return;  // only the first closed stack of the selection opens
    }
}

// Every selected stack's id is erased, and the layout refreshes even when none was open.
void LevelCoordinator::closeStackCommand() {
    anchorCurrent();
    if (!stacks_) return;
    auto open = stacks_->open();
    for (const auto& stack : selectedStacks()) open.erase(stack.id());
    stacks_->setOpen(std::move(open));
    refresh();
}

void LevelCoordinator::splitStackCommand() {
    anchorCurrent();
    if (!stacks_) return;
    if (const auto stacks = selectedStacks(); !stacks.empty()) stacks_->split(stacks);
}

// Only files in open cells are removed, each through its group's primary; collapsed cells are
// skipped.
void LevelCoordinator::removeFromStackCommand() {
    anchorCurrent();
    if (!stacks_) return;
    std::vector<std::string> files;
    for (const auto& file : selectedFiles()) {
        const auto cell = layout_.cells.find(file);
        if (cell == layout_.cells.end() || cell->second.closed) continue;
        files.push_back(primaryFile(file, stacks_->stackContaining(file)));
    }
    if (!files.empty()) stacks_->removeFromStack(files);
}

// Files are sorted by their position in the shown folder. The reverse loop lets a duplicate keep
// its first position. Unknown files count as position 0 and, with the stable sort, come first.
// Without a stack cover, the middle file is the cover: with 4 files, index 2, the third.
void LevelCoordinator::groupIntoStackCommand() {
    anchorCurrent();
    if (!stacks_) return;
    GroupTargets targets = groupTargets();
    if (targets.files.size() < 2) return;
    std::unordered_map<std::string, std::int64_t> position;
    if (shown_)
        for (std::size_t i = shown_->files.size(); i-- > 0;) position[shown_->files[i]] = std::int64_t(i);
    const auto at = [&](const std::string& file) {
        const auto found = position.find(file);
        return found == position.end() ? std::int64_t(0) : found->second;
    };
    std::stable_sort(targets.files.begin(), targets.files.end(),
                     [&](const std::string& a, const std::string& b) { return at(a) < at(b); });
    const std::string cover = targets.cover ? *targets.cover : targets.files[targets.files.size() / 2];
    stacks_->group(targets.files, cover, targets.kind);
}

}  // namespace corvane
