// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "MediaPreview/DisplayModes.h"
#include "MediaPreview/PreviewLevel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QScreen;

namespace corvane {

// The side of the viewer's everyday preview for the screen it is on: the screen's long side in
// device pixels, capped at the long side of the display's native mode, so a desktop scaled beyond
// the panel's own resolution does not make previews larger than the panel can show.
namespace ScreenPreviewLevel {

// Without a screen.
inline constexpr int sideWithoutScreen = 2880;
inline constexpr const char* drmRoot = "/sys/class/drm";

// The modes the kernel lists for a display connector ("eDP-1", "HDMI-A-1"; the X server's
// "HDMI-1" finds "HDMI-A-1"), from <root>/card*-<connector>/modes. The kernel lists the preferred
// mode first: that one counts as native. Empty when the connector is unknown or lists nothing.
std::vector<DisplayModeInfo> connectorModes(std::string_view connector, const std::string& root = drmRoot);

// `nativeLongSide` of the modes of the screen's connector (Qt names a screen after its output).
std::optional<int> screenNativeLongSide(const QScreen& screen, const std::string& root = drmRoot);

// screen(side): max(width, height) in points × the scale, truncated, capped at `native` when that is
// known and smaller.
PreviewLevel level(double widthPoints, double heightPoints, double scale, std::optional<int> native);

// The level for a screen, `screen(2880)` without one.
PreviewLevel forScreen(const QScreen* screen, const std::string& root = drmRoot);

}  // namespace ScreenPreviewLevel
}  // namespace corvane
