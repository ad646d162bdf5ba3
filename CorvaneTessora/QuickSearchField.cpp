// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/QuickSearchField.h"

#include "CorvaneTessora/browsing/BrowseModel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace corvane {

QuickSearchField::QuickSearchField(BrowseModel& browse, QWidget* parent) : QWidget(parent), browse_(browse) {
    setObjectName("quickSearch");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 6, 18, 4);
    row->setSpacing(6);
    auto* glass = new QLabel(QString::fromUtf8("\u2315"), this);
    glass->setForegroundRole(QPalette::PlaceholderText);
    field_ = new QLineEdit(this);
    field_->setAccessibleName(tr("Search"));
    field_->setPlaceholderText(tr("Name, keywords, camera…"));
    field_->setFrame(false);
    field_->setFixedHeight(26);
    field_->installEventFilter(this);
    clear_ = new QToolButton(this);
    clear_->setText(QString::fromUtf8("\u2715"));
    clear_->setAutoRaise(true);
    clear_->setToolTip(tr("Clear the search"));
    clear_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(glass);
    row->addWidget(field_, 1);
    row->addWidget(clear_);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, QColor(41, 41, 41));
    setPalette(palette);

    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) { browse_.setQuery(text.toStdString()); });
    connect(clear_, &QToolButton::clicked, this, [this] { browse_.setQuery({}); });
    connect(&browse_, &BrowseModel::queryChanged, this, &QuickSearchField::follow);
    connect(&browse_, &BrowseModel::quickSearchRequested, this, [this] {
        field_->setFocus(Qt::ShortcutFocusReason);
        field_->selectAll();
    });
    follow();
}

void QuickSearchField::follow() {
    const QString query = QString::fromStdString(browse_.query());
    if (field_->text() != query) field_->setText(query);
    clear_->setVisible(!query.isEmpty());
}

bool QuickSearchField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_) {
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
                event->ignore();
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress) {
            // Escape and Return are the user's steps back to the photos; nothing else the field
            // does moves the keyboard away from it.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape) browse_.setQuery({});
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
                field_->clearFocus();
                browse_.requestPhotos();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace corvane
