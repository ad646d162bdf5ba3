// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

class QWidget;

// A long form scrolled with the mouse wheel passes its drop-downs, sliders and number fields under
// the pointer; each would take the turn as a new value, stored at once. Guarded controls take wheel
// turns only while they have the keyboard focus (a click or Tab gives it); otherwise the turn
// scrolls the form. Main thread only.
namespace corvane::WheelFocus {

// Guards every drop-down, slider and spin box inside `root` made so far; call again after adding
// controls. Guarding a control twice is harmless.
void guard(QWidget* root);

}  // namespace corvane::WheelFocus
