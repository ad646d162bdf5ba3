// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace corvane::SettingsNotes {

// An explanatory note under a control: caption size, the secondary text colour, wrapped over as
// many lines as it needs.
QLabel* note(const QString& text, QWidget* parent = nullptr);
// A section's header.
QLabel* header(const QString& text, QWidget* parent = nullptr);

}  // namespace corvane::SettingsNotes
