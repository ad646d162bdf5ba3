// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/grid/StackBadge.h"
#include "MediaPreview/PhotoFolder.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace corvane {

// What the level coordinator drives of the thumbnail grid; the application adapts the grid
// controller to it, tests fake it. Main thread only; indexes are positions in `files`.
class LevelGrid {
public:
    struct Callbacks {
        std::function<void(std::int64_t)> onOpen;    // open the photo at this position in the viewer
        std::function<void(std::int64_t)> onSelect;  // the current position changed
        std::function<void()> onPress;               // a click on a photo, the current one included
        std::function<bool(std::int64_t)> onEnter;   // Return or a double click; true when taken
        std::function<void()> onEscape;
        // The stack badge of a photo: its label, whether it stands for a closed stack, and the
        // shorter label for a cell too narrow for the full one.
        std::function<std::optional<StackBadge>(const std::string&)> stackCell;
    };
    virtual ~LevelGrid() = default;
    virtual const std::vector<std::string>& files() const = 0;
    virtual std::int64_t selected() const = 0;
    virtual std::set<std::int64_t> selection() const = 0;
    // The folder's files, the current index clamped to them, and these photos kept selected too.
    virtual void show(const PhotoFolder& folder, std::int64_t index, const std::vector<std::string>& keep) = 0;
    // Makes the index the current and only selected one; outside the list it is ignored.
    virtual void select(std::int64_t index) = 0;
    // Gives the grid the keyboard on the next turn of the event loop, unless the user is typing in
    // a text field of its window by then.
    virtual void focus() = 0;
    // Redraws every cell of the same list in place (stack badges changed), keeping the selection.
    virtual void reloadInPlace() = 0;
    virtual void install(Callbacks callbacks) = 0;
};

// What the level coordinator drives of the one-photo viewer; the application adapts the viewer
// controller to it, tests fake it. Main thread only.
class LevelViewer {
public:
    struct Callbacks {
        std::function<void()> onLeave;                    // Escape in fit mode
        std::function<void(std::int64_t)> onIndexChange;  // after an arrow step
        std::function<void()> onEnter;                    // Return
        std::function<std::optional<std::string>(const std::string&)> stackLabel;  // after the marks
    };
    virtual ~LevelViewer() = default;
    virtual const std::vector<std::string>& files() const = 0;
    virtual std::int64_t index() const = 0;
    // Whether a photo is shown (not the empty state or the no-photos message).
    virtual bool isShowing() const = 0;
    virtual bool isActualSize() const = 0;
    // Leaves a temporary 100 % view for the fitted photo, redrawing.
    virtual void leaveActualSize() = 0;
    // Back from actual size to fit; in fit mode `onLeave` is called.
    virtual void escape() = 0;
    // A new order of the same folder and files, staying on the same photo; false changes nothing.
    virtual bool reorder(const PhotoFolder& folder, std::int64_t index) = 0;
    virtual void show(const PhotoFolder& folder, std::int64_t index) = 0;
    virtual void showCurrent() = 0;
    // Gives the photo view the keyboard, unless the user is typing in a text field of its window.
    virtual void focus() = 0;
    virtual bool folderRemoved() const = 0;
    virtual std::optional<std::string> folder() const = 0;
    virtual void install(Callbacks callbacks) = 0;
};

}  // namespace corvane
