// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QPlainTextEdit>

namespace corvane {

// The multi-line plain-text editor of the applications' windows. A paste (Ctrl+V, Shift+Insert, a
// middle click) takes only text: with an empty clipboard, as right after login, or one holding no
// text it inserts nothing, where the toolkit's own editor of some Qt 6 releases ends the program.
class PlainTextEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace corvane
