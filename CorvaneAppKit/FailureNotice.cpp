// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/FailureNotice.h"

#include "CorvaneAppKit/KitBundle.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace corvane::FailureNotice {

QMessageBox* show(QWidget* parent, const QString& objectName, const QString& what, const QString& advice,
                  const QString& copyable) {
    auto* box = new QMessageBox(QMessageBox::Warning, what, what, QMessageBox::NoButton, parent);
    box->setObjectName(objectName);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    QString details = advice;
    if (!copyable.isEmpty()) details += QStringLiteral("\n\n") + copyable;
    box->setInformativeText(details);
    // The path or address can be selected and copied by hand as well.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (!copyable.isEmpty()) {
        QPushButton* copy = box->addButton(kitText("Copy"), QMessageBox::ActionRole);
        copy->setObjectName(QStringLiteral("copy"));
        QObject::connect(copy, &QAbstractButton::clicked, box, [copyable] {
            if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(copyable);
        });
    }
    box->setDefaultButton(box->addButton(QMessageBox::Ok));
    // A message box sizes itself by its shortest line; a path or an address reads better unbroken.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(480, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    if (parent) box->setWindowModality(Qt::WindowModal);
    box->open();
    return box;
}

}  // namespace corvane::FailureNotice
