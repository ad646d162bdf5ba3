// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/cull/CullTargets.h"
#include "CorvaneTessora/grid/PhotoNotice.h"
#include "CorvaneTessora/grid/GridMove.h"
#include "CorvaneTessora/grid/StackBadge.h"
#include "CullCore/Marks.h"
#include "MediaPreview/PreviewJobs.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

class QMenu;

namespace corvane {

class GridView;
class ThumbnailLoader;
struct PhotoFolder;
namespace platform { class Settings; }

// The thumbnail grid's model: the photos it shows, the current photo and the selected ones, the
// thumbnail size, and the rules by which keys and clicks change the selection. It owns the grid's
// view and asks the grid's thumbnail loader for the visible rows and a margin around them; the
// coordinator loads lists into it with `show` and installs the callbacks, the rating controller
// installs the marks reader, the context menu and the key hook. Main thread only.
//
// Invariant: when `files` is not empty, `selected` lies in it and `selection` contains it.
class GridController final : public QObject, public CullGridTarget {
    Q_OBJECT
public:
    // The settings key of the thumbnail side, in points.
    static constexpr const char* sideKey = "gridThumbnailSide";
    static constexpr double minimumSide = 96;
    static constexpr double maximumSide = 400;
    static constexpr double defaultSide = 180;

    GridController(std::shared_ptr<ThumbnailLoader> loader, std::shared_ptr<platform::Settings> settings, QObject* parent = nullptr);
    ~GridController() override;

    // Observed by views; each setter tells observers only of a real change.
    int selected() const override { return selected_; }
    std::set<int> selection() const override { return selection_; }
    // The selection without a copy, for drawing.
    const std::set<int>& selectedIndexes() const { return selection_; }
    bool isSelected(int index) const { return selection_.count(index) > 0; }
    const std::vector<std::string>& files() const override { return files_; }
    double thumbnailSide() const { return thumbnailSide_; }
    std::uint64_t revision() const { return revision_; }

    int anchor() const { return anchor_; }
    std::optional<int> pendingSingle() const { return pendingSingle_; }
    bool contains(int index) const { return index >= 0 && index < static_cast<int>(files_.size()); }
    // Whether the thumbnail of the photo at `index` failed to decode (for the current list).
    bool isUnreadable(int index) const { return unreadable_.count(index) > 0; }
    // Whether it failed because its file was no longer there.
    bool isGone(int index) const;
    // What the grid can show of the photo at `index`: nothing (its file gone, or unreadable), a
    // damaged file's stand-in, or its thumbnail (whole, also while it has none yet).
    PhotoCondition condition(int index) const;

    // Loads a folder's list: `index` becomes current (clamped into the list), and the photos of
    // `alsoSelect` that are in the list are selected with it.
    void show(const PhotoFolder& folder, int index, const std::vector<std::string>& alsoSelect = {});
    // The photo becomes the current and only selected one.
    void select(int index) override;
    // The same list with other stack cells: redraws every cell in place, keeping the selection.
    void reloadInPlace();
    // Selects the range from the anchor to the photo, which becomes current (Shift).
    void extendSelection(int index);
    // Adds the photo to the selection or takes it out; the last selected photo stays (Ctrl).
    void toggleSelection(int index);
    // Every photo becomes selected; the current photo and the anchor stay.
    void selectAll();
    // Key navigation; `extend` (Shift) selects the range from the anchor.
    void move(GridMove move, bool extend);
    // Return, Enter, double click: offered to `onEnter` first, else opens the photo.
    void enter();
    // Space: opens the current photo in the viewer.
    void open();
    // On the next turn of the event loop, gives the grid the keyboard focus, unless the user is
    // typing in a text field of its window by then.
    void focus();
    // Redraws the marks of the visible cells of these photos (standardized paths).
    void refreshMarks(const std::unordered_set<std::string>& paths) override;
    // Asks the loader for the thumbnails of lo..<hi and two rows' worth of photos on each side, at
    // the thumbnail side times `scale` in pixels.
    void requestThumbnails(std::int64_t lo, std::int64_t hi, double scale);
    // The selected photos in list order: what a drag out of the grid carries. Ends a pending narrowing
    // of the selection, so a dragged selection stays whole.
    std::vector<std::string> draggedURLs();

    // Clamped to 96...400 points, stored in the settings, applied to the layout.
    void setThumbnailSide(double side);

    // Set by a plain press on one photo of a multi-selection; the release makes it the only one.
    void setPendingSingle(std::optional<int> index) { pendingSingle_ = index; }

    // The grid's widget, for the window to place; present from construction on.
    GridView* gridView() const;
    const std::shared_ptr<ThumbnailLoader>& loader() const { return loader_; }

    // Installed by the application's other parts; all optional.
    std::function<void(int)> onThumbnail;  // every delivered thumbnail's index
    std::function<void(int)> onOpen;       // open the photo in the viewer
    std::function<void(int)> onSelect;     // the current index changed by a click, key or command
    std::function<void()> onPress;         // a click on a photo, also on the one already current
    MarksReader marks;                // the marks of a photo; empty until installed
    ContextMenuProvider contextMenu;  // the menu for a right click on the selection
    std::function<std::optional<StackBadge>(const std::string&)> stackCell;  // the stack badge of a photo
    std::function<bool(int)> onEnter;  // offered Return and double clicks; true when handled
    std::function<void()> onEscape;

    // The rating controller's hooks.
    void setOnCullKey(CullKeyHook hook) override;
    void setMarks(MarksReader reader) override { marks = std::move(reader); }
    void setContextMenu(ContextMenuProvider menu) override { contextMenu = std::move(menu); }

    Marks marksOf(const std::string& file) const { return marks ? marks(file) : Marks{}; }
    std::optional<StackBadge> stackOf(const std::string& file) const { return stackCell ? stackCell(file) : std::nullopt; }

signals:
    void selectedChanged();
    void selectionChanged();
    void filesChanged();
    void thumbnailSideChanged();

private:
    void setSelected(int index);
    void setSelection(std::set<int> selection);
    void setFiles(std::vector<std::string> files);
    void thumbnailDelivered(int index, bool decoded, bool gone = false);
    bool forgetChanged(int index);
    void recheck(int index);
    void bump() { ++revision_; }

    int selected_ = 0;
    std::set<int> selection_;
    int anchor_ = 0;
    std::vector<std::string> files_;
    std::map<int, bool> unreadable_;  // positions in `files_` whose thumbnail failed: whether the file was gone
    double thumbnailSide_ = defaultSide;
    std::optional<int> pendingSingle_;
    std::uint64_t revision_ = 0;

    struct Request {
        std::int64_t lo, hi, margin;
        int side;
        bool operator==(const Request&) const = default;
    };
    std::optional<Request> lastRequest_;  // the loader already plans this one; cleared by a new list

    std::shared_ptr<ThumbnailLoader> loader_;
    std::shared_ptr<platform::Settings> settings_;
    QPointer<GridView> view_;         // made here; deleted with the controller unless a window took it first
    platform::Subscription deliveries_;  // last: cancelled first, so no delivery reaches a half-destroyed grid
};

}  // namespace corvane
