// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/SortMenu.h"

#include "CorvaneAppKit/Theme.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/browsing/PhotoOrder.h"
#include "CorvaneTessora/browsing/SearchIndex.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QToolButton>

namespace corvane {

SortMenu::SortMenu(LevelCoordinator& coordinator, TessoraSession& session, QMenu* items, QWidget* parent)
    : QWidget(parent), coordinator_(coordinator), session_(session) {
    setObjectName("sortMenu");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    menu_ = new QToolButton(this);
    menu_->setObjectName("sortButton");
    menu_->setAutoRaise(true);
    menu_->setPopupMode(QToolButton::InstantPopup);
    menu_->setToolTip(tr("The order of the photos in this tab, in the grid and in the full photo"));
    menu_->setMenu(items);
    row->addWidget(menu_, 0, Qt::AlignVCenter);

    QFont caption = font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    progress_ = new QLabel(this);
    progress_->setObjectName("readingProgress");
    progress_->setFont(caption);
    progress_->setTextFormat(Qt::RichText);
    progress_->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(progress_, 0, Qt::AlignVCenter);

    hint_ = new QToolButton(this);
    hint_->setObjectName("clockHint");
    hint_->setAutoRaise(true);
    hint_->setFont(caption);
    hint_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(hint_, &QToolButton::clicked, this, [this] { coordinator_.setShowsClocks(true); });
    row->addWidget(hint_, 0, Qt::AlignVCenter);
    row->addStretch(1);

    connect(&session_, &TessoraSession::tabsChanged, this, &SortMenu::update);
    connect(&session_, &TessoraSession::currentIDChanged, this, &SortMenu::update);
    connect(&coordinator_.index(), &SearchIndex::progressChanged, this, &SortMenu::update);
    connect(&coordinator_, &LevelCoordinator::clockHintChanged, this, &SortMenu::update);
    connect(&coordinator_, &LevelCoordinator::shownChanged, this, &SortMenu::update);
    update();
}

QString SortMenu::readingText(std::int64_t done, std::int64_t total, const QLocale& locale) {
    // The numbers in fixed-width digits, so the line keeps its width while they count up.
    const auto digits = [&locale](std::int64_t n) {
        return QStringLiteral("<span style=\"font-family:'%1'\">%2</span>")
            .arg(Theme::monospacedCallout().family(), locale.toString(qlonglong(n)).toHtmlEscaped());
    };
    return tr("Reading capture times %1 of %2").toHtmlEscaped().arg(digits(done), digits(total));
}

void SortMenu::update() {
    const auto tab = session_.current();
    const PhotoOrder order = tab ? tab->order : PhotoOrder{};
    menu_->setText(tr("Sort: %1").arg(title(order.key)) + QLatin1Char(' ') +
                   (order.ascending ? QChar(0x2191) : QChar(0x2193)));

    const auto reading = coordinator_.indexProgress();
    progress_->setVisible(reading.has_value());
    if (reading) progress_->setText(readingText(reading->first, reading->second));

    const auto hint = coordinator_.clockHint ? coordinator_.clockHint() : std::nullopt;
    hint_->setVisible(hint.has_value());
    if (hint) {
        hint_->setText(QStringLiteral("\u23F0 ") + tr("Clock proposal for %1").arg(QString::fromStdString(hint->name)));
        hint_->setToolTip(QString::fromStdString(hint->sentence));
    }
}

}  // namespace corvane
