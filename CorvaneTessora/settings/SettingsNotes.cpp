// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/settings/SettingsNotes.h"

#include "CorvaneAppKit/Theme.h"

#include <QLabel>

namespace corvane::SettingsNotes {

QLabel* note(const QString& text, QWidget* parent) {
    // Plain text format, so the notes' translated texts are never read as rich text.
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    // The note is 85% of the label's default size, so for example 10 pt becomes 8.5 pt.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Theme::secondaryText(palette));
    label->setPalette(palette);
    // Minimum vertical policy keeps a wrapped note from being squeezed below the height its lines
    // need.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    return label;
}

QLabel* header(const QString& text, QWidget* parent) {
    // Only bold is changed; the size stays the default.
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace corvane::SettingsNotes
