// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/cull/XMPLabelChoice.h"

#include <memory>

namespace corvane {

namespace platform { class Settings; }

// The typed readers of the settings the Settings window writes and other parts read at the point of
// use: each reads the store when called and keeps nothing, and a stored value of the wrong type
// reads as the default.
struct TessoraSettings {
    static constexpr const char* showsGuideAtLaunchKey = "showsGuideAtLaunch";

    std::shared_ptr<platform::Settings> defaults;

    // "xmpLabelNames": automatic when absent or not one of the three texts.
    XMPLabelChoice xmpLabelNames() const;
    // "acceleratoreHardware": on unless it holds the Boolean false.
    bool hardwareAccelerator() const;
    // "showsGuideAtLaunch": on unless it holds the Boolean false.
    bool showsGuideAtLaunch() const;
};

}  // namespace corvane
