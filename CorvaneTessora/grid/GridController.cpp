// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/GridController.h"

#include "CorvaneTessora/grid/KeyboardFocus.h"

#include "CorvaneTessora/grid/GridView.h"
#include "MediaPreview/PhotoFolder.h"
#include "MediaPreview/ThumbnailLoader.h"
#include "platform/Settings.h"

#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

double readSide(const platform::Settings& settings) {
    const std::optional<double> stored = settings.number(GridController::sideKey);
    if (!stored || !(*stored > 0)) return GridController::defaultSide;
    return std::clamp(*stored, GridController::minimumSide, GridController::maximumSide);
}

}  // namespace

GridController::GridController(std::shared_ptr<ThumbnailLoader> loader, std::shared_ptr<platform::Settings> settings, QObject* parent)
    : QObject(parent), loader_(std::move(loader)), settings_(std::move(settings)) {
    thumbnailSide_ = readSide(*settings_);
    view_ = new GridView(*this);
    // The subscription is a member: destroying the controller cancels it, and a position already on
    // its way is dropped, so the callback never sees a controller that is gone.
    deliveries_ = loader_->updates(
        [this](const PreviewArrival& arrival) { thumbnailDelivered(static_cast<int>(arrival.position), arrival.decoded, arrival.gone); });
}

GridController::~GridController() {
    deliveries_.cancel();
    delete view_.data();
}

GridView* GridController::gridView() const { return view_.data(); }

void GridController::setOnCullKey(CullKeyHook hook) {
    if (view_) view_->onCullKey = std::move(hook);
}

void GridController::setSelected(int index) {
    if (index == selected_) return;
    selected_ = index;
    // Before observers ask what the grid holds of the photo.
    recheck(index);
    bump();
    emit selectedChanged();
}

void GridController::setSelection(std::set<int> selection) {
    if (selection == selection_) return;
    selection_ = std::move(selection);
    bump();
    emit selectionChanged();
}

void GridController::setFiles(std::vector<std::string> files) {
    if (files == files_) return;
    files_ = std::move(files);
    unreadable_.clear();
    bump();
    emit filesChanged();
}

void GridController::show(const PhotoFolder& folder, int index, const std::vector<std::string>& alsoSelect) {
    // The list, the current photo and the selection change together and are announced once all
    // three hold: an observer told of the new list alone would find the old position in it, which
    // names another photo.
    const bool filesMoved = folder.files != files_;
    if (filesMoved) {
        files_ = folder.files;
        unreadable_.clear();
    }
    const auto count = static_cast<int>(files_.size());
    const int target = count == 0 ? 0 : std::clamp<int>(index, 0, count - 1);
    std::set<int> selection{target};
    if (!alsoSelect.empty() && count > 0) {
        const std::unordered_set<std::string> wanted(alsoSelect.begin(), alsoSelect.end());
        for (int i = 0; i < count; ++i)
            if (wanted.count(files_[static_cast<std::size_t>(i)])) selection.insert(i);
    }
    const bool selectedMoved = target != selected_;
    selected_ = target;
    const bool selectionMoved = selection != selection_;
    selection_ = std::move(selection);
    if (filesMoved || selectedMoved || selectionMoved) bump();
    anchor_ = target;
    pendingSingle_.reset();
    // The loader takes the new list at once, before any request for it: every request the view sends
    // from here on refers to this list, and cached thumbnails are looked up in it.
    loader_->setFiles(files_);
    lastRequest_.reset();
    // The request below looks at every photo on screen; the current one is looked at before
    // observers ask what the grid holds of it.
    if (contains(target)) forgetChanged(target);
    if (filesMoved) emit filesChanged();
    if (selectedMoved) emit selectedChanged();
    if (selectionMoved) emit selectionChanged();
    if (view_) {
        view_->reloadData();
        view_->syncSelection();
        view_->requestVisibleThumbnails();
    }
}

void GridController::reloadInPlace() {
    if (!view_) return;
    view_->reloadData();
    view_->syncSelection();
    view_->requestVisibleThumbnails();
}

void GridController::select(int index) {
    if (!contains(index)) return;
    if (index == selected_ && selection_.size() == 1 && *selection_.begin() == index) return;
    const int old = selected_;
    setSelected(index);
    setSelection({index});
    anchor_ = index;
    if (view_) view_->syncSelection();
    if (index != old && onSelect) onSelect(index);
}

void GridController::extendSelection(int index) {
    if (!contains(index)) return;
    const int old = selected_;
    setSelected(index);
    std::set<int> range;
    for (int i = std::min(index, anchor_); i <= std::max(index, anchor_); ++i) range.insert(i);
    setSelection(std::move(range));
    if (view_) view_->syncSelection();
    if (index != old && onSelect) onSelect(index);
}

void GridController::toggleSelection(int index) {
    if (!contains(index)) return;
    if (!selection_.count(index)) {
        auto selection = selection_;
        selection.insert(index);
        setSelection(std::move(selection));
        setSelected(index);
        if (onSelect) onSelect(index);
        anchor_ = selected_;
        if (view_) view_->syncSelection();
        return;
    }
    if (selection_.size() < 2) return;  // the last selected photo cannot be deselected
    auto selection = selection_;
    selection.erase(index);
    if (index != selected_) {
        setSelection(std::move(selection));
        anchor_ = selected_;
        if (view_) view_->syncSelection();
        return;
    }
    const auto above = selection.upper_bound(index);
    const int next = above != selection.end() ? *above : *selection.rbegin();
    setSelection(std::move(selection));
    setSelected(next);
    if (onSelect) onSelect(next);
    anchor_ = selected_;
    if (view_) view_->syncSelection();
}

void GridController::selectAll() {
    if (files_.empty()) return;
    std::set<int> all;
    for (int i = 0; i < static_cast<int>(files_.size()); ++i) all.insert(all.end(), i);
    setSelection(std::move(all));
    if (view_) view_->syncSelection();
}

void GridController::move(GridMove move, bool extend) {
    const int c = static_cast<int>(std::max<std::int64_t>(1, view_ ? view_->columns() : 1));
    const int s = selected_;
    const int last = static_cast<int>(files_.size()) - 1;
    int target = s;
    switch (move.kind) {
    case GridMove::Kind::left: target = s - 1; break;
    case GridMove::Kind::right: target = s + 1; break;
    case GridMove::Kind::up: target = s - c < 0 ? s : s - c; break;
    case GridMove::Kind::down: target = s / c >= last / c ? s : s + c; break;
    case GridMove::Kind::home: target = 0; break;
    case GridMove::Kind::end: target = last; break;
    case GridMove::Kind::pageUp: target = s - std::max<int>(move.rows, 1) * c; break;
    case GridMove::Kind::pageDown: target = s + std::max<int>(move.rows, 1) * c; break;
    }
    target = last < 0 ? 0 : std::clamp<int>(target, 0, last);
    if (extend)
        extendSelection(target);
    else
        select(target);
}

void GridController::enter() {
    if (!contains(selected_)) return;
    if (onEnter && onEnter(selected_)) return;
    open();
}

void GridController::open() {
    if (contains(selected_) && onOpen) onOpen(selected_);
}

void GridController::focus() {
    QTimer::singleShot(0, this, [this] {
        if (view_) KeyboardFocus::offer(view_, Qt::OtherFocusReason);
    });
}

void GridController::refreshMarks(const std::unordered_set<std::string>& paths) {
    if (!view_ || paths.empty()) return;
    const auto range = view_->visibleRange();
    for (int i = range.lo; i < range.hi; ++i)
        if (paths.count(files_[static_cast<std::size_t>(i)])) view_->updateCell(i);
}

void GridController::requestThumbnails(std::int64_t lo, std::int64_t hi, double scale) {
    const std::int64_t columns = view_ ? view_->columns() : 1;
    const Request request{lo, hi, 2 * columns, static_cast<int>(thumbnailSide_ * scale)};
    // Every layout pass and scroll step asks again; an equal request in a row would only plan the
    // same queue again. A new list, side or range always goes through.
    if (lastRequest_ == request) return;
    lastRequest_ = request;
    loader_->request(request.lo, request.hi, request.margin, request.side);
}

std::vector<std::string> GridController::draggedURLs() {
    pendingSingle_.reset();
    std::vector<std::string> urls;
    for (const int i : selection_)
        if (contains(i)) urls.push_back(files_[static_cast<std::size_t>(i)]);
    return urls;
}

void GridController::setThumbnailSide(double side) {
    if (std::isnan(side)) return;
    const double clamped = std::clamp(side, minimumSide, maximumSide);
    if (clamped != thumbnailSide_) {
        thumbnailSide_ = clamped;
        bump();
        emit thumbnailSideChanged();
    }
    settings_->setNumber(sideKey, clamped);
    lastRequest_.reset();
    if (view_) view_->applyThumbnailSide();
}

bool GridController::isGone(int index) const {
    const auto found = unreadable_.find(index);
    return found != unreadable_.end() && found->second;
}

PhotoCondition GridController::condition(int index) const {
    if (!contains(index)) return PhotoCondition::whole;
    if (isUnreadable(index)) return isGone(index) ? PhotoCondition::gone : PhotoCondition::unreadable;
    const auto thumbnail = loader_->cachedThumbnail(index, 1);
    return thumbnail ? PhotoNotice::of(*thumbnail) : PhotoCondition::whole;
}

bool GridController::forgetChanged(int index) {
    const std::string& file = files_[static_cast<std::size_t>(index)];
    if (!loader_->forgetChanged(file, FileStamp::of(file))) return false;
    unreadable_.erase(index);
    return true;
}

void GridController::recheck(int index) {
    // One look at the file of the photo selected: a copy that completed (or a file rewritten) since
    // its thumbnail was read is read again, and said whole or damaged as it is now.
    if (!contains(index) || !forgetChanged(index)) return;
    lastRequest_.reset();
    if (view_) {
        view_->updateCell(index);
        view_->requestVisibleThumbnails();
    }
}

void GridController::thumbnailDelivered(int index, bool decoded, bool gone) {
    // A later success (a new list asks again) takes the photo out of the unreadable ones.
    if (decoded) unreadable_.erase(index);
    else if (contains(index)) unreadable_[index] = gone;
    if (view_) view_->updateCell(index);
    if (onThumbnail) onThumbnail(index);
}

}  // namespace corvane
