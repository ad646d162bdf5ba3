// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace corvane::FailureNotice {

// Tells the user that something handed to the desktop did not happen (no mail program, no PDF
// viewer, no file manager): what failed, what to do instead, and, when there is one, the path or
// address to use, shown selectable with a button that copies it. The notice is window-modal to
// `parent` (application-modal without one), never blocks the caller, and deletes itself when closed.
QMessageBox* show(QWidget* parent, const QString& objectName, const QString& what, const QString& advice,
                  const QString& copyable = QString());

}  // namespace corvane::FailureNotice
