// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <memory>
#include <mutex>

namespace corvane {

namespace platform {
class Settings;
}

// The hardware-accelerator switch, shared by reference between every decoder that should follow
// it (the viewer's and the grid's). On: screen-level previews decode the largest embedded JPEG with
// a power-of-two subsample factor (TurboJPEG's scaled decode) instead of scaling it to the exact
// side. Read from any thread; the lock guards the one field only.
class DecoderSettings {
public:
    explicit DecoderSettings(bool hardwareAcceleration) : hardwareAcceleration_(hardwareAcceleration) {}

    // The user's setting under `settingsKey`, on when absent or not a Boolean.
    static std::shared_ptr<DecoderSettings> fromSettings(const platform::Settings& settings);
    static constexpr const char* settingsKey = "acceleratoreHardware";

    bool hardwareAcceleration() const;
    void setHardwareAcceleration(bool on);

private:
    mutable std::mutex lock_;
    bool hardwareAcceleration_;
};

}  // namespace corvane
