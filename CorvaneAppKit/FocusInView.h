// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

class QScrollArea;

namespace corvane::FocusInView {

// Keeps the control that the keyboard reaches inside `area` in view: the area scrolls to it, also
// when Tab comes from outside the area, which the area itself does not follow. A control given the
// keyboard by a click is left where it is, under the pointer (scrolling it away between the press
// and the release would lose the click). For the area's life.
void keep(QScrollArea& area);

}  // namespace corvane::FocusInView
