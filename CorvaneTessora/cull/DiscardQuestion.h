// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/cull/DiscardModel.h"

#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

// The user-facing side of the rejects model: the question put when a folder's rejects could be set
// aside, the failure reports, and the titles of the three choices (the settings window shows them
// too). Main thread only.
namespace corvane::DiscardQuestionDialog {

// "Move to _Scartate", "Move to Trash", "Leave Them".
QString title(DiscardChoice choice);

// The question as an application-modal alert, not yet shown: three buttons in choice order, the
// previous choice's as default (Return), Escape on "Leave Them" unless that is the default, and
// an unchecked "Remember for this folder" box.
std::unique_ptr<QMessageBox> make(const DiscardQuestion& question, QWidget* parent = nullptr);
// The answer the alert was given: the choice of the button clicked ("Leave Them" for anything
// else) and whether the box was checked.
DiscardAnswer answer(const QMessageBox& box);
// Shows the question and waits for the answer: the model's standard `ask`.
DiscardAnswer ask(const DiscardQuestion& question, QWidget* parent = nullptr);
// A warning with one button: the model's standard `report`.
void showReport(const QString& title, const QString& message, QWidget* parent = nullptr);

}  // namespace corvane::DiscardQuestionDialog
