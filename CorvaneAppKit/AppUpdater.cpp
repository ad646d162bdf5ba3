// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/AppUpdater.h"

#include "CorvaneAppKit/UpdaterController.h"

#include <QPointer>

namespace corvane {

// The callback holds a QPointer, so a report that arrives once this object is gone is ignored. The
// direct call then takes the controller's present state. That may emit canCheckChanged and start
// the launch check during construction, before any slot is connected.
AppUpdater::AppUpdater(std::unique_ptr<UpdaterController> controller, QObject* parent)
    : QObject(parent), controller_(std::move(controller)) {
    QPointer<AppUpdater> self(this);
    controller_->canCheckChanged = [self](bool value) {
        if (self) self->delivered(value);
    };
    delivered(controller_->canCheck());
}

// Replaces the callback before controller_ is destroyed, so a report made while this object is
// being torn down reaches nothing.
AppUpdater::~AppUpdater() { controller_->canCheckChanged = [](bool) {}; }

// Emits only on a real change. didCheckAtLaunch_ is set on the first true even when automatic
// checks are off, so no later report and no later change of the setting starts a background check
// in this run.
void AppUpdater::delivered(bool value) {
    if (value != canCheck_) {
        canCheck_ = value;
        emit canCheckChanged(value);
    }
    if (value && !didCheckAtLaunch_) {
        didCheckAtLaunch_ = true;
        if (controller_->automaticallyChecks()) controller_->checkInBackground();
    }
}

bool AppUpdater::automaticallyChecksForUpdates() const { return controller_->automaticallyChecks(); }

// An unchanged value neither reaches the controller nor emits.
void AppUpdater::setAutomaticallyChecksForUpdates(bool on) {
    if (on == controller_->automaticallyChecks()) return;
    controller_->setAutomaticallyChecks(on);
    emit automaticallyChecksForUpdatesChanged(on);
}

// Does nothing, with no feedback, while a check cannot start.
void AppUpdater::checkForUpdates() {
    if (canCheck_) controller_->checkNow();
}

}  // namespace corvane
