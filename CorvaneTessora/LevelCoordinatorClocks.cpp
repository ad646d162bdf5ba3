// SPDX-License-Identifier: LicenseRef-Proprietary
// The coordinator's part in the camera clocks: the shown folder for the proposal model, the body
// clock's table for the capture-time order, the clock hint, the sheet's content and Align Time.
#include "CorvaneTessora/LevelCoordinator.h"

#include "CorvaneAppKit/Background.h"

#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/browsing/SearchIndex.h"
#include "CorvaneTessora/clocks/AlignTime.h"
#include "CorvaneTessora/clocks/BodyClock.h"
#include "CorvaneTessora/clocks/CameraClocksView.h"
#include "CorvaneTessora/clocks/ClockProposalModel.h"
#include "platform/TimeZone.h"

#include <QPointer>

namespace corvane {

// Either pointer may be null, and only the closures for a non-null one are installed. The closures
// hold QPointers, so once the clock or model is destroyed they yield empty bodies, do nothing or
// return no view. They hold the weak self_ so that callbacks arriving after the coordinator is
// gone do nothing. The last step, loadClocks, loads the shown folder at once if there is one.
void LevelCoordinator::attachClocks(BodyClock* clock, ClockProposalModel* clocks) {
    clock_ = clock;
    clocks_ = clocks;
    std::weak_ptr<LevelCoordinator*> weak = self_;
    QPointer<BodyClock> heldClock(clock_);
    QPointer<ClockProposalModel> heldModel(clocks_);
    if (clock_) {
        // Once the clock is destroyed, this returns an empty CameraBodies, and callers such as
        // analyzeStacks then see no known bodies.
        bodies = [heldClock] { return heldClock ? heldClock->bodies() : CameraBodies{}; };
        // Every accepted, corrected, aligned or undone offset, and the sibling's, re-sorts at once.
        clock_->onChange = [weak] {
            if (const auto self = weak.lock()) (*self)->refresh();
        };
        alignClock = [heldClock](const PhotoDetails& moving, const PhotoDetails& reference) {
            if (heldClock) heldClock->align(moving, reference);
        };
        // A change in the clock's bodies can change the open proposal, so the hint is asked for
        // again.
        connect(clock_, &BodyClock::bodiesChanged, this, &LevelCoordinator::clockHintChanged);
    }
    if (clocks_) {
        // The hint is the first open proposal among the current rows, skipping dismissed ones. It
        // returns nothing when there is none, and carries an empty sentence when the model has no
        // sentence for that row.
        clockHint = [weak]() -> std::optional<ClockHint> {
            const auto self = weak.lock();
            if (!self || !(*self)->clocks_) return std::nullopt;
            const auto row = ClockProposalModel::openProposal((*self)->clockRows(), (*self)->clocks_->dismissed());
            if (!row) return std::nullopt;
            const auto sentence = ClockProposalModel::sentence(*row);
            return ClockHint{row->name, sentence ? sentence->toStdString() : std::string()};
        };
        // The clock may already be gone here; the view then receives a null clock, while a gone
        // model gives no view at all.
        clocksView = [heldModel, heldClock](QWidget* parent) -> QWidget* {
            if (!heldModel) return nullptr;
            return new CameraClocksView(*heldModel, heldClock.data(), parent);
        };
        connect(clocks_, &ClockProposalModel::changed, this, &LevelCoordinator::clockHintChanged);
    }
    loadClocks();
}

// Without a current session, any pending work in the model is cancelled. Without a shown folder,
// the model keeps what it has. Otherwise the folder is loaded, then refreshed if the index is
// ready.
void LevelCoordinator::loadClocks() {
    if (!clocks_) return;
    if (!session_.current()) {
        clocks_->cancel();
        return;
    }
    if (!shown_) return;
    clocks_->load(shown_->folder, shown_->files);
    refreshClocks();
}

// Waits until the search index has checked every shown file, so proposals are never computed from
// a partial set. The lookup reads only cached details and never reads a file itself.
void LevelCoordinator::refreshClocks() {
    if (!clocks_ || !shown_ || !session_.current()) return;
    const auto& checked = index_.checked();
    for (const auto& file : shown_->files)
        if (!checked.count(file)) return;
    const SearchIndex* index = &index_;
    clocks_->refresh([index](const std::string& path) -> std::optional<PhotoDetails> {
        if (const PhotoDetails* details = index->cachedDetails(path)) return *details;
        return std::nullopt;
    });
}

// The clock's bodies are merged in when a clock is attached; otherwise an empty set stands in for
// them.
std::vector<ClockRow> LevelCoordinator::clockRows() const {
    if (!clocks_) return {};
    return ClockProposalModel::rows(clocks_->bodies(), clocks_->proposals(), clock_ ? clock_->bodies() : CameraBodies{});
}

// Exactly two selected grid photos are needed. At the photo level, or with any other count, the
// camera clocks sheet opens instead. A problem left over from a previous call is cleared first.
void LevelCoordinator::alignTime() {
    anchorCurrent();
    setAlignProblem(std::nullopt);
    std::vector<std::string> photos;
    const auto tab = session_.current();
    if (tab && tab->level == ViewerLevel::grid) {
        const auto& files = grid_.files();
        for (const std::int64_t i : grid_.selection())  // ascending
            if (i >= 0 && std::size_t(i) < files.size()) photos.push_back(files[std::size_t(i)]);
    }
    if (photos.size() != 2) {
        setShowsClocks(true);
        return;
    }
    std::vector<std::optional<PhotoDetails>> details(2);
    std::vector<std::string> unread;
    for (std::size_t i = 0; i < 2; ++i) {
        if (const PhotoDetails* cached = index_.cachedDetails(photos[i])) details[i] = *cached;
        else unread.push_back(photos[i]);
    }
    // The counter is bumped even on the cached path, so a background read still pending from an
    // earlier call is dropped when it finishes.
    const std::uint64_t task = ++alignTask_;
    if (unread.empty()) {
        finishAlignTime(task, std::move(details));
        return;
    }
    // A photo the search index has not read yet (a share that answers slowly, a folder still being
    // read) is read off the main thread; the question comes when its metadata arrives, unless a
    // newer Align Time or another folder came first.
    Background::run<std::vector<std::optional<PhotoDetails>>>(
        this, alignReads,
        [photos, details, read = readDetails]() mutable {
            // Only the photos missing from the cache are read. If no reader is set, they stay
            // empty and AlignTime::request receives an empty detail.
            for (std::size_t i = 0; i < 2; ++i)
                if (!details[i] && read) details[i] = read(photos[i]);
            return details;
        },
        [this, task](std::vector<std::optional<PhotoDetails>> read) { finishAlignTime(task, std::move(read)); });
}

// Results from any call other than the latest are ignored. The request yields either a problem
// string, which is shown, or an AlignRequest.
void LevelCoordinator::finishAlignTime(std::uint64_t task, std::vector<std::optional<PhotoDetails>> details) {
    if (task != alignTask_ || details.size() != 2) return;
    auto result = AlignTime::request(details[0], details[1], clock_ ? clock_->bodies() : CameraBodies{});
    if (auto* problem = std::get_if<std::string>(&result)) {
        setAlignProblem(*problem);
        return;
    }
    setAlignRequest(std::get<AlignRequest>(std::move(result)));
}

}  // namespace corvane
