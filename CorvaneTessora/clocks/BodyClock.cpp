// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/clocks/BodyClock.h"

#include "CorvaneTessora/clocks/AlignTime.h"
#include "platform/DistributedNotifications.h"
#include "platform/Settings.h"
#include "platform/Unicode.h"

#include <nlohmann/json.hpp>

#include <QGuiApplication>

#include <cmath>

namespace corvane {

namespace {
// An item counts as a change when its offset or its origin differs before and after.
bool changes(const BodyClock::Step::Item& item) {
    return item.before != item.after || item.beforeOrigin != item.afterOrigin;
}
}  // namespace

// Without a file the table stays empty and nothing is watched; a failed load also gives an empty
// table. Notifications and app activation trigger a reload only when the file notifies.
BodyClock::BodyClock(std::optional<CameraBodiesFile> file,
                     std::shared_ptr<platform::DistributedNotifications> notifications, QObject* parent)
    : QObject(parent), file_(std::move(file)) {
    if (!file_) return;
    if (!file_->lockLimit) file_->lockLimit = lockLimit;
    bodies_ = file_->load().value_or(CameraBodies{});
    if (!file_->notifies) return;
    if (!notifications) notifications = platform::DistributedNotifications::shared();
    // Both observers end with this object: the subscription with the field, the connection with QObject.
    notification_ = notifications->observe(CameraBodiesFile::changedNotification, [this] { reload(); });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) reload();
        });
    }
}

BodyClock::~BodyClock() = default;

QString BodyClock::busyText() {
    return tr("Corvane Velisto is busy with the camera table you share with it, so the camera clock was not changed. "
              "Try again in a moment; if this keeps happening, quit Corvane Velisto first.");
}

QString BodyClock::failureText() {
    return tr("The camera clock could not be saved in the camera table shared with Corvane Velisto. Nothing was changed.");
}

// The equality check means a reload that brings nothing new emits no signal and does not call
// onChange.
void BodyClock::store(const CameraBodies& table) {
    if (table == bodies_) return;
    bodies_ = table;
    emit bodiesChanged();
    if (onChange) onChange();
}

void BodyClock::reload() {
    if (!file_) return;
    if (const auto loaded = file_->load()) store(*loaded);
}

// The comparison is a linear scan that ignores letter case and returns the first stored key that
// matches.
std::optional<double> BodyClock::offset(const std::string& key) const {
    const std::string wanted = QString::fromStdString(key).toLower().toStdString();
    for (const auto& [stored, seconds] : bodies_.clockOffsets)
        if (QString::fromStdString(stored).toLower().toStdString() == wanted) return seconds;
    return std::nullopt;
}

// The offset is rounded to whole seconds, and zero is recorded as no offset with no origin; for
// example, 2.4 becomes 2 and -0.4 becomes no offset. The reload makes the before values those that
// the file holds.
std::optional<BodyClock::Step> BodyClock::set(const std::string& key, std::optional<CameraBodies::ClockOrigin> origin,
                                              double seconds) {
    if (!std::isfinite(seconds)) return std::nullopt;
    const double x = std::round(seconds);
    Step::Item item;
    item.key = key;
    item.after = x == 0 ? std::nullopt : std::optional<double>(x);
    item.afterOrigin = x == 0 ? std::nullopt : origin;
    reload();
    item.before = offset(key);
    item.beforeOrigin = bodies_.origin(key);
    return record(Step{{item}});
}

// A step that is empty or changes nothing returns nullopt and leaves both stacks alone. A stored
// step clears redo, so redo only repeats steps undone since the last new step.
std::optional<BodyClock::Step> BodyClock::record(const Step& step) {
    if (step.items.empty()) return std::nullopt;
    if (std::none_of(step.items.begin(), step.items.end(), changes)) return std::nullopt;
    std::vector<Change> after;
    for (const auto& item : step.items) after.push_back({item.key, item.after, item.afterOrigin});
    // A change that did not reach the shared file is no change: the next reload would silently
    // take it back, so it is neither shown nor offered for undo.
    if (!apply(after)) return std::nullopt;
    undoStack_.push_back(step);
    redoStack_.clear();
    if (onStep_) onStep_();
    return step;
}

bool BodyClock::undoStep() {
    if (undoStack_.empty()) return false;
    Step step = std::move(undoStack_.back());
    undoStack_.pop_back();
    std::vector<Change> before;
    for (const auto& item : step.items) before.push_back({item.key, item.before, item.beforeOrigin});
    // The step moves even when the write fails, so that this history stays in step with the
    // window's; the table then keeps what the file holds and the user is told.
    apply(before);
    redoStack_.push_back(std::move(step));
    return true;
}

bool BodyClock::redoStep() {
    if (redoStack_.empty()) return false;
    Step step = std::move(redoStack_.back());
    redoStack_.pop_back();
    std::vector<Change> after;
    for (const auto& item : step.items) after.push_back({item.key, item.after, item.afterOrigin});
    apply(after);
    undoStack_.push_back(std::move(step));
    return true;
}

// The reload comes first so the edit is built on what the file holds. A missing offset is written
// as 0, and an edit that changes nothing returns true without touching the file.
bool BodyClock::apply(const std::vector<Change>& changes) {
    reload();
    const auto edit = [&changes](CameraBodies& table) {
        for (const auto& change : changes) table.setClock(change.key, change.offset.value_or(0), change.origin);
    };
    CameraBodies candidate = bodies_;
    edit(candidate);
    if (candidate == bodies_) return true;
    if (file_) {
        const CameraBodiesFile::Updated updated = file_->update(edit);
        if (!updated.ok()) {
            // A busy lock and any other failure get different notices; in both cases the table
            // keeps its last stored state.
            if (onFailure) onFailure(updated.status.code == CameraBodiesFile::lockBusy ? busyText() : failureText());
            return false;
        }
        // What the file holds now, the sibling's changes to other bodies included.
        candidate = updated.table;
    }
    store(candidate);
    return true;
}

void BodyClock::setCameraNames(std::shared_ptr<platform::Settings> settings) {
    cameraStore_ = std::move(settings);
    cameras_.clear();
    if (!cameraStore_) return;
    // A stored value of the wrong shape is ignored whole; names are learnt again from the photos.
    const auto json = cameraStore_->json(cameraNamesKey);
    if (!json) return;
    // With exceptions turned off, text that does not parse gives a value that is not an object, so
    // it is ignored by the check below.
    const nlohmann::json value = nlohmann::json::parse(*json, nullptr, false);
    if (!value.is_object()) return;
    for (const auto& [key, camera] : value.items())
        if (camera.is_string() && !camera.get<std::string>().empty()) cameras_[CameraBodies::normalizedKey(key)] = camera;
}

std::optional<std::string> BodyClock::camera(std::string_view key) const {
    const auto found = cameras_.find(CameraBodies::normalizedKey(key));
    if (found == cameras_.end()) return std::nullopt;
    return found->second;
}

// A model is remembered only for bodies keyed by something other than that model. The whole map is
// written and camerasChanged emitted only when an entry is new or different.
void BodyClock::noteCameras(const std::vector<PhotoDetails>& photos) {
    bool changed = false;
    for (const PhotoDetails& photo : photos) {
        const auto key = CameraBodies::bodyKey(photo.cameraSerial, photo.model);
        if (!key || !photo.model) continue;
        const std::string camera(platform::Unicode::trimWhitespace(*photo.model));
        // A body known by its model already says its camera.
        if (camera.empty() || CameraBodies::normalizedKey(camera) == CameraBodies::normalizedKey(*key)) continue;
        std::string& known = cameras_[CameraBodies::normalizedKey(*key)];
        if (known == camera) continue;
        known = camera;
        changed = true;
    }
    if (!changed) return;
    if (cameraStore_) (void)cameraStore_->setJson(cameraNamesKey, nlohmann::json(cameras_).dump());
    emit camerasChanged();
}

// The offset makes the moving camera's time plus its offset equal the reference's corrected time:
// with the reference at 10:00:00 and +60 s, and the moving camera at 10:02:30, tr - tm + 60 = -150
// + 60 = -90 s.
std::optional<BodyClock::Step> BodyClock::align(const PhotoDetails& moving, const PhotoDetails& reference) {
    if (!canAlign(moving, reference)) return std::nullopt;
    noteCameras({moving, reference});
    const auto key = CameraBodies::bodyKey(moving.cameraSerial, moving.model);
    if (!key) return std::nullopt;
    const double tm = alignSeconds(moving);
    const double tr = alignSeconds(reference);
    // The reload makes the reference's offset the one that the file holds now.
    reload();
    const double referenceOffset = bodies_.clockOffset(reference.cameraSerial, reference.model);
    return set(*key, CameraBodies::ClockOrigin::manual, std::round(tr - tm + referenceOffset));
}

}  // namespace corvane
