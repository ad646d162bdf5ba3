// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/cull/CullSettings.h"
#include "CorvaneTessora/cull/CullTargets.h"
#include "CorvaneTessora/cull/ViewerLevel.h"
#include "CullCore/CullAction.h"
#include "CullCore/CullChange.h"
#include "CullCore/CullCounts.h"
#include "CullCore/CullKeys.h"
#include "platform/Subscription.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLocale;

namespace corvane {

class CullStore;
class SideHistory;
namespace platform { class Dispatcher; class Settings; }

// Turns the photographer's marking actions into marks on the current photos: the rating keys of
// the grid and the viewer, the mark items of the menus and the inspector, and marks applied by the
// coordinator to given files. It finds the photos an action is for, hands the action to the one
// `CullStore`, moves on to the next photo when asked, counts a photo as viewed once it stayed on
// screen, and keeps the window's one undo history, in which mark steps and the steps of the camera
// clocks, the stacks and the moves of rejects are undone and redone in the order they were made.
//
// One instance for the run, made by the application delegate; main thread only. Views observe the
// one integer `revision` (bumped on every mark change, counted view and file refresh).
class CullController : public QObject {
    Q_OBJECT
public:
    // The other undo histories, in this order.
    enum class Side { clock, stacks, discards };
    // Where a side step sits: the number of mark steps on the store's undo stack (for undo) or redo
    // stack (for redo) when the side step was recorded.
    struct SideEntry {
        std::size_t depth = 0;
        Side side = Side::clock;
        bool operator==(const SideEntry&) const = default;
    };

    // The current tab's level, nothing when no tab is open (the shell's open tabs answer it).
    using CurrentLevel = std::function<std::optional<ViewerLevel>()>;

    // Installs the store's change hook, the key hooks, marks readers and context menus of the grid
    // and the viewer, and the viewer's show hook. Each installed closure holds the controller weakly:
    // once it is gone, keys are not handled, no menu is offered and the rest does nothing. The
    // store, the grid and the viewer outlive the controller.
    CullController(CullStore& store, CurrentLevel currentLevel, CullGridTarget& grid, CullViewerTarget& viewer,
                   std::shared_ptr<platform::Settings> defaults, platform::Dispatcher& main,
                   QObject* parent = nullptr);
    ~CullController() override;

    // A key-down event of the grid or the viewer; true when it was a marking key.
    bool handleKey(const QKeyEvent& event);
    bool handleKey(const KeyEvent& event);

    // A mark from a menu or the inspector on the current photos (closed stacks stand for all their
    // members). Never advances.
    void apply(const CullAction& action);
    // A mark on the given photos as they are (stacks, search results, clocks). Never advances.
    void applyToFiles(const CullAction& action, const std::vector<std::string>& files);

    // Edit › Undo and Edit › Redo over mark steps and side steps together.
    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;

    // Every mark may have changed (diary loaded, marks adopted from sidecars, rejects moved).
    void refreshFiles();

    // The counter line: "Viewed 312 of 1,840, kept 87, rejected 140", numbers in the locale's form.
    static QString statusText(const CullCounts& counts, const QLocale& locale);
    // What the counter line counts, shown over it: files, where the rejects question counts photos.
    static QString statusToolTip();

    std::int64_t revision() const { return revision_; }

    // The current photos before stack expansion: the photo on screen at photo level, else the
    // grid's selected photos in ascending order.
    std::vector<std::string> targets() const;

    // The side models. Setting one installs its step hook (which holds the controller weakly) and
    // removes the hook of the model it replaces; nullptr detaches. The models outlive the controller
    // or are detached first.
    void setClock(SideHistory* clock);
    void setStacks(SideHistory* stacks);
    void setDiscards(SideHistory* discards);
    SideHistory* clock() const { return clock_; }
    SideHistory* stacks() const { return stacks_; }
    SideHistory* discards() const { return discards_; }

    const std::vector<SideEntry>& sideUndo() const { return sideUndo_; }
    const std::vector<SideEntry>& sideRedo() const { return sideRedo_; }

    CullStore& store() const { return store_; }
    const CullSettings& settings() const { return settings_; }

    // How long a photo must stay shown in the viewer to count as viewed.
    std::chrono::milliseconds viewedAfter{300};

    // The files the counter line counts: the grid's files until the coordinator replaces it with
    // all files of the folder on screen.
    std::function<std::vector<std::string>()> allFiles;
    // Widens the targets of keys, menus and the inspector (closed stacks stand for their members);
    // the identity until the coordinator installs the stack expansion.
    std::function<std::vector<std::string>(const std::vector<std::string>&)> expandTargets;
    // Behind the context menu's "Align Time…"; installed by the shell.
    std::function<void()> alignTime;
    // Stack items appended to the photo context menu; installed by the coordinator.
    std::function<std::vector<std::unique_ptr<QAction>>()> stackMenuItems;
    // Told before a key, a menu item or the inspector marks the current photos: the coordinator then
    // keeps them current through every later re-sort.
    std::function<void()> onMarkCurrent;
    // Told of every committed mark change (apply, undo, redo): the shell hands it to the sidecar sync.
    std::function<void(const CullChange&)> onMarksChanged;

signals:
    void revisionChanged(qint64 revision);

private:
    void press(const CullKeyPress& press);
    std::vector<std::string> expandedTargets() const;
    void advance();
    void photoShown(const std::string& photo);
    void marksChanged(const CullChange& change);
    void pushSide(Side side);
    void setSide(SideHistory*& field, SideHistory* model, Side side);
    SideHistory* sideModel(Side side) const;
    void cancelPendingAdvance();
    void bumpRevision();

    CullStore& store_;
    CurrentLevel currentLevel_;
    CullGridTarget& grid_;
    CullViewerTarget& viewer_;
    CullSettings settings_;
    platform::Dispatcher& main_;

    // The waiting automatic advance and the running viewed timer: delayed main-thread tasks that a
    // later action cancels or replaces.
    platform::Subscription pendingAdvance_;
    platform::Subscription viewedTask_;
    platform::Subscription storeChanges_;

    std::int64_t revision_ = 0;
    SideHistory* clock_ = nullptr;
    SideHistory* stacks_ = nullptr;
    SideHistory* discards_ = nullptr;
    std::vector<SideEntry> sideUndo_;  // oldest first
    std::vector<SideEntry> sideRedo_;  // oldest first
    bool isUndoing_ = false;
};

}  // namespace corvane
