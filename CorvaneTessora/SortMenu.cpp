// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/SortMenu.h"

#include "CorvaneAppKit/Theme.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/browsing/PhotoOrder.h"
#include "CorvaneTessora/browsing/SearchIndex.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace corvane {

namespace {

// The same gap is used when placing the items in `place` and when adding up widths in
// `naturalWidth` and `requiredWidth`, so the two stay in step.
constexpr int gap = 8;  // between the items

// A number in fixed-width digits, so the reading keeps its width while it counts up.
QString digits(std::int64_t n, const QLocale& locale) {
    // The label is rich text, so the locale-formatted number is HTML-escaped before it goes into
    // the span with the fixed-width family.
    return QStringLiteral("<span style=\"font-family:'%1'\">%2</span>")
        .arg(Theme::monospacedCallout().family(), locale.toString(qlonglong(n)).toHtmlEscaped());
}

}  // namespace

SortMenu::SortMenu(LevelCoordinator& coordinator, TessoraSession& session, QMenu* items, QWidget* parent)
    : QWidget(parent), coordinator_(coordinator), session_(session) {
    setObjectName("sortMenu");
    menu_ = new QToolButton(this);
    menu_->setObjectName("sortButton");
    menu_->setAutoRaise(true);
    menu_->setPopupMode(QToolButton::InstantPopup);
    menu_->setToolTip(tr("The order of the photos in this tab, in the grid and in the full photo"));
    menu_->setMenu(items);

    // The reading and the clock hint share a caption font at 85% of the widget's own size.
    QFont caption = font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    progress_ = new QLabel(this);
    progress_->setObjectName("readingProgress");
    progress_->setFont(caption);
    progress_->setTextFormat(Qt::RichText);
    progress_->setForegroundRole(QPalette::PlaceholderText);

    hint_ = new QToolButton(this);
    hint_->setObjectName("clockHint");
    hint_->setAutoRaise(true);
    hint_->setFont(caption);
    hint_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Clicking the hint turns on the clocks display in the coordinator.
    connect(hint_, &QToolButton::clicked, this, [this] { coordinator_.setShowsClocks(true); });

    // Every source of the texts leads to `update`: tabs, current tab, index progress, clock hint
    // and what is shown.
    connect(&session_, &TessoraSession::tabsChanged, this, &SortMenu::update);
    connect(&session_, &TessoraSession::currentIDChanged, this, &SortMenu::update);
    connect(&coordinator_.index(), &SearchIndex::progressChanged, this, &SortMenu::update);
    connect(&coordinator_, &LevelCoordinator::clockHintChanged, this, &SortMenu::update);
    connect(&coordinator_, &LevelCoordinator::shownChanged, this, &SortMenu::update);
    update();
}

QString SortMenu::readingText(std::int64_t done, std::int64_t total, const QLocale& locale) {
    // The translated sentence is escaped first, and the digit spans are inserted after, so their
    // markup is not escaped away.
    return tr("Reading capture times %1 of %2").toHtmlEscaped().arg(digits(done, locale), digits(total, locale));
}

QString SortMenu::shortReadingText(std::int64_t done, std::int64_t total, const QLocale& locale) {
    return tr("Reading %1 of %2").toHtmlEscaped().arg(digits(done, locale), digits(total, locale));
}

void SortMenu::update() {
    const auto tab = session_.current();
    // With no current tab, the default `PhotoOrder` is shown.
    const PhotoOrder order = tab ? tab->order : PhotoOrder{};
    orderName_ = title(order.key);
    order_ = tr("Sort: %1").arg(orderName_);
    arrow_ = order.ascending ? QChar(0x2191) : QChar(0x2193);
    reading_ = coordinator_.indexProgress();
    // `clockHint` may be unset, which counts as no hint.
    const auto hint = coordinator_.clockHint ? coordinator_.clockHint() : std::nullopt;
    hintText_ = hint ? QStringLiteral("\u23F0 ") + tr("Clock proposal for %1").arg(QString::fromStdString(hint->name)) : QString();
    hint_->setToolTip(hint ? QString::fromStdString(hint->sentence) : QString());
    place();
    // `updateGeometry` makes the parent layout ask `sizeHint` again, since the natural width
    // changes with the texts.
    updateGeometry();
}

// The width with every item at its longest: the full order text, the full reading and the hint.
int SortMenu::naturalWidth() const {
    const auto textWidth = [](const QWidget* item, const QString& text) {
        return QFontMetrics(item->font()).horizontalAdvance(text);
    };
    // A button's width beside its text: its frame and margins, which do not change with the text.
    const int menuChrome = menu_->sizeHint().width() - textWidth(menu_, menu_->text());
    int width = menuChrome + textWidth(menu_, order_ + QLatin1Char(' ') + arrow_);
    if (reading_) {
        // A separate probe label measures the full reading without changing the text `progress_`
        // shows.
        QLabel probe;
        probe.setFont(progress_->font());
        probe.setTextFormat(Qt::RichText);
        probe.setText(readingText(reading_->first, reading_->second));
        width += gap + probe.sizeHint().width();
    }
    if (!hintText_.isEmpty())
        width += gap + hint_->sizeHint().width() - textWidth(hint_, hint_->text()) + textWidth(hint_, hintText_);
    return width;
}

// The smallest useful width: the order name and arrow, plus the hint. The reading is left out
// because `place` drops it when room is short.
int SortMenu::requiredWidth() const {
    const auto textWidth = [](const QWidget* item, const QString& text) {
        return QFontMetrics(item->font()).horizontalAdvance(text);
    };
    const int menuChrome = menu_->sizeHint().width() - textWidth(menu_, menu_->text());
    int width = menuChrome + textWidth(menu_, orderName_ + QLatin1Char(' ') + arrow_);
    if (!hintText_.isEmpty())
        width += gap + hint_->sizeHint().width() - textWidth(hint_, hint_->text()) + textWidth(hint_, hintText_);
    return width;
}

// The height is at least 22, whatever the button reports.
QSize SortMenu::sizeHint() const { return {naturalWidth(), std::max(menu_->sizeHint().height(), 22)}; }

// A minimum width of 0 lets a layout squeeze the widget. `place` then drops items rather than
// overflow.
QSize SortMenu::minimumSizeHint() const { return {0, sizeHint().height()}; }

void SortMenu::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void SortMenu::place() {
    const int room = width();
    int x = 0;
    const auto put = [this, &x](QWidget* item, int itemWidth) {
        // Each item is centred vertically and is never taller than the widget.
        const int itemHeight = std::min(height(), item->sizeHint().height());
        item->setGeometry(x, (height() - itemHeight) / 2, itemWidth, itemHeight);
        x += itemWidth + gap;
    };

    // The order whole, "Sort: Capture Time ↑", else its name and arrow alone.
    menu_->setText(order_ + QLatin1Char(' ') + arrow_);
    // When the full "Sort: Capture Time ↑" is wider than the room, only "Capture Time ↑" is shown.
    if (menu_->sizeHint().width() > room) menu_->setText(orderName_ + QLatin1Char(' ') + arrow_);
    put(menu_, menu_->sizeHint().width());

    // The reading in full, else in short, else not at all (the filters show a bar); it leaves the
    // room of a waiting clock hint, which the user can act on.
    int hintRoom = 0;
    // A waiting hint reserves its width plus a gap, so the reading gives way to it.
    if (!hintText_.isEmpty()) {
        hint_->setText(hintText_);
        hintRoom = hint_->sizeHint().width() + gap;
    }
    bool reads = false;
    if (reading_) {
        const QLocale locale;
        progress_->setToolTip(tr("Reading capture times %1 of %2")
                                  .arg(locale.toString(qlonglong(reading_->first)), locale.toString(qlonglong(reading_->second))));
        // The full reading is tried first, then the short one. Whichever fits together with the
        // hint's room is placed.
        for (const QString& text : {readingText(reading_->first, reading_->second), shortReadingText(reading_->first, reading_->second)}) {
            progress_->setText(text);
            if (x + progress_->sizeHint().width() + hintRoom > room) continue;
            put(progress_, progress_->sizeHint().width());
            reads = true;
            break;
        }
    }
    // The reading is hidden when neither form fits.
    progress_->setVisible(reads);

    // The clock hint whole, where the bar leaves it room (it does, see requiredWidth); otherwise not
    // at all for now.
    bool hints = false;
    if (!hintText_.isEmpty()) {
        // The hint is placed only if it still fits after the items before it.
        if (x + hint_->sizeHint().width() <= room) {
            put(hint_, hint_->sizeHint().width());
            hints = true;
        }
    }
    hint_->setVisible(hints);
}

}  // namespace corvane
