// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/InspectorModel.h"

#include "platform/Dispatcher.h"
#include "platform/Settings.h"
#include "platform/TaskPool.h"

namespace corvane {

// Background work and posted callbacks capture a weak pointer to `self_`, a shared cell holding
// this object's address, instead of `this`, so a callback that runs after destruction finds the
// cell gone or emptied and does nothing.
InspectorModel::InspectorModel(Reader read, std::chrono::milliseconds settle, platform::Dispatcher& main,
                               std::shared_ptr<platform::Settings> defaults, Background background, QObject* parent)
    : QObject(parent),
      read_(std::move(read)),
      settle_(settle),
      main_(main),
      defaults_(std::move(defaults)),
      background_(std::move(background)),
      self_(std::make_shared<InspectorModel*>(this)) {
    // With no runner given, jobs go to the shared background pool of `platform::TaskPool`.
    if (!background_) background_ = [](std::function<void()> job) { platform::TaskPool::background().submit(std::move(job)); };
    // A missing settings object and a setting that was never stored both give true.
    isShown_ = defaults_ ? defaults_->boolean(shownKey).value_or(true) : true;
}

// The cell is emptied before the tasks are cancelled, so any callback still queued on the main
// thread sees a null model and returns.
InspectorModel::~InspectorModel() {
    *self_ = nullptr;
    cancelTasks();
}

void InspectorModel::setShown(bool shown) {
    if (shown != isShown_) {
        isShown_ = shown;
        emit isShownChanged();
    }
    if (defaults_) defaults_->setBoolean(shownKey, shown);
}

void InspectorModel::setFile(std::optional<std::string> file) {
    if (file == file_) return;
    file_ = std::move(file);
    emit fileChanged();
}

void InspectorModel::setDetails(std::optional<PhotoDetails> details, std::optional<std::string> of) {
    // Skipped only when both the details and their photo are unchanged: equal details read for
    // another photo still notify, since views compare `detailsFile` with `file`.
    if (details == details_ && of == detailsFile_) return;
    details_ = std::move(details);
    detailsFile_ = std::move(of);
    emit detailsChanged();
}

void InspectorModel::setHistogram(std::optional<Histogram> histogram) {
    if (histogram == histogram_) return;
    histogram_ = std::move(histogram);
    emit histogramChanged();
}

void InspectorModel::setCondition(PhotoCondition condition) {
    if (condition == condition_) return;
    condition_ = condition;
    emit conditionChanged();
}

void InspectorModel::refreshCondition() {
    // Without an active photo or without a source, the condition falls back to whole.
    setCondition(file_ && conditionSource_ ? conditionSource_() : PhotoCondition::whole);
}

// Each token is marked before it is released, so a result already on its way back finds
// `cancelled` set and is dropped.
void InspectorModel::cancelTasks() {
    if (task_) task_->cancelled = true;
    task_.reset();
    settleWait_.cancel();
    if (histogramTask_) histogramTask_->cancelled = true;
    histogramTask_.reset();
}

void InspectorModel::show(const std::optional<std::string>& file, ImageSource image, ConditionSource condition) {
    if (file == file_) return;
    cancelTasks();
    // Cleared because the histogram task it named was just cancelled. After showing A while its
    // histogram runs, then B, then A again, a stale `computing_` of A would make
    // `requestHistogram` report a computation that no longer runs.
    computing_.reset();
    // A null image source becomes one that yields no image, so `requestHistogram` can always call
    // `image_`.
    image_ = image ? std::move(image) : [] { return std::optional<platform::Image>(); };
    conditionSource_ = std::move(condition);
    // Known before the panel redraws for the new photo, so it never shows the previous verdict.
    setCondition(file && conditionSource_ ? conditionSource_() : PhotoCondition::whole);
    setFile(file);
    if (!file) {
        setDetails(std::nullopt, std::nullopt);
        setHistogram(std::nullopt);
        // Forgetting the histogram's photo means that showing this photo again computes a new
        // histogram.
        histogramFile_.reset();
        return;
    }
    // The previous photo's details and histogram stay in the model until this one's arrive (a view
    // tells them apart by `detailsFile` and `histogramFile`).
    auto token = std::make_shared<Token>();
    task_ = token;
    std::weak_ptr<InspectorModel*> self = self_;
    // The path is copied into the callback, and the pending wait is held in `settleWait_`, so
    // `cancelTasks` drops it before it fires.
    settleWait_ = main_.postAfter(settle_, [self, token, path = *file] {
        if (const auto alive = self.lock(); alive && *alive) (*alive)->settled(token, path);
    });
}

// Runs on the main thread once the photo has stayed active for `settle_`; a cancelled token means
// another photo took over in the meantime.
void InspectorModel::settled(std::shared_ptr<Token> token, const std::string& file) {
    if (token->cancelled) return;
    std::weak_ptr<InspectorModel*> self = self_;
    // The dispatcher handle is taken here on the main thread and copied into the job so the result
    // can be posted back. The reader is copied as well, so the job never touches the model.
    platform::Dispatcher::Handle main = main_.handle();
    background_([self, token, file, read = read_, main] {
        auto details = read(file);
        main.post([self, token, file, details = std::move(details)]() mutable {
            if (const auto alive = self.lock(); alive && *alive) (*alive)->detailsRead(token, file, std::move(details));
        });
    });
}

void InspectorModel::detailsRead(const std::shared_ptr<Token>& token, const std::string& file, std::optional<PhotoDetails> details) {
    // Both checks are needed: a token that is not yet cancelled can still belong to a photo that
    // is no longer active.
    if (token->cancelled || file_ != file) return;
    // Only the task this result belongs to is released; a newer one stays in place.
    if (task_ == token) task_.reset();
    setDetails(std::move(details), file);
    // Without an image now, a histogram of another photo must not stay beside these details. Its
    // photo is forgotten with it: were it kept, going back to that photo would find "its" histogram
    // already made and never make it again.
    if (!requestHistogram() && histogramFile_ != file) {
        setHistogram(std::nullopt);
        histogramFile_.reset();
    }
}

// Returns false when there is no active photo, when its histogram already exists, or when the
// image source has nothing yet. Returns true when a computation for it is already running or
// starts here.
bool InspectorModel::requestHistogram() {
    if (!file_) return false;
    if (histogramFile_ == file_) return false;
    if (computing_ == file_) return true;
    auto image = image_();
    if (!image) return false;
    // Set before the job starts, so further calls for the same photo return true without starting
    // a second computation.
    computing_ = file_;
    auto token = std::make_shared<Token>();
    histogramTask_ = token;
    std::weak_ptr<InspectorModel*> self = self_;
    platform::Dispatcher::Handle main = main_.handle();
    background_([self, token, file = *file_, image = std::move(*image), main] {
        // Counted off the main thread on an image scaled to `histogramSide` (256) on its long
        // side.
        auto histogram = Histogram::make(image, histogramSide);
        main.post([self, token, file, histogram = std::move(histogram)]() mutable {
            if (const auto alive = self.lock(); alive && *alive) (*alive)->histogramMade(token, file, std::move(histogram));
        });
    });
    return true;
}

void InspectorModel::histogramMade(const std::shared_ptr<Token>& token, const std::string& file, std::optional<Histogram> histogram) {
    if (token->cancelled || file_ != file) return;
    if (histogramTask_ == token) histogramTask_.reset();
    // With `histogramFile_` now set to this photo, `requestHistogram` returns false for it, so
    // `computing_` is no longer needed to block a second run.
    computing_.reset();
    // Records whether the stored histogram belonged to another photo until now. In that case
    // `setHistogram` alone would stay silent when the new histogram equals the old one.
    const bool moved = histogramFile_ != file;
    histogramFile_ = file;
    // Views show a histogram only beside its photo: the same picture counted for another photo
    // still changes what they show.
    if (moved && histogram == histogram_) emit histogramChanged();
    else setHistogram(std::move(histogram));
}

}  // namespace corvane
