// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/DialogDismisser.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>

namespace corvane {

namespace {

// From the event loop: by then a dialog run with exec() is in its own loop, which the cancel ends
// (cancelled while it is still being shown, exec() would only start waiting afterwards).
void dismiss(QDialog* dialog) { QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection); }

}  // namespace

DialogDismisser::DialogDismisser(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) dismiss(dialog);
}

DialogDismisser::~DialogDismisser() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool DialogDismisser::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show)
        if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow()) dismiss(dialog);
    return false;
}

}  // namespace corvane
