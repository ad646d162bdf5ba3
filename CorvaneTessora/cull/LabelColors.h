// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/Marks.h"

#include <QColor>
#include <QString>

class QPalette;

namespace corvane {

// The one screen colour of each colour label: the desktop's vivid red, yellow, green, blue and
// purple, a little lighter on a dark window so they keep their strength there. Used by the marks
// text, the context menu, the inspector and the filter control alike.
QColor labelScreenColor(LabelColor color, bool dark);
// The same for the application's palette (dark when its window colour is dark).
QColor labelScreenColor(LabelColor color);
// Whether a palette draws light text on a dark window.
bool isDark(const QPalette& palette);

// The label's display name in the user's language: "Red", "Yellow", "Green", "Blue", "Purple".
QString labelColorName(LabelColor color);

}  // namespace corvane
