// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/DecoderSettings.h"

#include "platform/Settings.h"

namespace corvane {

std::shared_ptr<DecoderSettings> DecoderSettings::fromSettings(const platform::Settings& settings) {
    // Each call makes a new switch; decoders follow one setting only when they are handed this
    // same pointer.
    return std::make_shared<DecoderSettings>(settings.flagDefaultOn(settingsKey));
}

bool DecoderSettings::hardwareAcceleration() const {
    std::lock_guard guard(lock_);
    return hardwareAcceleration_;
}

void DecoderSettings::setHardwareAcceleration(bool on) {
    std::lock_guard guard(lock_);
    hardwareAcceleration_ = on;
}

}  // namespace corvane
