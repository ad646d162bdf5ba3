// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <Qt>

class QWidget;

// Who holds the keyboard when the photo views want it back. A rebuild of the grid, a switch of
// screens or any other change the user did not ask for by a key or a click never takes the keyboard
// from a text field the user is typing in: the rest of the typed word would land on the photos as
// marking keys. Main thread only.
namespace corvane::KeyboardFocus {

// Whether a widget takes typed text: line edits, text editors that are not read-only, spin boxes
// and date fields, editable combo boxes.
bool takesText(const QWidget* widget);
// Whether the keyboard of `target`'s window sits in a text field other than `target` itself.
bool typingBesides(const QWidget* target);
// Gives `target` the keyboard unless the user is typing in a text field of its window.
void offer(QWidget* target, Qt::FocusReason reason = Qt::OtherFocusReason);

}  // namespace corvane::KeyboardFocus
