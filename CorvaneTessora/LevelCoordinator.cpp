// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/LevelCoordinator.h"

#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/browsing/BrowseModel.h"
#include "CorvaneTessora/browsing/PhotoSorter.h"
#include "CorvaneTessora/browsing/SearchIndex.h"
#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/stacks/StackModel.h"
#include "CullCore/CullStore.h"
#include "CullCore/NameList.h"
#include "photo-info/PhotoSearch.h"
#include "platform/Paths.h"
#include "platform/TimeZone.h"

#include <QPointer>

#include <algorithm>
#include <iterator>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace corvane {

namespace {
// Whether two lists hold the same photos, in whatever order.
bool sameFiles(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return false;
    const std::unordered_set<std::string_view> in(a.begin(), a.end());
    return std::all_of(b.begin(), b.end(), [&](const std::string& file) { return in.contains(file); });
}
}  // namespace

LevelCoordinator::LevelCoordinator(TessoraSession& session, LevelViewer& viewer, LevelGrid& grid, SearchIndex& index,
                                   BrowseModel& browse, QObject* parent)
    : QObject(parent), session_(session), viewer_(viewer), grid_(grid), index_(index), browse_(browse),
      self_(std::make_shared<LevelCoordinator*>(this)) {
    readDetails = [](const std::string& path) { return PhotoDetails::read(path, platform::TimeZone::current()); };
    std::weak_ptr<LevelCoordinator*> weak = self_;
    const auto with = [weak](auto&& action) {
        if (const auto self = weak.lock()) action(**self);
    };
    LevelGrid::Callbacks gridCallbacks;
    gridCallbacks.onOpen = [with](std::int64_t position) { with([&](LevelCoordinator& c) { c.openPhoto(position); }); };
    gridCallbacks.onSelect = [with](std::int64_t position) {
        with([&](LevelCoordinator& c) {
            c.userMoved();
            if (within(position, c.fullIndexes_.size())) c.session_.updateSelected(c.fullIndexes_[std::size_t(position)]);
        });
    };
    gridCallbacks.onPress = [with] { with([](LevelCoordinator& c) { c.anchorCurrent(); }); };
    gridCallbacks.onEnter = [weak](std::int64_t position) {
        const auto self = weak.lock();
        if (!self) return false;
        (*self)->anchorCurrent();
        return (*self)->openStack(position);
    };
    gridCallbacks.onEscape = [with] {
        with([](LevelCoordinator& c) {
            c.anchorCurrent();
            if (within(c.grid_.selected(), c.grid_.files().size()))
                c.closeStack(c.grid_.files()[std::size_t(c.grid_.selected())]);
        });
    };
    gridCallbacks.stackCell = [weak](const std::string& file) -> std::optional<StackBadge> {
        const auto self = weak.lock();
        return self ? (*self)->gridBadge(file) : std::nullopt;
    };
    grid_.install(std::move(gridCallbacks));

    LevelViewer::Callbacks viewerCallbacks;
    viewerCallbacks.onLeave = [with] { with([](LevelCoordinator& c) { c.leavePhoto(); }); };
    viewerCallbacks.onIndexChange = [with](std::int64_t position) {
        with([&](LevelCoordinator& c) {
            c.userMoved();
            if (within(position, c.fullIndexes_.size())) c.session_.updateSelected(c.fullIndexes_[std::size_t(position)]);
            c.grid_.select(position);
        });
    };
    viewerCallbacks.onEnter = [with] {
        with([](LevelCoordinator& c) {
            if (c.currentLevel() == ViewerLevel::photo) c.openStack(c.viewer_.index());
        });
    };
    viewerCallbacks.stackLabel = [weak](const std::string& file) -> std::optional<std::string> {
        const auto self = weak.lock();
        if (!self) return std::nullopt;
        if (auto badge = (*self)->stackBadge(file)) return std::move(badge->first);
        return std::nullopt;
    };
    viewer_.install(std::move(viewerCallbacks));

    connect(&browse_, &BrowseModel::photosRequested, this, &LevelCoordinator::focusPhotos);
    indexUpdates_ = index_.onUpdate([with] { with([](LevelCoordinator& c) { c.indexUpdated(); }); });
}

LevelCoordinator::~LevelCoordinator() {
    self_.reset();
    indexUpdates_.cancel();
}

void LevelCoordinator::attachCull(CullController& cull) {
    CullStore* store = &cull.store();
    marks = [store](const std::string& file) { return store->marks(file); };
    std::weak_ptr<LevelCoordinator*> weak = self_;
    cull.allFiles = [weak] {
        const auto self = weak.lock();
        if (!self || !(*self)->shown_) return std::vector<std::string>{};
        return (*self)->shown_->files;
    };
    QPointer<CullController> controller(&cull);
    applyMarks = [controller](const CullAction& action, const std::vector<std::string>& files) {
        if (controller) controller->applyToFiles(action, files);
    };
    cull.expandTargets = [weak](const std::vector<std::string>& files) {
        const auto self = weak.lock();
        return self ? (*self)->expandTargets(files) : files;
    };
    cull.stackMenuItems = [weak] {
        const auto self = weak.lock();
        return self ? (*self)->stackMenuItems() : std::vector<std::unique_ptr<QAction>>{};
    };
    // A mark on the photo the order put first makes it the user's: the order settling later does not
    // move the selection to another photo, which the next key would mark.
    cull.onMarkCurrent = [weak] {
        if (const auto self = weak.lock()) (*self)->anchorCurrent();
    };
}

std::optional<ViewerLevel> LevelCoordinator::currentLevel() const {
    if (const auto tab = session_.current()) return tab->level;
    return std::nullopt;
}

void LevelCoordinator::setShown(std::optional<PhotoFolder> folder) {
    if (folder == shown_) return;
    shown_ = std::move(folder);
    ++alignTask_;  // a question about the photos of the folder shown before would come too late
    emit shownChanged();
}

void LevelCoordinator::setVisible(std::optional<PhotoFolder> folder) {
    if (folder == visible_) return;
    visible_ = std::move(folder);
    emit visibleChanged();
}

void LevelCoordinator::show(const PhotoFolder& folder) {
    followsFirst_ = false;
    followed_.reset();
    std::optional<std::string> keep;
    std::vector<std::string> onScreen;  // the order the user saw, where a photo gone finds its neighbours
    if (shown_ && shown_->folder == folder.folder) {
        keep = currentFile();
        if (visible_ && visible_->folder == folder.folder) onScreen = visible_->files;
    }
    setShown(folder);
    if (stacks_) stacks_->load(folder.folder, folder.files);
    if (onShow) onShow(folder);
    loadClocks();
    const auto tab = session_.current();
    if (!tab) return;

    std::int64_t position = tab->selected;
    if (tab->startFile) {
        const std::string start = platform::Paths::standardize(*tab->startFile);
        const auto it = std::find(folder.files.begin(), folder.files.end(), start);
        if (it != folder.files.end()) position = it - folder.files.begin();
    }
    if (keep) {
        const auto it = std::find(folder.files.begin(), folder.files.end(), *keep);
        if (it != folder.files.end()) position = it - folder.files.begin();
        // Gone from the folder (set aside, deleted elsewhere): the photo that followed it on screen,
        // else the one before it; its old place in the folder now holds an unrelated photo.
        else if (const auto near = neighbourOnScreen(onScreen, *keep, folder.files)) position = *near;
    }
    // A folder opened anew at its first photo starts on the first photo of the order it settles in.
    // A tab restored at start-up is not opened anew: its stored position is the photo the user left
    // it on, the folder's first file included.
    const bool fresh = !keep && !tab->startFile && position == 0 && !movedTabs_.count(tab->id) &&
                       !session_.isRestored(tab->id);
    const auto n = std::int64_t(folder.files.size());
    position = n == 0 ? 0 : std::clamp<std::int64_t>(position, 0, n - 1);
    // A folder opened anew stands on the first photo of its order, now and at each re-sort while its
    // details arrive, until the user moves.
    followsFirst_ = fresh;
    publish(arrange(*shown_), position, tab->level == ViewerLevel::photo || n == 0);
    // Starts at once when the index already read this folder (the same folder shown again).
    analyzeStacks();
}

void LevelCoordinator::userMoved() {
    followsFirst_ = false;
    if (const auto tab = session_.current()) movedTabs_.insert(tab->id);
}

bool LevelCoordinator::arrangingReadsDetails() const {
    const auto tab = session_.current();
    const PhotoOrder order = tab ? tab->order : PhotoOrder{};
    const bool stacksShown = stacks_ && stacks_->enabled();
    return !PhotoSearch::words(browse_.query()).empty() || !browse_.criteria().isEmpty() || order.key != PhotoSortKey::name ||
           stacksShown;
}

void LevelCoordinator::prepare(const PhotoFolder& folder, std::function<void()> ready) {
    if (!arrangingReadsDetails() || folder.files.empty()) {
        if (ready) ready();
        return;
    }
    index_.preload(folder.files, firstOrderWait, std::move(ready));
}

LevelCoordinator::Arrangement LevelCoordinator::arrange(const PhotoFolder& shown) {
    const auto filter = browse_.activeFilter();
    const auto words = PhotoSearch::words(browse_.query());
    const PhotoCriteria& criteria = browse_.criteria();
    const auto tab = session_.current();
    const PhotoOrder order = tab ? tab->order : PhotoOrder{};

    // Metadata is read only when something shown depends on it.
    if (arrangingReadsDetails()) index_.update(shown.files);

    std::optional<std::unordered_set<std::string>> found;
    if (!browse_.names().empty()) {
        const auto result = NameList::match(browse_.names(), shown.files);
        found.emplace(result.found.begin(), result.found.end());
    }

    std::vector<std::string> kept;
    std::vector<std::int64_t> positions;
    for (std::size_t p = 0; p < shown.files.size(); ++p) {
        const std::string& file = shown.files[p];
        if (filter && !filter->matches(marks(file))) continue;
        if (found && !found->count(file)) continue;
        if (!criteria.isEmpty() && !criteria.matches(index_.cachedDetails(file))) continue;
        if (!words.empty()) {
            const std::string* text = index_.text(file);
            if (!PhotoSearch::matches(text ? *text : PhotoSearch::text(file, nullptr), words)) continue;
        }
        kept.push_back(file);
        positions.push_back(std::int64_t(p));
    }

    const auto sorted = PhotoSorter::sort(
        kept, order, [this](const std::string& file) { return marks(file); }, bodies(), index_);
    std::vector<std::string> ordered;
    ordered.reserve(sorted.size());
    std::unordered_map<std::string, std::int64_t> position;
    position.reserve(sorted.size());
    for (const std::size_t i : sorted) {
        ordered.push_back(kept[i]);
        position.emplace(kept[i], positions[i]);
    }
    static const std::set<std::string> noneOpen;
    Arrangement arrangement;
    arrangement.layout = StackLayout(ordered, layoutStacks(), stacks_ ? stacks_->open() : noneOpen);
    arrangement.files = arrangement.layout.files;
    arrangement.fullIndexes.reserve(arrangement.files.size());
    for (const auto& file : arrangement.files) arrangement.fullIndexes.push_back(position.at(file));
    return arrangement;
}

void LevelCoordinator::rebuild(std::int64_t index, bool atPhotoLevel) {
    if (!shown_) return;
    // A position asked for is the user's choice.
    followsFirst_ = false;
    publish(arrange(*shown_), index, atPhotoLevel);
}

void LevelCoordinator::publish(Arrangement arrangement, std::int64_t index, bool atPhotoLevel) {
    // What is read of the shown folder, taken before the grid and the viewer are called back.
    const std::string folder = shown_->folder;
    const bool shownHasFiles = !shown_->files.empty();
    lastReorder_ = now();

    // A current photo other than the one put there: the user has moved (a click, a key).
    if (followsFirst_ && followed_ && currentFile() != followed_) userMoved();
    std::vector<std::string> keep;
    // The order on screen before this change, where a hidden current photo finds its neighbours.
    std::vector<std::string> before;
    std::optional<std::string> current;
    if (visible_ && visible_->folder == folder) {
        for (const std::int64_t i : grid_.selection())
            if (within(i, grid_.files().size())) keep.push_back(grid_.files()[std::size_t(i)]);
        if (within(grid_.selected(), grid_.files().size())) current = grid_.files()[std::size_t(grid_.selected())];
        before = visible_->files;
    }
    // Following the first photo is for the order settling while the details arrive: a search, a
    // filter or a change of marks that shows other photos treats the one followed as the user's
    // own, kept in place, or given way to its neighbour on screen while hidden.
    const bool sameShown = !(visible_ && visible_->folder == folder) || sameFiles(visible_->files, arrangement.files);
    if (followsFirst_ && sameShown) {
        keep.clear();
        if (!arrangement.files.empty()) {
            index = arrangement.fullIndexes.front();
            followed_ = arrangement.files.front();
        }
    }
    const std::optional<std::string> wanted =
        within(index, shown_->files.size()) ? std::optional(shown_->files[std::size_t(index)]) : std::nullopt;
    PhotoFolder visible{folder, std::move(arrangement.files), 0, shown_->subfolders};
    fullIndexes_ = std::move(arrangement.fullIndexes);
    const bool newLayout = !(layout_ == arrangement.layout);
    layout_ = std::move(arrangement.layout);
    setVisible(visible);

    std::int64_t v = 0;
    if (!fullIndexes_.empty()) {
        const auto exact = std::find(fullIndexes_.begin(), fullIndexes_.end(), index);
        if (exact != fullIndexes_.end()) {
            v = exact - fullIndexes_.begin();
        } else if (const auto cell = closedCellOf(index)) {
            // A photo inside a closed stack: the stack's cell.
            v = *cell;
        } else {
            // The photo is hidden: the one that took its place on screen becomes the user's, and
            // stays current when the search or the filter is cleared, as the window showed it.
            if (wanted) v = neighbourOnScreen(before, *wanted, visible.files).value_or(-1);
            if (v < 0) {
                // Not on screen before (nothing to go by but the folder): the next shown photo in
                // folder order, else the last one.
                std::optional<std::int64_t> best;
                for (std::size_t i = 0; i < fullIndexes_.size(); ++i)
                    if (fullIndexes_[i] >= index && (!best || fullIndexes_[i] < fullIndexes_[std::size_t(*best)]))
                        best = std::int64_t(i);
                v = best.value_or(std::int64_t(fullIndexes_.size()) - 1);
            }
        }
        session_.updateSelected(fullIndexes_[std::size_t(v)]);
        // The current photo changed under the user: the one it replaces is no longer a target of
        // their marks (a lone selection moves, it does not grow).
        if (current && visible.files[std::size_t(v)] != *current) std::erase(keep, *current);
    }
    grid_.show(visible, v, keep);

    if (atPhotoLevel) {
        if (visible.files.empty() && shownHasFiles) {
            if (viewer_.isActualSize()) viewer_.leaveActualSize();
            session_.updateLevel(ViewerLevel::grid);
            grid_.focus();
        } else if (!viewer_.reorder(visible, v)) {
            viewer_.show(visible, v);
        }
    } else {
        grid_.focus();
    }
    if (newLayout) emit layoutChanged();
}

std::optional<std::int64_t> LevelCoordinator::neighbourOnScreen(const std::vector<std::string>& before,
                                                                const std::string& file,
                                                                const std::vector<std::string>& after) {
    const auto at = std::find(before.begin(), before.end(), file);
    if (at == before.end() || after.empty()) return std::nullopt;
    std::unordered_map<std::string_view, std::int64_t> position;
    position.reserve(after.size());
    for (std::size_t i = 0; i < after.size(); ++i) position.emplace(after[i], std::int64_t(i));
    for (auto next = std::next(at); next != before.end(); ++next)
        if (const auto found = position.find(*next); found != position.end()) return found->second;
    for (auto previous = std::make_reverse_iterator(at); previous != before.rend(); ++previous)
        if (const auto found = position.find(*previous); found != position.end()) return found->second;
    return std::nullopt;
}

std::optional<std::int64_t> LevelCoordinator::closedCellOf(std::int64_t index) const {
    if (!within(index, shown_->files.size())) return std::nullopt;
    const std::string& file = shown_->files[std::size_t(index)];
    const auto& stacks = layoutStacks();
    for (const auto& [cell, stack] : layout_.closed) {
        if (!within(stack, stacks.size())) continue;
        const auto& members = stacks[std::size_t(stack)].members;
        if (std::find(members.begin(), members.end(), file) == members.end()) continue;
        const auto& files = layout_.files;
        const auto at = std::find(files.begin(), files.end(), cell);
        if (at != files.end()) return at - files.begin();
    }
    return std::nullopt;
}

void LevelCoordinator::refresh() {
    if (!shown_) return;
    std::int64_t index = 0;
    const auto file = currentFile();
    const auto it = file ? std::find(shown_->files.begin(), shown_->files.end(), *file) : shown_->files.end();
    if (it != shown_->files.end()) index = it - shown_->files.begin();
    else if (const auto tab = session_.current()) index = tab->selected;
    Arrangement arrangement = arrange(*shown_);
    if (visible_ && visible_->files == arrangement.files) {
        // The same list: only stack badges can have changed, and they are redrawn in place.
        if (arrangement.layout.cells == layout_.cells) return;
        layout_ = std::move(arrangement.layout);
        grid_.reloadInPlace();
        viewer_.showCurrent();
        emit layoutChanged();
        return;
    }
    publish(std::move(arrangement), index, currentLevel() == ViewerLevel::photo);
}

void LevelCoordinator::setOrder(const PhotoOrder& order) {
    const auto tab = session_.current();
    if ((tab ? tab->order : PhotoOrder{}) == order) return;
    // The user's own re-sort: the photo on screen stays current, even on a folder whose order is
    // still settling.
    anchorCurrent();
    session_.updateOrder(order);
    refresh();
}

void LevelCoordinator::indexUpdated() {
    const bool reading = index_.progress().has_value();
    if (!reading) {
        analyzeStacks();
        refreshClocks();
    }
    if (!PhotoSearch::words(browse_.query()).empty() || !browse_.criteria().isEmpty()) {
        refresh();
        return;
    }
    const auto tab = session_.current();
    if (tab && tab->order.key == PhotoSortKey::name) return;
    if (!reading || now() - lastReorder_ >= reorderPace) refresh();
}

std::optional<std::string> LevelCoordinator::currentFile() const {
    const auto level = currentLevel();
    if (!level) return std::nullopt;
    if (*level == ViewerLevel::photo) {
        if (viewer_.isShowing() && within(viewer_.index(), viewer_.files().size()))
            return viewer_.files()[std::size_t(viewer_.index())];
        return std::nullopt;
    }
    if (within(grid_.selected(), grid_.files().size())) return grid_.files()[std::size_t(grid_.selected())];
    return std::nullopt;
}

std::int64_t LevelCoordinator::targetCount() const {
    if (currentLevel() == ViewerLevel::grid) return std::int64_t(grid_.selection().size());
    return currentFile() ? 1 : 0;
}

std::optional<std::pair<std::int64_t, std::int64_t>> LevelCoordinator::indexProgress() const {
    const auto tab = session_.current();
    if (tab && tab->order.key == PhotoSortKey::name) return std::nullopt;
    if (const auto& progress = index_.progress()) return std::pair(progress->done, progress->total);
    return std::nullopt;
}

void LevelCoordinator::setAlignRequest(std::optional<AlignRequest> request) {
    if (request == alignRequest_) return;
    alignRequest_ = std::move(request);
    emit alignRequestChanged();
}

void LevelCoordinator::setAlignProblem(std::optional<std::string> problem) {
    if (problem == alignProblem_) return;
    alignProblem_ = std::move(problem);
    emit alignProblemChanged();
}

void LevelCoordinator::setShowsClocks(bool shows) {
    if (shows == showsClocks_) return;
    // The sheet opens on the photo the user is on: the order its offsets change keeps that photo
    // current rather than the first of the new order (Accept, Correct…, their undo and redo).
    if (shows) anchorCurrent();
    showsClocks_ = shows;
    emit showsClocksChanged();
}

bool LevelCoordinator::hidesAll() const {
    return visible_ && visible_->files.empty() && shown_ && !shown_->files.empty();
}

bool LevelCoordinator::showsViewer(const FolderTab& tab) const {
    if (tab.level == ViewerLevel::photo) return true;
    if (shown_ && shown_->files.empty()) return true;
    if (viewer_.folderRemoved() && viewer_.folder())
        return TessoraSession::resolvedPath(*viewer_.folder()) == TessoraSession::resolvedPath(tab.folder);
    return false;
}

void LevelCoordinator::openPhoto(std::int64_t position) {
    if (!visible_) return;
    userMoved();
    if (within(position, fullIndexes_.size())) session_.updateSelected(fullIndexes_[std::size_t(position)]);
    session_.updateLevel(ViewerLevel::photo);
    viewer_.show(*visible_, position);
}

void LevelCoordinator::leavePhoto() {
    if (currentLevel() == ViewerLevel::photo) {
        if (!viewer_.isActualSize() && within(viewer_.index(), viewer_.files().size()) &&
            closeStack(viewer_.files()[std::size_t(viewer_.index())]))
            return;
        if (viewer_.isActualSize()) viewer_.escape();
        else session_.updateLevel(ViewerLevel::grid);
    }
    if (currentLevel() == ViewerLevel::grid) {
        grid_.select(viewer_.index());
        grid_.focus();
    }
}

void LevelCoordinator::backToGrid() {
    if (currentLevel() != ViewerLevel::photo) return;
    if (viewer_.isActualSize()) viewer_.leaveActualSize();
    session_.updateLevel(ViewerLevel::grid);
    grid_.select(viewer_.index());
    grid_.focus();
}

void LevelCoordinator::focusPhotos() {
    if (currentLevel() == ViewerLevel::photo) viewer_.focus();
    else grid_.focus();
}

bool LevelCoordinator::close() {
    const bool atPhoto = currentLevel() == ViewerLevel::photo && within(viewer_.index(), viewer_.files().size());
    if (atPhoto) {
        if (viewer_.isActualSize()) viewer_.leaveActualSize();
        if (closeStack(viewer_.files()[std::size_t(viewer_.index())])) return false;
    }
    const StepBackOutcome outcome = session_.stepBack();
    if (atPhoto && outcome == StepBackOutcome::wentToGrid) {
        if (viewer_.isActualSize()) viewer_.leaveActualSize();
        grid_.select(viewer_.index());
        grid_.focus();
    }
    return outcome == StepBackOutcome::noTab;
}

}  // namespace corvane
