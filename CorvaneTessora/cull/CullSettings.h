// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <chrono>
#include <memory>

namespace corvane {

namespace platform { class Settings; }

// Readers of the automatic-advance settings; the Settings window's switch and delay slider read and
// write the same keys through them.
class CullSettings {
public:
    static constexpr const char* autoAdvanceKey = "autoAdvance";
    static constexpr const char* autoAdvanceDelayKey = "autoAdvanceDelay";
    static constexpr double defaultDelay = 0.25;  // seconds
    static constexpr double longestDelay = 2.0;

    explicit CullSettings(std::shared_ptr<platform::Settings> settings);

    // Whether a rating moves on to the next photo by itself; off when unset.
    bool autoAdvance() const;
    // Seconds to wait before that move, within 0...2; 0.25 when unset or not a number.
    double autoAdvanceDelay() const;

    platform::Settings& settings() const { return *settings_; }

private:
    std::shared_ptr<platform::Settings> settings_;
};

}  // namespace corvane
