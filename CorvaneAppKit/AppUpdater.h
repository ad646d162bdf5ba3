// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QObject>

#include <memory>

namespace corvane {

class UpdaterController;

// The observable face of the update checker for the menus and the Settings window: whether a check
// can start, the automatic-check setting, and "check now". The first moment a check can start
// decides, once per run, whether a background check happens (only with automatic checks on); turning
// them on later in the run starts none. Main thread only.
class AppUpdater final : public QObject {
    Q_OBJECT
public:
    explicit AppUpdater(std::unique_ptr<UpdaterController> controller, QObject* parent = nullptr);
    ~AppUpdater() override;

    bool canCheck() const { return canCheck_; }
    bool didCheckAtLaunch() const { return didCheckAtLaunch_; }
    bool automaticallyChecksForUpdates() const;
    void setAutomaticallyChecksForUpdates(bool on);
    // "Check for Updates…" and "Check Now".
    void checkForUpdates();

signals:
    void canCheckChanged(bool canCheck);
    void automaticallyChecksForUpdatesChanged(bool on);

private:
    void delivered(bool canCheck);

    std::unique_ptr<UpdaterController> controller_;
    bool canCheck_ = false;
    bool didCheckAtLaunch_ = false;
};

}  // namespace corvane
