// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/KeyboardFocus.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace corvane::KeyboardFocus {

// Checks run in order, and the first matching type decides. Read-only fields do not count.
// QAbstractSpinBox also covers date and time edits. A combo box counts only while it is editable.
// Null and any other widget give false.
bool takesText(const QWidget* widget) {
    if (!widget) return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget)) return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) return !plain->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) return !spin->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->isEditable();
    return false;
}

// Only the focus widget of target's own window is compared, so a field in another window never
// blocks. Target holding the focus itself does not count, and neither does a hidden focus holder.
bool typingBesides(const QWidget* target) {
    if (!target) return false;
    const QWidget* holder = target->window()->focusWidget();
    return holder && holder != target && holder->isVisible() && takesText(holder);
}

// Null targets are ignored.
void offer(QWidget* target, Qt::FocusReason reason) {
    if (!target || typingBesides(target)) return;
    target->setFocus(reason);
}

}  // namespace corvane::KeyboardFocus
