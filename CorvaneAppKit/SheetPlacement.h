// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace corvane {

// Where a sheet of a window goes: within the window, centred on it across, and no larger than the
// room the window gives it, so that nothing of it runs past the window's edges. A sheet that would
// like more room than the window has takes the window's room, down to its own minimum; only a
// window smaller than that minimum leaves it standing out, by as much on either side.
namespace SheetPlacement {

// How the sheet stands in its room: centred both ways, or hanging from the top of the room.
enum class Hang { centred, fromTop };

// The frame of a sheet that asks for `preferred` and can be no smaller than `minimum`, in `room`
// (the part of the window it may cover, in the same coordinates as the answer).
QRect frame(QSize preferred, QSize minimum, const QRect& room, Hang hang = Hang::centred);

// Sizes and moves the top-level `sheet` over the window of `over`, in the part of it from `top`
// (window coordinates) down, before it is shown; and again whenever that window is moved or resized
// while the sheet is there.
void place(QWidget& sheet, QWidget& over, Hang hang = Hang::centred, int top = 0);

// The sheet now asks for `preferred` (a part of it opened or closed). A sheet placed over a window
// is placed again within that window's room and follows it with its new wish; one placed nowhere
// simply takes that size.
void refit(QWidget& sheet, QSize preferred);

}  // namespace SheetPlacement

}  // namespace corvane
