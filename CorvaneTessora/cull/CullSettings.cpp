// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/cull/CullSettings.h"

#include "platform/Settings.h"

#include <algorithm>
#include <cmath>

namespace corvane {

// Keeps the shared settings store; every reader below queries it afresh, so changes made through
// settings() show up on the next call.
CullSettings::CullSettings(std::shared_ptr<platform::Settings> settings) : settings_(std::move(settings)) {}

bool CullSettings::autoAdvance() const { return settings_->boolean(autoAdvanceKey).value_or(false); }

double CullSettings::autoAdvanceDelay() const {
    const std::optional<double> stored = settings_->number(autoAdvanceDelayKey);
    // The NaN test is needed because std::clamp returns NaN unchanged, since every comparison with
    // it is false.
    if (!stored || std::isnan(*stored)) return defaultDelay;
    // For example, a stored 5.0 reads as 2.0 and -1.0 reads as 0.0.
    return std::clamp(*stored, 0.0, longestDelay);
}

}  // namespace corvane
