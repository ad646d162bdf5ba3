// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <functional>

namespace corvane {

// The update checker as the kit uses it: whether a check can start now (told on the main thread on
// every change), its own automatic-check setting, a quiet background check and a check the user
// asked for, which shows its progress and result. Main thread only.
class UpdaterController {
public:
    virtual ~UpdaterController() = default;

    virtual bool canCheck() const = 0;
    virtual bool automaticallyChecks() const = 0;
    virtual void setAutomaticallyChecks(bool on) = 0;
    // Shows something only when there is something to show (a newer version).
    virtual void checkInBackground() = 0;
    virtual void checkNow() = 0;

    // Called with every new value of `canCheck`; set by the one owner.
    std::function<void(bool canCheck)> canCheckChanged = [](bool) {};
};

}  // namespace corvane
