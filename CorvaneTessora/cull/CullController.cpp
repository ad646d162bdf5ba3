// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/cull/CullController.h"

#include "CorvaneTessora/cull/PhotoContextMenu.h"
#include "CorvaneTessora/cull/QtCullKeys.h"
#include "CorvaneTessora/cull/SideHistory.h"
#include "CullCore/CullStore.h"
#include "platform/Dispatcher.h"
#include "platform/Paths.h"

#include <QAction>
#include <QLocale>
#include <QMenu>
#include <QPointer>

#include <cmath>
#include <unordered_set>

namespace corvane {
namespace {

// Runs its closure when the scope ends, however it ends.
template <typename F>
struct Finally {
    F f;
    ~Finally() { f(); }
};
// Lets `Finally done{lambda}` deduce the lambda's type, as undo and redo use it.
template <typename F>
Finally(F) -> Finally<F>;

}  // namespace

CullController::CullController(CullStore& store, CurrentLevel currentLevel, CullGridTarget& grid,
                               CullViewerTarget& viewer, std::shared_ptr<platform::Settings> defaults,
                               platform::Dispatcher& main, QObject* parent)
    : QObject(parent),
      store_(store),
      currentLevel_(std::move(currentLevel)),
      grid_(grid),
      viewer_(viewer),
      settings_(std::move(defaults)),
      main_(main) {
    // Every closure below checks this guarded pointer, so once the controller is destroyed it
    // handles no key, builds no menu and ignores changes and shows.
    QPointer<CullController> self(this);
    allFiles = [self]() -> std::vector<std::string> { return self ? self->grid_.files() : std::vector<std::string>{}; };
    expandTargets = [](const std::vector<std::string>& files) { return files; };

    storeChanges_ = store_.onChange([self](const CullChange& change) {
        if (self) self->marksChanged(change);
    });
    const CullKeyHook hook = [self](const QKeyEvent& event) { return self ? self->handleKey(event) : false; };
    viewer_.setOnCullKey(hook);
    grid_.setOnCullKey(hook);
    // Captures the store, not the controller, because the store outlives the controller.
    const MarksReader marks = [store = &store_](const std::string& photo) { return store->marks(photo); };
    grid_.setMarks(marks);
    viewer_.setMarks(marks);
    const ContextMenuProvider menu = [self]() -> std::unique_ptr<QMenu> {
        return self ? photoContextMenu(*self) : nullptr;
    };
    grid_.setContextMenu(menu);
    viewer_.setContextMenu(menu);
    viewer_.setOnShow([self](const std::string& photo) {
        if (self) self->photoShown(photo);
    });
}

// Stops both delayed tasks and clears the side models' step hooks so nothing calls back into a
// dead controller.
CullController::~CullController() {
    cancelPendingAdvance();
    viewedTask_.cancel();
    for (SideHistory* model : {clock_, stacks_, discards_})
        if (model) model->setOnStep({});
}

bool CullController::handleKey(const QKeyEvent& event) { return handleKey(QtCullKeys::keyEvent(event)); }

bool CullController::handleKey(const KeyEvent& event) {
    // Ctrl, Alt and Super combinations are menu shortcuts (Ctrl+Z among them).
    if (event.hasShortcutModifier()) return false;
    const std::optional<CullKeyPress> keyPress = CullKeys::press(event);
    if (!keyPress) return false;
    // A held rating key marks once; its repeats are swallowed so they reach no other handler.
    if (event.isRepeat) return true;
    press(*keyPress);
    return true;
}

void CullController::press(const CullKeyPress& keyPress) {
    // Cancelling first means a quick second key never leaves an earlier advance waiting. With no
    // targets nothing is marked and nothing moves.
    cancelPendingAdvance();
    const std::vector<std::string> photos = expandedTargets();
    if (photos.empty()) return;
    if (onMarkCurrent) onMarkCurrent();
    store_.apply(keyPress.action, photos);
    // A key that advances by itself moves at once, whatever the auto-advance setting.
    if (keyPress.advance) return advance();
    if (!settings_.autoAdvance()) return;
    const double delay = settings_.autoAdvanceDelay();
    if (delay <= 0) return advance();
    // The move goes from wherever the grid or viewer stands when it runs: only a later marking
    // action or an undo cancels it, never navigation.
    QPointer<CullController> self(this);
    // The delay is in seconds: 0.35 gives llround(350.0) = 350 ms.
    pendingAdvance_ = main_.postAfter(std::chrono::milliseconds(std::llround(delay * 1000)), [self] {
        if (!self) return;
        // Clears its own subscription so the advance no longer counts as pending.
        self->pendingAdvance_.cancel();
        self->advance();
    });
}

void CullController::apply(const CullAction& action) {
    cancelPendingAdvance();
    const std::vector<std::string> photos = expandedTargets();
    if (photos.empty()) return;
    if (onMarkCurrent) onMarkCurrent();
    store_.apply(action, photos);
}

void CullController::applyToFiles(const CullAction& action, const std::vector<std::string>& files) {
    cancelPendingAdvance();
    if (!files.empty()) store_.apply(action, files);
}

std::vector<std::string> CullController::targets() const {
    const std::optional<ViewerLevel> level = currentLevel_ ? currentLevel_() : std::nullopt;
    if (!level) return {};
    if (*level == ViewerLevel::photo) {
        const std::vector<std::string>& files = viewer_.files();
        const int index = viewer_.index();
        // An index outside the viewer's files gives no targets rather than a stale photo.
        if (index < 0 || static_cast<std::size_t>(index) >= files.size()) return {};
        return {files[static_cast<std::size_t>(index)]};
    }
    const std::vector<std::string>& files = grid_.files();
    std::vector<std::string> photos;
    // Indices outside the grid's files are skipped; the rest come in the selection's order.
    for (const int index : grid_.selection())
        if (index >= 0 && static_cast<std::size_t>(index) < files.size()) photos.push_back(files[static_cast<std::size_t>(index)]);
    return photos;
}

std::vector<std::string> CullController::expandedTargets() const {
    std::vector<std::string> photos = targets();
    if (photos.empty() || !expandTargets) return photos;
    return expandTargets(photos);
}

void CullController::advance() {
    const std::optional<ViewerLevel> level = currentLevel_ ? currentLevel_() : std::nullopt;
    if (!level) return;
    if (*level == ViewerLevel::photo) return viewer_.step(+1);
    const std::set<int> selection = grid_.selection();
    // The move starts from the highest selected index, or from `selected()` when the selection is
    // empty: a selection of {3, 7} selects 8.
    const int from = selection.empty() ? grid_.selected() : *selection.rbegin();
    grid_.select(from + 1);
}

void CullController::photoShown(const std::string& photo) {
    QPointer<CullController> self(this);
    // A later show replaces the stored task. When it fires it checks that the tab is still at
    // photo level, the same photo is on screen and not yet viewed, so flipping past a photo does
    // not count it.
    viewedTask_ = main_.postAfter(viewedAfter, [self, photo] {
        if (!self) return;
        self->viewedTask_.cancel();
        if (!self->currentLevel_ || self->currentLevel_() != ViewerLevel::photo) return;
        const std::vector<std::string>& files = self->viewer_.files();
        const int index = self->viewer_.index();
        if (index < 0 || static_cast<std::size_t>(index) >= files.size()) return;
        if (files[static_cast<std::size_t>(index)] != photo || self->store_.isViewed(photo)) return;
        self->store_.markViewed(photo);
        self->bumpRevision();
    });
}

void CullController::marksChanged(const CullChange& change) {
    // A new mark ends the redo branch of the side steps; the store ends its own.
    if (!isUndoing_) sideRedo_.clear();
    bumpRevision();
    // The viewer's current file is matched in standardized form against the change's paths, so
    // only a change touching it redraws the viewer.
    std::unordered_set<std::string> paths;
    for (const CullChange::Item& item : change.items) paths.insert(item.path);
    grid_.refreshMarks(paths);
    const std::vector<std::string>& shown = viewer_.files();
    const int index = viewer_.index();
    if (index >= 0 && static_cast<std::size_t>(index) < shown.size() &&
        paths.contains(platform::Paths::standardize(shown[static_cast<std::size_t>(index)])))
        viewer_.showCurrent();
    if (onMarksChanged) onMarksChanged(change);
}

void CullController::refreshFiles() {
    bumpRevision();
    std::unordered_set<std::string> paths;
    // Every grid file is standardized and refreshed, since any mark may have changed.
    for (const std::string& file : grid_.files()) paths.insert(platform::Paths::standardize(file));
    grid_.refreshMarks(paths);
    viewer_.showCurrent();
}

QString CullController::statusText(const CullCounts& counts, const QLocale& locale) {
    // With an English locale, counts 312/1840/87/140 render as "Viewed 312 of 1,840, kept 87,
    // rejected 140".
    return tr("Viewed %1 of %2, kept %3, rejected %4")
        .arg(locale.toString(static_cast<qlonglong>(counts.viewed)), locale.toString(static_cast<qlonglong>(counts.total)),
             locale.toString(static_cast<qlonglong>(counts.kept)), locale.toString(static_cast<qlonglong>(counts.rejected)));
}

QString CullController::statusToolTip() {
    return tr("Counted by file: the RAW and the JPEG of a pair count as two. The rejects question counts the pair "
              "as one photo.");
}

void CullController::setClock(SideHistory* clock) { setSide(clock_, clock, Side::clock); }
void CullController::setStacks(SideHistory* stacks) { setSide(stacks_, stacks, Side::stacks); }
void CullController::setDiscards(SideHistory* discards) { setSide(discards_, discards, Side::discards); }

void CullController::setSide(SideHistory*& field, SideHistory* model, Side side) {
    // The old model's hook is removed only when a different model takes its place; setting the
    // same model again just reinstalls the hook.
    if (field && field != model) field->setOnStep({});
    field = model;
    if (!model) return;
    QPointer<CullController> self(this);
    model->setOnStep([self, side] {
        if (self) self->pushSide(side);
    });
}

SideHistory* CullController::sideModel(Side side) const {
    switch (side) {
        case Side::clock: return clock_;
        case Side::stacks: return stacks_;
        case Side::discards: return discards_;
    }
    // Reached only for a value outside the three enumerators.
    return nullptr;
}

void CullController::pushSide(Side side) {
    // Records the store's mark depth now: after four mark steps a clock step becomes {4, clock}.
    sideUndo_.push_back({store_.undoCount(), side});
    // A new side step ends both redo branches.
    sideRedo_.clear();
    store_.clearRedo();
}

void CullController::undo() {
    cancelPendingAdvance();
    isUndoing_ = true;
    // Marks changed during the store's undo must not clear `sideRedo_`; the flag is reset however
    // the call ends.
    Finally done{[this] { isUndoing_ = false; }};
    // A side step recorded at the current mark depth is newer than every mark step below it.
    if (!sideUndo_.empty() && sideUndo_.back().depth == store_.undoCount()) {
        const Side side = sideUndo_.back().side;
        sideUndo_.pop_back();
        sideRedo_.push_back({store_.redoCount(), side});
        if (SideHistory* model = sideModel(side)) model->undo();
        return;
    }
    store_.undo();
}

void CullController::redo() {
    cancelPendingAdvance();
    isUndoing_ = true;
    Finally done{[this] { isUndoing_ = false; }};
    // Mirrors undo: in the trace, redo depth 1 matches {1, clock}, so the clock step is redone
    // before m4 and goes back on the undo stack at depth 3.
    if (!sideRedo_.empty() && sideRedo_.back().depth == store_.redoCount()) {
        const Side side = sideRedo_.back().side;
        sideRedo_.pop_back();
        sideUndo_.push_back({store_.undoCount(), side});
        if (SideHistory* model = sideModel(side)) model->redo();
        return;
    }
    store_.redo();
}

// Either history having a step is enough to offer the menu item.
bool CullController::canUndo() const { return store_.canUndo() || !sideUndo_.empty(); }
bool CullController::canRedo() const { return store_.canRedo() || !sideRedo_.empty(); }

void CullController::cancelPendingAdvance() {
    pendingAdvance_.cancel();
}

void CullController::bumpRevision() {
    // Views watch only this counter, so every mark change, counted view and file refresh passes
    // through here.
    ++revision_;
    emit revisionChanged(revision_);
}

}  // namespace corvane
