// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/Marks.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

class QKeyEvent;
class QMenu;

namespace corvane {

// Offered every key-down event of the grid's and the viewer's photo view before their own key
// handling; true means the key was a marking key and the event ends there.
using CullKeyHook = std::function<bool(const QKeyEvent&)>;
// The marks of a photo (its standardized path) as the cell or the viewer draws them.
using MarksReader = std::function<Marks(const std::string& photo)>;
// The menu of a right click, built afresh each time; nothing means no menu. The caller owns it.
using ContextMenuProvider = std::function<std::unique_ptr<QMenu>()>;

// What the cull controller needs of the thumbnail grid: the grid controller implements it, tests
// fake it. Main thread only. Files are standardized paths; index i is cell i.
class CullGridTarget {
public:
    virtual ~CullGridTarget() = default;

    virtual const std::vector<std::string>& files() const = 0;
    // The current photo's index (0 for an empty list).
    virtual int selected() const = 0;
    // The selected indexes.
    virtual std::set<int> selection() const = 0;
    // Makes the photo at the index the current and only selected one; an index outside the list is
    // ignored.
    virtual void select(int index) = 0;
    // Redraws the marks of the visible cells whose photos are among the paths.
    virtual void refreshMarks(const std::unordered_set<std::string>& paths) = 0;

    // The closures the cull controller installs once, at its construction. Until then the grid
    // draws empty marks, offers no menu and handles every key itself.
    virtual void setOnCullKey(CullKeyHook hook) = 0;   // on the grid's view
    virtual void setMarks(MarksReader marks) = 0;
    virtual void setContextMenu(ContextMenuProvider menu) = 0;
};

// What the cull controller needs of the one-by-one viewer: the viewer controller implements it,
// tests fake it. Main thread only.
class CullViewerTarget {
public:
    virtual ~CullViewerTarget() = default;

    virtual const std::vector<std::string>& files() const = 0;
    // The shown photo's index; it may lie outside `files` (nothing shown).
    virtual int index() const = 0;
    // Moves by +1 or -1 without wrapping: at either end nothing moves.
    virtual void step(int delta) = 0;
    // Draws the shown photo again, with its current marks.
    virtual void showCurrent() = 0;

    virtual void setOnCullKey(CullKeyHook hook) = 0;               // on the viewer's photo view
    virtual void setMarks(MarksReader marks) = 0;
    virtual void setContextMenu(ContextMenuProvider menu) = 0;     // on the viewer's photo view
    // Told with the photo each time another photo becomes current.
    virtual void setOnShow(std::function<void(const std::string& photo)> onShow) = 0;
};

}  // namespace corvane
