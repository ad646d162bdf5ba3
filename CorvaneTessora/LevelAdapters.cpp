// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/LevelAdapters.h"

#include "CorvaneTessora/grid/GridController.h"
#include "CorvaneTessora/grid/GridView.h"
#include "CorvaneTessora/grid/ViewerController.h"

namespace corvane {

// The coordinator reads this list to map grid positions back to files, so it must be the grid's
// own list in its displayed order, not a copy taken earlier.
const std::vector<std::string>& GridAdapter::files() const { return grid_.files(); }
std::int64_t GridAdapter::selected() const { return grid_.selected(); }
// The grid's selected indexes go into a std::set, which sorts them and drops duplicates, so the
// coordinator walks the selection in visible order.
std::set<std::int64_t> GridAdapter::selection() const {
    const auto& indexes = grid_.selectedIndexes();
    return {indexes.begin(), indexes.end()};
}
// The grid works in int positions; the coordinator passes a visible position taken from its own
// lists, and `keep` names the files to stay selected.
void GridAdapter::show(const PhotoFolder& folder, std::int64_t index, const std::vector<std::string>& keep) {
    grid_.show(folder, int(index), keep);
}
void GridAdapter::select(std::int64_t index) { grid_.select(int(index)); }
void GridAdapter::focus() { grid_.focus(); }
void GridAdapter::reloadInPlace() { grid_.reloadInPlace(); }
// The grid's int positions widen to the coordinator's std::int64_t. Each wrapped callback checks
// for an empty function: onOpen and onSelect then do nothing, onEnter returns false, and stackCell
// gives no badge. onPress and onEscape are handed over as they are.
void GridAdapter::install(Callbacks callbacks) {
    grid_.onOpen = [f = callbacks.onOpen](int i) { if (f) f(i); };
    grid_.onSelect = [f = callbacks.onSelect](int i) { if (f) f(i); };
    grid_.onPress = callbacks.onPress;
    grid_.onEnter = [f = callbacks.onEnter](int i) { return f && f(i); };
    grid_.onEscape = callbacks.onEscape;
    grid_.stackCell = [f = callbacks.stackCell](const std::string& file) -> std::optional<StackBadge> {
        return f ? f(file) : std::nullopt;
    };
}

const std::vector<std::string>& ViewerAdapter::files() const { return viewer_.files(); }
std::int64_t ViewerAdapter::index() const { return viewer_.index(); }
// The viewer counts as showing only while its state holds a showing case.
bool ViewerAdapter::isShowing() const { return viewer_.state().ifShowing() != nullptr; }
bool ViewerAdapter::isActualSize() const { return viewer_.mode() == ViewMode::actual; }
void ViewerAdapter::leaveActualSize() { viewer_.setMode(ViewMode::fit, true); }
void ViewerAdapter::escape() { viewer_.escape(); }
// On false the coordinator calls show with the same folder and index instead.
bool ViewerAdapter::reorder(const PhotoFolder& folder, std::int64_t index) { return viewer_.reorder(folder, index); }
void ViewerAdapter::show(const PhotoFolder& folder, std::int64_t index) { viewer_.show(folder, index); }
void ViewerAdapter::showCurrent() { viewer_.showCurrent(); }
void ViewerAdapter::focus() { viewer_.focus(); }
bool ViewerAdapter::folderRemoved() const { return viewer_.folderRemoved(); }
std::optional<std::string> ViewerAdapter::folder() const { return viewer_.folder(); }
// The viewer's callbacks are assigned unwrapped, with no empty check added here.
void ViewerAdapter::install(Callbacks callbacks) {
    viewer_.onLeave = callbacks.onLeave;
    viewer_.onIndexChange = callbacks.onIndexChange;
    viewer_.onEnter = callbacks.onEnter;
    viewer_.stackLabel = callbacks.stackLabel;
}

}  // namespace corvane
