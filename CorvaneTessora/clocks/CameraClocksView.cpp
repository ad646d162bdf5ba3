// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/clocks/CameraClocksView.h"

#include "CorvaneTessora/browsing/SignedDurationText.h"
#include "CorvaneTessora/clocks/BodyClock.h"
#include "CorvaneTessora/clocks/ClockProposalModel.h"
#include "CorvaneTessora/clocks/CorrectClockView.h"
#include "CorvaneTessora/clocks/PairThumbnail.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {
QLabel* secondary(const QString& text, QWidget* parent, bool caption = true) {
    auto* label = new QLabel(text, parent);
    if (caption) {
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() * 0.9);
        label->setFont(font);
    }
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QString magnitude(double seconds) { return QString::fromStdString(signedDurationText(seconds)).mid(1); }

QWidget* twoLines(QLabel* top, QLabel* bottom, QWidget* parent) {
    auto* cell = new QWidget(parent);
    auto* layout = new QVBoxLayout(cell);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(1);
    layout->addWidget(top);
    layout->addWidget(bottom);
    return cell;
}

QFont monospacedDigits(QFont font) {
    font.setStyleHint(QFont::Monospace);
    font.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    return font;
}
}  // namespace

CameraClocksView::CameraClocksView(ClockProposalModel& model, BodyClock* clock, QWidget* parent)
    : QWidget(parent), model_(model), clock_(clock) {
    setObjectName(QStringLiteral("cameraClocksView"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->setContentsMargins(20, 20, 20, 20);

    auto* title = new QLabel(tr("Camera Clocks"), this);
    QFont headline = title->font();
    headline.setBold(true);
    title->setFont(headline);
    layout->addWidget(title);
    auto* intro = secondary(tr("Tessora looks for the same scene taken with different cameras and proposes how far "
                               "apart their clocks are. Nothing changes until you accept it. Shared with Corvane "
                               "Velisto; photos and XMP files are never modified."),
                            this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    analyzing_ = new QWidget(this);
    auto* analyzingRow = new QHBoxLayout(analyzing_);
    analyzingRow->setContentsMargins(0, 0, 0, 0);
    analyzingRow->setSpacing(6);
    auto* spinner = new QProgressBar(analyzing_);
    spinner->setRange(0, 0);
    spinner->setFixedWidth(60);
    spinner->setMaximumHeight(10);
    spinner->setTextVisible(false);
    analyzingRow->addWidget(spinner);
    analyzingRow->addWidget(secondary(tr("Looking for the same scenes taken with different cameras…"), analyzing_));
    analyzingRow->addStretch();
    layout->addWidget(analyzing_);

    body_ = new QStackedWidget(this);
    message_ = secondary(QString(), body_, false);
    message_->setAlignment(Qt::AlignCenter);
    message_->setMinimumHeight(120);
    body_->addWidget(message_);
    auto* tableAndCard = new QWidget(body_);
    auto* tableLayout = new QVBoxLayout(tableAndCard);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSpacing(12);
    table_ = new QTableWidget(0, 6, tableAndCard);
    table_->setObjectName(QStringLiteral("clockTable"));
    table_->setHorizontalHeaderLabels(
        {tr("Camera"), tr("Proposed"), tr("Confirmed"), tr("Origin"), tr("Confidence"), QString()});
    for (int c = 0; c < 5; ++c) table_->setColumnWidth(c, columnWidths[c]);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(false);
    table_->setMinimumHeight(150);
    // Tab leaves the table for the row's buttons and Done; the arrows move through the rows.
    table_->setTabKeyNavigation(false);
    {
        // The cells are labels in the panel's light text, which a selection in the application's
        // light accent made unreadable: the selected row takes a dark grey instead.
        QPalette selection = table_->palette();
        selection.setColor(QPalette::Highlight, QColor(72, 72, 72));
        selection.setColor(QPalette::HighlightedText, QColor(Qt::white));
        table_->setPalette(selection);
    }
    // The table takes the room the card leaves, down to the end of the last row that shows whole:
    // a row cut in half reads as a fault, the rows past it are a scroll away.
    tableRoom_ = new QWidget(tableAndCard);
    tableRoom_->setMinimumHeight(table_->minimumHeight());
    table_->setParent(tableRoom_);
    tableRoom_->installEventFilter(this);
    tableLayout->addWidget(tableRoom_, 1);
    card_ = new QWidget(tableAndCard);
    card_->setObjectName(QStringLiteral("proposalCard"));
    cardLayout_ = new QVBoxLayout(card_);
    cardLayout_->setContentsMargins(0, 0, 0, 0);
    cardLayout_->setSpacing(6);
    tableLayout->addWidget(card_);
    body_->addWidget(tableAndCard);
    layout->addWidget(body_, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* done = new QPushButton(tr("Done"), this);
    done->setObjectName(QStringLiteral("done"));
    done->setDefault(true);
    done_ = done;
    // Where the keyboard is must show at a glance on the dark sheet, where the style's own focus
    // frame hardly does: the button that has it takes a ring in the accent colour. Both states are
    // drawn by the same rules, so a button keeps its size when the keyboard reaches it.
    setStyleSheet(QStringLiteral(
        "QPushButton { background: palette(button); color: palette(button-text); border: 1px solid palette(mid);"
        " border-radius: 4px; padding: 3px 10px; }"
        "QPushButton:hover { background: palette(midlight); }"
        "QPushButton:pressed { background: palette(dark); }"
        "QPushButton:focus { border: 2px solid palette(link); padding: 2px 9px; }"
        "QPushButton:disabled { color: palette(mid); }"
        // The table shows the same ring while it has the keyboard (the arrows then move through its
        // rows); the frame keeps its outer size either way.
        "QTableWidget#clockTable { border: 1px solid palette(mid); padding: 1px; }"
        "QTableWidget#clockTable:focus { border: 2px solid palette(link); padding: 0px; }"));
    connect(done, &QPushButton::clicked, this, [this] {
        // The keyboard goes back to the window below even on a display without a window manager,
        // so that its shortcuts (Ctrl+Z) answer at once.
        QWidget* below = window()->parentWidget();
        window()->close();
        if (below) below->window()->activateWindow();
    });
    bottom->addWidget(done);
    layout->addLayout(bottom);

    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
        if (filling_) return;
        const auto items = table_->selectedItems();
        if (items.isEmpty()) return;
        select(items.front()->data(Qt::UserRole).toString().toStdString());
    });
    connect(&model_, &ClockProposalModel::changed, this, &CameraClocksView::rebuild);
    if (clock_) connect(clock_, &BodyClock::bodiesChanged, this, &CameraClocksView::rebuild);
    rebuild();
}

CameraClocksView::~CameraClocksView() = default;

// Its own size where the window has room; in a smaller window the table gives up rows to a scroll.
QSize CameraClocksView::sizeHint() const { return {sheetWidth, sheetHeight}; }

// The wrapped introduction would size the sheet by its lines alone, a short sheet: the sheet's own
// height is the wish, and its lines are measured against the minimum.
bool CameraClocksView::hasHeightForWidth() const { return false; }

bool CameraClocksView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tableRoom_ && event->type() == QEvent::Resize) placeTable();
    return QWidget::eventFilter(watched, event);
}

void CameraClocksView::placeTable() {
    const int room = tableRoom_->height();
    // What the table shows besides its rows: its frame and the headings.
    table_->ensurePolished();
    int frame = 2 * table_->frameWidth() + table_->horizontalHeader()->sizeHint().height();
    int rows = 0;
    for (int r = 0; r < table_->rowCount(); ++r) rows += table_->rowHeight(r);
    // Columns wider than the table (a very long camera name) bring the sideways scroll bar.
    const int bar = table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_);
    int columns = table_->horizontalHeader()->minimumSectionSize();  // the actions' column stretches
    for (int c = 0; c < 5; ++c) columns += table_->columnWidth(c);
    if (columns > tableRoom_->width() - 2 * table_->frameWidth() - (frame + rows > room ? bar : 0)) frame += bar;
    int height = room;
    if (frame + rows > room) {
        // Down to the last row that fits whole, never below the table's own minimum.
        int whole = 0;
        for (int r = 0; r < table_->rowCount() && frame + whole + table_->rowHeight(r) <= room; ++r) whole += table_->rowHeight(r);
        height = std::max(table_->minimumHeight(), frame + whole);
    }
    table_->setGeometry(0, 0, tableRoom_->width(), height);
}

std::vector<ClockRow> CameraClocksView::rows() const {
    return ClockProposalModel::rows(model_.bodies(), model_.proposals(), clock_ ? clock_->bodies() : CameraBodies{});
}

void CameraClocksView::select(const std::optional<std::string>& key) {
    if (selected_ == key) return;
    selected_ = key;
    fillCard();
    updateKeyboardReach();
}

CameraClocksView::Actions CameraClocksView::actionsFor(const ClockRow& row) const {
    Actions actions;
    if (row.isReference) return actions;
    actions.correct = true;
    if (row.proposed) {
        actions.accepted = std::fabs(row.confirmed.value_or(0) - *row.proposed) < 1;
        actions.accept = !actions.accepted;
        actions.ignore = !actions.accepted && !model_.dismissed().count(row.key);
    }
    return actions;
}

void CameraClocksView::accept(const ClockRow& row) {
    if (clock_ && row.proposed) clock_->set(row.key, CameraBodies::ClockOrigin::proposal, *row.proposed);
}

void CameraClocksView::ignore(const ClockRow& row) { model_.dismiss(row.key); }

void CameraClocksView::correct(const ClockRow& row) {
    if (correcting_) correcting_->close();
    QPointer<BodyClock> clock = clock_;
    const std::string key = row.key;
    auto* dialog = new CorrectClockView(row, [clock, key](double offset) {
        if (clock) clock->set(key, CameraBodies::ClockOrigin::manual, offset);
    }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    correcting_ = dialog;
    dialog->open();
}

void CameraClocksView::rebuild() {
    analyzing_->setVisible(model_.analyzing());
    const auto all = rows();
    if (all.size() > 1) {
        body_->setCurrentIndex(1);
        fillTable(all);
        fillCard();
        return;
    }
    message_->setText(all.size() == 1 ? tr("Only one camera in this folder: there is nothing to align.")
                                      : tr("Reading capture times…"));
    body_->setCurrentIndex(0);
}

void CameraClocksView::fillTable(const std::vector<ClockRow>& rows) {
    // A row's button that had the keyboard is replaced with its cell: the keyboard goes to the same
    // button of the new cell, else to the row's first button (Accept gives way to "Accepted"), else
    // back to the table, never nowhere.
    QString focusedRow;
    QString focusedButton;
    if (QWidget* focus = window()->focusWidget(); focus && table_->isAncestorOf(focus)) {
        for (QWidget* w = focus; w && w != table_; w = w->parentWidget())
            if (w->objectName().startsWith(QStringLiteral("actions:"))) {
                focusedRow = w->objectName();
                focusedButton = focus->objectName();
            }
    }
    filling_ = true;
    table_->clearContents();
    table_->setRowCount(int(rows.size()));
    const QFont digits = monospacedDigits(font());
    for (int r = 0; r < int(rows.size()); ++r) {
        const ClockRow& row = rows[std::size_t(r)];
        auto* keyItem = new QTableWidgetItem;
        keyItem->setData(Qt::UserRole, QString::fromStdString(row.key));
        table_->setItem(r, 0, keyItem);
        const QString count = row.isReference ? tr("%Ln photos · reference", nullptr, int(row.count))
                                            : tr("%Ln photos", nullptr, int(row.count));
        auto* name = new QLabel(QString::fromStdString(row.name));
        name->setWordWrap(true);  // a long name takes a second line rather than the buttons' room
        table_->setCellWidget(r, 0, twoLines(name, secondary(count, nullptr), nullptr));

        QWidget* proposed = nullptr;
        if (row.isReference) {
            proposed = secondary(tr("reference"), nullptr, false);
        } else if (row.proposal && row.proposed) {
            QString text = QString::fromStdString(signedDurationText(*row.proposed));
            if (!row.proposal->estimate.precise)
                text += QStringLiteral(" ± ") + magnitude(std::max(row.proposal->estimate.spread, 1.0));
            auto* value = new QLabel(text);
            value->setFont(digits);
            auto* described = secondary(ClockProposalModel::describeOffset(row.proposal->estimate.offset), nullptr);
            described->setWordWrap(true);
            proposed = twoLines(value, described, nullptr);
        } else {
            proposed = secondary(model_.analyzing() ? QStringLiteral("…") : tr("no proposal"), nullptr, false);
        }
        table_->setCellWidget(r, 1, proposed);
        auto* confirmed = new QLabel(row.confirmed ? QString::fromStdString(signedDurationText(*row.confirmed))
                                                   : QStringLiteral("—"));
        confirmed->setFont(digits);
        table_->setCellWidget(r, 2, confirmed);
        table_->setCellWidget(r, 3, new QLabel(ClockRow::title(row.origin)));
        table_->setCellWidget(r, 4, new QLabel(row.proposal ? ClockRow::title(row.proposal->estimate.confidence)
                                                            : QStringLiteral("—")));
        table_->setCellWidget(r, 5, actionCell(row));
        if (selected_ && *selected_ == row.key) table_->selectRow(r);
    }
    fitCells();
    placeTable();
    filling_ = false;
    updateKeyboardReach();
    if (focusedRow.isEmpty()) return;
    QWidget* target = table_;
    for (int r = 0; r < table_->rowCount(); ++r) {
        QWidget* cell = table_->cellWidget(r, 5);
        if (!cell || cell->objectName() != focusedRow) continue;
        const auto buttons = cell->findChildren<QPushButton*>();
        const auto same = std::find_if(buttons.begin(), buttons.end(),
                                       [&](const QPushButton* b) { return b->objectName() == focusedButton; });
        if (same != buttons.end()) target = *same;
        else if (!buttons.isEmpty()) target = buttons.front();
    }
    target->setFocus(Qt::TabFocusReason);
}

void CameraClocksView::updateKeyboardReach() {
    // Before any selection the row the card explains stands in for it: the sheet opens with nothing
    // selected, and its buttons must not wait for an arrow key that nothing on screen asks for.
    std::optional<std::string> reached = selected_;
    if (!reached)
        if (const auto card = cardRow()) reached = card->key;
    QWidget* previous = table_;
    for (int r = 0; r < table_->rowCount(); ++r) {
        QWidget* cell = table_->cellWidget(r, 5);
        const QTableWidgetItem* item = table_->item(r, 0);
        if (!cell || !item) continue;
        const bool reachable = reached && item->data(Qt::UserRole).toString().toStdString() == *reached;
        // In the cell's order: Accept, Correct…, Ignore.
        for (QPushButton* button : cell->findChildren<QPushButton*>()) {
            button->setFocusPolicy(reachable ? Qt::StrongFocus : Qt::NoFocus);
            QWidget::setTabOrder(previous, button);
            previous = button;
        }
    }
    QWidget::setTabOrder(previous, done_);
}

void CameraClocksView::fitCells() {
    // Every text keeps its end ("12 photos · reference", a long offset in a large font, a longer
    // language): a column grows past its width to its widest cell, the proposals' column only up
    // to a limit, where its explanation wraps instead, and the cameras' column up to another,
    // where a long name wraps; a row grows to its tallest cell.
    constexpr int proposedLimit = 240;
    constexpr int cameraLimit = 200;
    const QHeaderView* header = table_->horizontalHeader();
    const int headerMargins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 8;
    for (int c = 0; c < 5; ++c) {
        // Never narrower than its heading ("Affidabilità" is longer than any of its cells).
        int width = std::max(columnWidths[c], header->fontMetrics().horizontalAdvance(table_->horizontalHeaderItem(c)->text()) + headerMargins);
        for (int r = 0; r < table_->rowCount(); ++r) {
            const QWidget* cell = table_->cellWidget(r, c);
            if (!cell) continue;
            width = std::max(width, cell->sizeHint().width() + 8);
            // A wrapping name asks for less than its line: the column takes the line where it can.
            for (const QLabel* label : cell->findChildren<QLabel*>())
                if (label->wordWrap()) width = std::max(width, label->fontMetrics().horizontalAdvance(label->text()) + 16);
        }
        if (c == 0) width = std::min(width, std::max(cameraLimit, header->fontMetrics().horizontalAdvance(table_->horizontalHeaderItem(0)->text()) + headerMargins));
        table_->setColumnWidth(c, c == 1 ? std::min(width, std::max(columnWidths[1], proposedLimit)) : width);
    }
    // The row's buttons keep their whole words: where the columns before them leave too little
    // room (longer camera names, a longer language), the columns that wrap give some back.
    int actions = actionsMinimum;
    for (int r = 0; r < table_->rowCount(); ++r)
        if (QWidget* cell = table_->cellWidget(r, 5)) {
            cell->ensurePolished();  // measured with the sheet's button style, not the plain one
            actions = std::max(actions, cell->minimumSizeHint().width());
        }
    const int room = sheetWidth - 40 - 2 * table_->frameWidth() -
                     table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_);
    int used = 0;
    for (int c = 0; c < 5; ++c) used += table_->columnWidth(c);
    if (used + actions > room) {
        // Only the explanation wraps: the offset above it ("+1 h 42 min 30 s ± 2 min 11 s") keeps
        // its last character.
        int firstLines = columnWidths[1];
        for (int r = 0; r < table_->rowCount(); ++r)
            if (const QWidget* cell = table_->cellWidget(r, 1))
                for (const QLabel* label : cell->findChildren<QLabel*>())
                    if (!label->wordWrap()) firstLines = std::max(firstLines, label->fontMetrics().horizontalAdvance(label->text()) + 16);
        const int narrower = std::max(firstLines, table_->columnWidth(1) - (used + actions - room));
        used -= table_->columnWidth(1) - narrower;
        table_->setColumnWidth(1, narrower);
    }
    const int actionsWidth = std::max(actions, room - used);
    for (int r = 0; r < table_->rowCount(); ++r) {
        int height = 44;
        for (int c = 0; c < 6; ++c) {
            const QWidget* cell = table_->cellWidget(r, c);
            if (!cell) continue;
            // The cell is the column less its grid line.
            const int width = (c < 5 ? table_->columnWidth(c) : actionsWidth) - (table_->showGrid() ? 1 : 0);
            height = std::max(height, (cell->hasHeightForWidth() ? cell->heightForWidth(width) : cell->sizeHint().height()) + 4);
        }
        table_->setRowHeight(r, height);
    }
}

QWidget* CameraClocksView::actionCell(const ClockRow& row) {
    auto* cell = new QWidget;
    cell->setObjectName(QStringLiteral("actions:") + QString::fromStdString(row.key));
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(6);
    const Actions actions = actionsFor(row);
    const auto button = [&](const QString& text, const char* name, const QString& help, auto action) {
        auto* b = new QPushButton(text, cell);
        b->setObjectName(QString::fromLatin1(name));
        if (!help.isEmpty()) b->setToolTip(help);
        connect(b, &QPushButton::clicked, this, [this, row, action] { (this->*action)(row); });
        layout->addWidget(b);
    };
    if (actions.accepted) {
        auto* accepted = secondary(tr("Accepted · Ctrl+Z undoes"), cell);
        accepted->setWordWrap(true);  // two lines rather than a cut where the row is short of room
        layout->addWidget(accepted, 1);
    }
    if (actions.accept)
        button(tr("Accept"), "accept",
               tr("Writes the proposed offset in the camera table shared with Corvane Velisto. Ctrl+Z undoes it."),
               &CameraClocksView::accept);
    if (actions.correct) button(tr("Correct…"), "correct", QString(), &CameraClocksView::correct);
    if (actions.ignore)
        button(tr("Ignore"), "ignore", tr("Hides the notice for this camera in this folder."), &CameraClocksView::ignore);
    layout->addStretch();
    return cell;
}

std::optional<ClockRow> CameraClocksView::cardRow() const {
    const auto all = rows();
    std::optional<ClockRow> row;
    if (selected_) {
        const auto it = std::find_if(all.begin(), all.end(), [this](const ClockRow& r) { return r.key == *selected_; });
        if (it != all.end()) row = *it;
    }
    if (!row) row = ClockProposalModel::openProposal(all, {});
    if (!row) {
        const auto it = std::find_if(all.begin(), all.end(), [](const ClockRow& r) { return r.proposal.has_value(); });
        if (it != all.end()) row = *it;
    }
    if (!row || !ClockProposalModel::sentence(*row)) return std::nullopt;
    return row;
}

void CameraClocksView::fillCard() {
    const auto row = cardRow();
    const auto pairs = row ? model_.evidence(row->key) : std::vector<std::pair<std::string, std::string>>{};
    const std::vector<std::pair<std::string, std::string>> pair =
        pairs.empty() ? std::vector<std::pair<std::string, std::string>>{} : std::vector{pairs.front()};
    // Same card, same photos: keep the thumbnails already decoded.
    if (row == shownCard_ && pair == shownPair_ && cardLayout_->count() > 0) return;
    shownCard_ = row;
    shownPair_ = pair;
    while (QLayoutItem* item = cardLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        if (QLayout* l = item->layout()) {
            while (QLayoutItem* inner = l->takeAt(0)) {
                if (QWidget* w = inner->widget()) w->deleteLater();
                delete inner;
            }
        }
        delete item;
    }
    card_->setVisible(row.has_value());
    if (!row) return;
    auto* sentence = new QLabel(*ClockProposalModel::sentence(*row), card_);
    sentence->setObjectName(QStringLiteral("sentence"));
    sentence->setWordWrap(true);
    cardLayout_->addWidget(sentence);
    cardLayout_->addWidget(secondary(tr("Check on the camera if it matches."), card_));
    const ClockEstimate& e = row->proposal->estimate;
    if (row->proposed && !e.alternatives.empty()) {
        QStringList others;
        for (const double alternative : e.alternatives)
            others << QString::fromStdString(signedDurationText(alternative + (*row->proposed - e.offset)));
        cardLayout_->addWidget(secondary(tr("Other possibilities: %1").arg(others.join(QStringLiteral(", "))), card_));
    }
    if (!pair.empty()) {
        cardLayout_->addWidget(secondary(tr("Are these two photos the same moment?"), card_));
        auto* photos = new QHBoxLayout;
        photos->setSpacing(8);
        photos->addWidget(new PairThumbnail(pair.front().first, card_));
        photos->addWidget(new PairThumbnail(pair.front().second, card_));
        photos->addStretch();
        cardLayout_->addLayout(photos);
    }
}

}  // namespace corvane
