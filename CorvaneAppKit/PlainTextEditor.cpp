// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/PlainTextEditor.h"

#include <QMimeData>

namespace corvane {

// Accepts only a source that exists and holds text.
bool PlainTextEditor::canInsertFromMimeData(const QMimeData* source) const { return source && source->hasText(); }

// Inserts only the plain text, dropping any formatting.
void PlainTextEditor::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText()) return;
    insertPlainText(source->text());
}

}  // namespace corvane
