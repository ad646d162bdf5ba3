// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/CullKeys.h"

#include <string_view>

class QKeyEvent;

// The Qt side of the marking keys: a QKeyEvent as the toolkit-neutral key event.
namespace corvane::QtCullKeys {

// The key event of a Qt key press. The physical key comes from the native scan code, which X11 and
// Wayland give as an XKB key code, so Shift+1, the keypad and layouts whose digit row types other
// characters (AZERTY) still rate; without a scan code (synthesized events, platforms that give
// none) the Qt key code stands in for the digits. Caps Lock is read from the native modifier state
// on X11 and Wayland (the XKB Lock bit); other platforms do not report it and it counts as off.
// The characters are the typed text, or the letter of the Qt key code when the event carries none.
KeyEvent keyEvent(const QKeyEvent& event, std::string_view platformName);
// The same for the running application's platform plugin.
KeyEvent keyEvent(const QKeyEvent& event);

// True for the platform plugins whose native modifier state is an XKB mask.
bool reportsXkbModifiers(std::string_view platformName);

}  // namespace corvane::QtCullKeys
