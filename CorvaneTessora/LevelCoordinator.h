// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneAppKit/Background.h"
#include "CorvaneTessora/FolderTab.h"
#include "CorvaneTessora/LevelTargets.h"
#include "CorvaneTessora/browsing/AlignRequest.h"
#include "CorvaneTessora/clocks/ClockRow.h"
#include "CullCore/CullAction.h"
#include "CullCore/Marks.h"
#include "MediaPreview/PhotoFolder.h"
#include "RenameEngine/CameraBodies.h"
#include "sequences/PhotoStack.h"
#include "sequences/StackLayout.h"
#include "platform/Subscription.h"

#include <QAction>
#include <QObject>

class QWidget;

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace corvane {

class BodyClock;
class BrowseModel;
class ClockProposalModel;
class CullController;
class SearchIndex;
class StackModel;
class TessoraSession;

// The one owner of what is shown of the current tab's folder: the folder as listed (`shown`), the
// list the grid and the viewer show after mark filter, name list, searches, order and the stacks
// (`visible`, closed stacks collapsed to one cell), and the map back from shown positions to listed ones. It picks the current photo when a folder
// is shown or re-arranged, moves between the grid and the viewer, and stores the tab's position,
// level and order through the session. Main thread only; one for the run.
class LevelCoordinator final : public QObject {
    Q_OBJECT
public:
    // The result of `arrange`: the files to show, for each its position in `shown.files`, and the
    // stack layout of that list.
    struct Arrangement {
        std::vector<std::string> files;
        std::vector<std::int64_t> fullIndexes;
        StackLayout layout;
        bool operator==(const Arrangement&) const = default;
    };
    // What "Group into Stack" makes of the selection: the files, the kind and the cover to keep.
    struct GroupTargets {
        std::vector<std::string> files;
        SequenceKind kind = SequenceKind::hdr;
        std::optional<std::string> cover;
        bool operator==(const GroupTargets&) const = default;
    };
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Installs its callbacks on the grid, the viewer and the index; each holds the coordinator
    // weakly. All of them outlive the coordinator.
    LevelCoordinator(TessoraSession& session, LevelViewer& viewer, LevelGrid& grid, SearchIndex& index,
                     BrowseModel& browse, QObject* parent = nullptr);
    ~LevelCoordinator() override;

    // Connects the cull controller: marks come from its store, marks are given through it, and it
    // counts the files of the whole shown folder.
    void attachCull(CullController& cull);
    // Without a cull controller (tests): how marks are read and given.
    std::function<Marks(const std::string&)> marks = [](const std::string&) { return Marks{}; };
    std::function<void(const CullAction&, const std::vector<std::string>&)> applyMarks =
        [](const CullAction&, const std::vector<std::string>&) {};
    // The camera-bodies table used for the capture-time order; empty until the body clock exists.
    std::function<CameraBodies()> bodies = [] { return CameraBodies{}; };
    // Told each time a folder is shown (the delegate reads its sidecars).
    std::function<void(const PhotoFolder&)> onShow;
    Clock now = [] { return std::chrono::steady_clock::now(); };

    const std::optional<PhotoFolder>& shown() const { return shown_; }
    const std::optional<PhotoFolder>& visible() const { return visible_; }
    const std::vector<std::int64_t>& fullIndexes() const { return fullIndexes_; }
    BrowseModel& browse() const { return browse_; }
    SearchIndex& index() const { return index_; }

    void show(const PhotoFolder& folder);
    // Before `show`: when the current tab's arrangement of `folder` needs the photos' details (a
    // metadata order, a search, stacks), has the index read them first, so that the first screen
    // already stands in its final order; calls `ready` on the main thread once they are read or once
    // `firstOrderWait` has passed. At once when nothing needs reading.
    void prepare(const PhotoFolder& folder, std::function<void()> ready);
    static constexpr std::chrono::milliseconds firstOrderWait{350};
    void refresh();
    void rebuild(std::int64_t index, bool atPhotoLevel);
    Arrangement arrange(const PhotoFolder& shown);
    void setOrder(const PhotoOrder& order);
    void indexUpdated();

    std::optional<std::string> currentFile() const;
    std::int64_t targetCount() const;
    // none for a tab sorted by name, else the index's progress as (done, total).
    std::optional<std::pair<std::int64_t, std::int64_t>> indexProgress() const;
    bool hidesAll() const;
    bool showsViewer(const FolderTab& tab) const;

    void openPhoto(std::int64_t position);
    void leavePhoto();
    void backToGrid();
    // The user's step from a text field back to the photos: the viewer at photo level, else the grid.
    void focusPhotos();
    // Close Tab: true only when no tab was open (the window then closes).
    bool close();
    // The user acted on the current photo (a mark, a click, a command on it): it is their choice
    // from now on and stays current through the re-sorts while the order settles, as after an arrow.
    void anchorCurrent() { userMoved(); }

    // Stacks. The stack model of the shown folder (made and owned by the delegate): it follows every
    // shown folder, its stacks are laid out in the visible list, and each of its changes arranges the
    // list again and asks for an analysis. Without one no photo belongs to a stack.
    void attachStacks(StackModel& stacks);
    StackModel* stacks() const { return stacks_; }
    // The stack layout of the visible list.
    const StackLayout& layout() const { return layout_; }
    // The stack list the layout was built from: the model's stacks while stacks are shown, else none.
    const std::vector<PhotoStack>& layoutStacks() const;
    // Starts the stack analysis once the index has read every shown file.
    void analyzeStacks();

    // The badge of a listed file (its label, and whether it stands for a closed stack).
    std::optional<std::pair<std::string, bool>> stackBadge(const std::string& file) const;
    // The badge a grid cell draws: the label, the closed flag and the compact label.
    std::optional<StackBadge> gridBadge(const std::string& file) const;
    // The label of the viewer's current photo, shown in the path bar.
    std::optional<std::string> currentStackBadge() const;
    // The shown folder and its settled stacks, while stacks are shown and the analysis of the
    // current file list is complete: what the stack keywords may write.
    std::optional<std::pair<std::string, std::vector<PhotoStack>>> keywordStacks() const;
    // Marking targets widened to whole closed stacks, without duplicates.
    std::vector<std::string> expandTargets(const std::vector<std::string>& files) const;
    std::optional<PhotoStack> closedStack(std::int64_t position) const;
    std::vector<std::string> selectedFiles() const;
    std::vector<PhotoStack> selectedStacks() const;
    std::string primaryFile(const std::string& file, const std::optional<PhotoStack>& stack) const;
    bool selectionHasOpenStack() const;
    // `enough`: stop walking the selection once that many files are found.
    GroupTargets groupTargets(std::size_t enough = std::numeric_limits<std::size_t>::max()) const;
    // Which of the five stack commands would act on the current selection: Open on a closed stack,
    // Close on a frame of an open one, Split on any stack, Remove on a frame shown inside an open
    // stack, Group when the selection stands for at least two files. Cheap enough to ask at every
    // change of the selection.
    struct StackCommands {
        bool open = false, close = false, split = false, remove = false, group = false;
        bool operator==(const StackCommands&) const = default;
    };
    StackCommands applicableStackCommands() const;
    // The stack items of the photo context menu, each holding the coordinator weakly.
    std::vector<std::unique_ptr<QAction>> stackMenuItems();

    // Opens in place the closed stack shown at a visible position; false when none is shown there.
    bool openStack(std::int64_t position);
    // Closes the open stack the file belongs to; false when it is in none or that stack is closed.
    bool closeStack(const std::string& file);
    // The five stack commands of the Photo menu and the context menu, on the selection.
    void openStackCommand();
    void closeStackCommand();
    void splitStackCommand();
    void removeFromStackCommand();
    void groupIntoStackCommand();

    // The badge texts in the interface language.
    static StackLabelTexts labelTexts();
    // `texts` (the badge texts) with the probable stacks' labels shortened ("HDR · 3?"), for cells
    // too narrow for the full label.
    static StackLabelTexts compactLabelTexts(StackLabelTexts texts);

    static constexpr std::chrono::milliseconds reorderPace{1500};

    // Camera clocks. The Align Time question waiting for an answer, the problem to tell about an
    // Align Time that cannot be answered, and whether the Camera Clocks sheet shows; each setter
    // tells its observers only of a real change. Opening the sheet anchors the current photo, as
    // Align Time does.
    const std::optional<AlignRequest>& alignRequest() const { return alignRequest_; }
    void setAlignRequest(std::optional<AlignRequest> request);
    const std::optional<std::string>& alignProblem() const { return alignProblem_; }
    void setAlignProblem(std::optional<std::string> problem);
    bool showsClocks() const { return showsClocks_; }
    void setShowsClocks(bool shows);
    // The body clock, installed by the camera clocks: sets the moving photo's camera so that its
    // capture time meets the reference photo's, as one undoable step. Empty while there is no body
    // clock; the Align Time answer then changes nothing.
    std::function<void(const PhotoDetails& moving, const PhotoDetails& reference)> alignClock;
    // The first clock proposal of the shown folder still waiting for an answer; empty: none.
    // Whoever installs it emits clockHintChanged when its answer may have changed.
    std::function<std::optional<ClockHint>()> clockHint;
    // The content of the Camera Clocks sheet, made each time the sheet opens; empty: no sheet.
    std::function<QWidget*(QWidget* parent)> clocksView;

    // Attaches the camera clocks: the body clock's table orders by capture time and each of its
    // changes arranges the shown photos again; the proposal model follows the shown folder; the
    // Align Time answer, the clock hint and the sheet's content come from them. Either may be null.
    void attachClocks(BodyClock* clock, ClockProposalModel* clocks);
    BodyClock* clock() const { return clock_; }
    ClockProposalModel* clocks() const { return clocks_; }
    // The rows of the Camera Clocks table from the model and the body clock's table.
    std::vector<ClockRow> clockRows() const;
    // Align Time: with two photos selected in the grid, the question which camera is right (or the
    // problem notice); otherwise the Camera Clocks sheet opens.
    void alignTime();
    // How Align Time reads a photo's metadata that the search index has not cached (any thread),
    // and where it runs (the shared background pool when empty).
    std::function<std::optional<PhotoDetails>(const std::string& path)> readDetails;
    Background::Submit alignReads;

signals:
    void shownChanged();
    void visibleChanged();
    void alignRequestChanged();
    void alignProblemChanged();
    void showsClocksChanged();
    void clockHintChanged();
    // The stack layout of the visible list changed (badges, open or closed stacks).
    void layoutChanged();

private:
    // The badge of a listed file, with its compact label only when asked for.
    std::optional<StackBadge> badgeOf(const std::string& file, bool withCompact) const;
    // Whether arranging reads the photos' details: a search, criteria, a metadata order or stacks.
    bool arrangingReadsDetails() const;
    // Until the user moves, the current photo is the first of the list as it settles, not the photo
    // that was first before the details arrived.
    bool followsFirst_ = false;
    std::optional<std::string> followed_;  // the photo last made current that way
    std::set<std::string> movedTabs_;  // the tabs (by id) whose current photo the user has chosen
    void userMoved();
    // Whether `index` is a position in a list of `count` items.
    static bool within(std::int64_t index, std::size_t count) { return index >= 0 && std::size_t(index) < count; }
    std::optional<ViewerLevel> currentLevel() const;
    // Publishes an arrangement of the shown folder and puts the grid and the viewer on it.
    void publish(Arrangement arrangement, std::int64_t index, bool atPhotoLevel);
    void setShown(std::optional<PhotoFolder> folder);
    void setVisible(std::optional<PhotoFolder> folder);
public:
    // Where a photo hidden by a change lands: the position in `after` of the first photo that
    // followed `file` in `before` (the order on screen) and is still shown, else of the nearest one
    // before it; none when `before` does not hold `file` or nothing is shown.
    static std::optional<std::int64_t> neighbourOnScreen(const std::vector<std::string>& before,
                                                         const std::string& file,
                                                         const std::vector<std::string>& after);

private:
    // The visible position of the closed stack holding the shown photo at `index`, if any.
    std::optional<std::int64_t> closedCellOf(std::int64_t index) const;

    TessoraSession& session_;
    LevelViewer& viewer_;
    LevelGrid& grid_;
    SearchIndex& index_;
    BrowseModel& browse_;
    std::optional<PhotoFolder> shown_;
    std::optional<PhotoFolder> visible_;
    std::vector<std::int64_t> fullIndexes_;
    std::chrono::steady_clock::time_point lastReorder_{};
    std::optional<AlignRequest> alignRequest_;
    std::optional<std::string> alignProblem_;
    std::uint64_t alignTask_ = 0;  // the newest Align Time; a slower, older read is dropped
    void finishAlignTime(std::uint64_t task, std::vector<std::optional<PhotoDetails>> details);
    bool showsClocks_ = false;
    BodyClock* clock_ = nullptr;
    ClockProposalModel* clocks_ = nullptr;
    StackModel* stacks_ = nullptr;
    StackLayout layout_;
    // Hands the shown folder to the proposal model; counts its bodies once the index read them all.
    void loadClocks();
    void refreshClocks();
    std::shared_ptr<LevelCoordinator*> self_;  // what the installed callbacks hold; emptied when it goes
    platform::Subscription indexUpdates_;
};

}  // namespace corvane
