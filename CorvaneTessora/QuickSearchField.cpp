// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/QuickSearchField.h"

#include "CorvaneAppKit/Theme.h"
#include "CorvaneTessora/browsing/BrowseModel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

namespace corvane {

QuickSearchField::QuickSearchField(BrowseModel& browse, QWidget* parent) : QWidget(parent), browse_(browse) {
    setObjectName("quickSearch");
    // The row is drawn as a rounded grey field of its own (paintEvent), inset in the sidebar column.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(10, 6, 10, 4);
    row_ = new QWidget(this);
    row_->setFixedHeight(26);
    outer->addWidget(row_);
    auto* row = new QHBoxLayout(row_);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(6);
    auto* glass = new QLabel(QString::fromUtf8("\u2315"), row_);
    glass->setForegroundRole(QPalette::PlaceholderText);
    field_ = new QLineEdit(row_);
    field_->setAccessibleName(tr("Search"));
    field_->setPlaceholderText(tr("Name, keywords, camera…"));
    field_->setFrame(false);
    // While it has the keyboard, the focus ring around the text; between blinks of its text cursor
    // nothing else would tell.
    field_->setStyleSheet(QStringLiteral("QLineEdit { border: none; border-radius: 5px; padding: 2px 2px; }") +
                          Theme::focusRingRule(QStringLiteral("QLineEdit"), 2, 2));
    field_->installEventFilter(this);
    clear_ = new QToolButton(row_);
    clear_->setText(QString::fromUtf8("\u2715"));
    clear_->setAutoRaise(true);
    clear_->setToolTip(tr("Clear the search"));
    clear_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(glass);
    row->addWidget(field_, 1);
    row->addWidget(clear_);
    // The field shows the row's grey through it.
    QPalette palette = field_->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    field_->setPalette(palette);

    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) { browse_.setQuery(text.toStdString()); });
    connect(clear_, &QToolButton::clicked, this, [this] { browse_.setQuery({}); });
    connect(&browse_, &BrowseModel::queryChanged, this, &QuickSearchField::follow);
    connect(&browse_, &BrowseModel::quickSearchRequested, this, [this] {
        field_->setFocus(Qt::ShortcutFocusReason);
        field_->selectAll();
    });
    follow();
}

QRect QuickSearchField::rowRect() const { return row_->geometry(); }

void QuickSearchField::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(rowGrey);
    painter.drawRoundedRect(QRectF(rowRect()), 7, 7);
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
