// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/navigation/FolderMessageView.h"

#include "CorvaneAppKit/ButtonStyles.h"
#include "CorvaneAppKit/Theme.h"
#include "platform/Paths.h"
#include "platform/TaskPool.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace corvane {

namespace {

// Converts the model's std::string names and paths for the labels.
QString q(const std::string& text) { return QString::fromStdString(text); }

// Fixed height of each subfolder row; the scroll area's height is computed from it as well.
constexpr int rowHeight = 24;

// noPhotos gets an open folder, missing a drive, and unreadable and gone a warning; the icon is
// drawn at 42×42 in its disabled mode so it reads as muted.
QPixmap symbolFor(FolderMessage::Kind kind, const QStyle* style) {
    const QStyle::StandardPixmap pixmap = kind == FolderMessage::Kind::noPhotos ? QStyle::SP_DirOpenIcon
                                          : kind == FolderMessage::Kind::missing ? QStyle::SP_DriveHDIcon
                                                                                 : QStyle::SP_MessageBoxWarning;
    return style->standardIcon(pixmap).pixmap(42, 42, QIcon::Disabled);
}

}  // namespace

// The panel is built once here and only its contents are rebuilt per message; the default count
// and background hooks are filled in when the options leave them empty.
FolderMessageView::FolderMessageView(Open open, std::optional<std::function<void()>> showAll, Options options,
                                     QWidget* parent)
    : QWidget(parent), open_(std::move(open)), showAll_(std::move(showAll)), options_(std::move(options)) {
    setObjectName("folderMessageView");
    if (!options_.count)
        options_.count = [](const std::string& folder, std::int64_t limit) { return PhotoFolder::subfolderCounts(folder, limit); };
    if (!options_.background)
        options_.background = [](std::function<void()> work) { platform::TaskPool::background().submit(std::move(work)); };
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The panel takes up to 560 points of the width, centred; the text inside wraps.
    panel_ = new QWidget(this);
    panel_->setMaximumWidth(560);
    panel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(panel_, 100);
    centred->addStretch(1);
    // Stretches above and below keep the panel vertically centred.
    outer->addStretch(1);
    outer->addLayout(centred);
    outer->addStretch(1);
}

FolderMessageView::~FolderMessageView() = default;

void FolderMessageView::setMessage(const FolderMessage& message) {
    // A repeated identical message keeps its counts and starts no second count; `shown_` makes the
    // very first call build even when the message equals the default one.
    if (shown_ && message == message_) return;
    shown_ = true;
    message_ = message;
    ++generation_;  // a count still running for the old message is dropped when it ends
    // Counts of the previous message must not show against the new rows.
    counts_.clear();
    rebuild();
    // Only a folder whose photos are in subfolders has rows to count.
    if (message_.kind == FolderMessage::Kind::noPhotos && !message_.subfolders.empty()) startCount();
}

void FolderMessageView::startCount() {
    const std::uint64_t generation = generation_;
    QPointer<FolderMessageView> self(this);
    // Folder and count function are copied into the task, so the background thread never reads the
    // view itself.
    options_.background([self, generation, folder = message_.folder, count = options_.count] {
        auto counted = count(folder, PhotoFolder::subfolderCountLimit);
        // The result is posted to the application's thread; qApp is the context because the view
        // may be destroyed by then.
        QMetaObject::invokeMethod(
            qApp, [self, generation, counted = std::move(counted)] {
                // Dropped when the view is gone or a newer message has bumped the generation.
                if (!self || generation != self->generation_) return;
                std::map<std::string, PhotoFolder::Subfolder> counts;
                for (const auto& entry : counted) counts.emplace(entry.name, entry);  // the first of a name wins
                self->counts_ = std::move(counts);
                self->refreshCounts();
            },
            Qt::QueuedConnection);
    });
}

void FolderMessageView::rebuild() {
    // Deleting the layout leaves its widgets alive, so the panel's direct children are deleted
    // separately before a fresh column is made.
    delete panel_->layout();
    for (QObject* child : panel_->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly)) delete child;
    rows_.clear();
    rowCounts_.clear();
    // Only some kinds recreate these buttons; resetting them keeps `hasTryAgain`, `showAllLabel`
    // and `refreshCounts` from touching deleted widgets.
    showAllButton_ = tryAgain_ = nullptr;

    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(14);
    auto* symbol = new QLabel(panel_);
    symbol->setPixmap(symbolFor(message_.kind, style()));
    symbol->setAlignment(Qt::AlignCenter);
    column->addWidget(symbol);

    title_ = new QLabel(panel_);
    title_->setObjectName("messageTitle");
    QFont titleFont = title_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.35);
    titleFont.setWeight(QFont::DemiBold);
    title_->setFont(titleFont);
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    detail_ = new QLabel(panel_);
    detail_->setAlignment(Qt::AlignCenter);
    detail_->setWordWrap(true);
    QPalette dim = detail_->palette();
    dim.setColor(QPalette::WindowText, Theme::secondaryText(palette()));
    detail_->setPalette(dim);
    column->addWidget(title_);
    column->addWidget(detail_);

    switch (message_.kind) {
    case FolderMessage::Kind::noPhotos:
        if (!message_.subfolders.empty()) {
            title_->setText(tr("The photos are in subfolders"));
            detail_->setText(tr("Open one, or show the photos of all of them together."));
            auto* scroll = new QScrollArea(panel_);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidgetResizable(true);
            scroll->setMaximumWidth(360);
            scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            auto* list = new QWidget(scroll);
            auto* rows = new QVBoxLayout(list);
            rows->setContentsMargins(0, 0, 0, 0);
            rows->setSpacing(6);
            // Each row's click carries its index; `clickRow` checks it against the subfolder list
            // again.
            for (std::size_t i = 0; i < message_.subfolders.size(); ++i) {
                auto* row = new QPushButton(list);
                row->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
                row->setText(q(message_.subfolders[i]));
                ZaredoraLinkButtonStyle::apply(row);
                row->setFixedHeight(rowHeight);
                // A layout inside the button pushes the count label to the button's right edge.
                auto* rowLayout = new QHBoxLayout(row);
                rowLayout->setContentsMargins(0, 0, 4, 0);
                rowLayout->addStretch(1);
                auto* count = new QLabel(row);
                count->setFont(Theme::monospacedCallout());
                count->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::secondaryText(palette()).name(QColor::HexArgb)));
                rowLayout->addWidget(count);
                connect(row, &QPushButton::clicked, this, [this, i] { clickRow(i); });
                rows->addWidget(row);
                rows_.push_back(row);
                rowCounts_.push_back(count);
            }
            scroll->setWidget(list);
            // As tall as its rows up to 280 points, then it scrolls.
            const int rowsHeight = int(rows_.size()) * rowHeight + int(rows_.size() - 1) * 6;
            scroll->setFixedHeight(std::min(280, rowsHeight + 2));
            scroll->setFixedWidth(360);
            column->addWidget(scroll, 0, Qt::AlignHCenter);
            // Show All appears only when a callback was supplied.
            if (showAll_) {
                column->addSpacing(4);
                showAllButton_ = new QPushButton(panel_);
                showAllButton_->setObjectName("showAll");
                // As the default button, Enter presses it.
                showAllButton_->setDefault(true);
                ZaredoraProminentButtonStyle::apply(showAllButton_);
                showAllButton_->setToolTip(tr("Shows the photos of all the subfolders in this tab"));
                connect(showAllButton_, &QPushButton::clicked, this, &FolderMessageView::clickShowAll);
                column->addWidget(showAllButton_, 0, Qt::AlignHCenter);
            }
        } else {
            // No subfolders either: the title names the folder's last component.
            title_->setText(tr("No photos in %1").arg(q(platform::Paths::fileName(message_.folder))));
            detail_->setText(tr("Choose another folder with File › Open Folder…"));
        }
        break;
    case FolderMessage::Kind::unreadable:
        title_->setText(tr("This photo can't be read"));
        detail_->setText(tr("%1 may be damaged or still being copied. Use the arrows to go on.").arg(q(message_.file)));
        break;
    case FolderMessage::Kind::gone:
        title_->setText(tr("This photo is no longer in its folder"));
        detail_->setText(
            tr("%1 was moved, renamed or deleted since its folder was opened. Use the arrows to go on.").arg(q(message_.file)));
        break;
    case FolderMessage::Kind::missing:
        title_->setText(tr("The folder is no longer available"));
        // The path is shown so the user can see which card or disk is meant; Try Again reopens
        // that same folder.
        detail_->setText(tr("Is the card or disk still connected? %1").arg(q(message_.folder)));
        column->addSpacing(4);
        tryAgain_ = new QPushButton(tr("Try Again"), panel_);
        tryAgain_->setObjectName("tryAgain");
        tryAgain_->setDefault(true);
        ZaredoraProminentButtonStyle::apply(tryAgain_);
        connect(tryAgain_, &QPushButton::clicked, this, &FolderMessageView::clickTryAgain);
        column->addWidget(tryAgain_, 0, Qt::AlignHCenter);
        break;
    }
    // Right after `setMessage` the counts are empty, so row counts are blank and the button reads
    // plain "Show All".
    refreshCounts();
}

void FolderMessageView::refreshCounts() {
    for (std::size_t i = 0; i < rowCounts_.size(); ++i) {
        // `rowCounts_` runs parallel to `message_.subfolders`, since the rows were made in that
        // order.
        const auto it = counts_.find(message_.subfolders[i]);
        rowCounts_[i]->setText(countText(it == counts_.end() ? std::nullopt : std::optional(it->second)));
    }
    if (!showAllButton_) return;
    const auto known = total(message_.subfolders, counts_);
    // The total shows only once every subfolder's count is complete; a known total of 0 disables
    // the button, an unknown one leaves it enabled.
    showAllButton_->setText(known ? tr("Show All (%1)").arg(QLocale().toString(qint64(*known))) : tr("Show All"));
    showAllButton_->setEnabled(!known || *known > 0);
}

// Blank until counted; an incomplete count gets a "+", so 500 not finished reads "500+", with the
// locale's digit grouping.
QString FolderMessageView::countText(const std::optional<PhotoFolder::Subfolder>& entry) {
    if (!entry) return {};
    return QLocale().toString(qint64(entry->count)) + (entry->complete ? QString() : QStringLiteral("+"));
}

// Unknown until something was counted, and unknown if any listed name is missing or incomplete:
// A=10 and B=5, both complete, give 15; B incomplete gives nullopt.
std::optional<std::int64_t> FolderMessageView::total(const std::vector<std::string>& names,
                                                     const std::map<std::string, PhotoFolder::Subfolder>& counts) {
    if (counts.empty()) return std::nullopt;
    std::int64_t sum = 0;
    for (const auto& name : names) {
        const auto it = counts.find(name);
        if (it == counts.end() || !it->second.complete) return std::nullopt;
        sum += it->second.count;
    }
    return sum;
}

// Empty before the first message is built.
QString FolderMessageView::title() const { return title_ ? title_->text() : QString(); }
QString FolderMessageView::detail() const { return detail_ ? detail_->text() : QString(); }

// Name and count joined by two spaces, e.g. "Day 1  42"; the name alone while uncounted.
std::vector<QString> FolderMessageView::rowTexts() const {
    std::vector<QString> texts;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        texts.push_back(rowCounts_[i]->text().isEmpty() ? rows_[i]->text() : rows_[i]->text() + "  " + rowCounts_[i]->text());
    return texts;
}

std::optional<QString> FolderMessageView::showAllLabel() const {
    return showAllButton_ ? std::optional(showAllButton_->text()) : std::nullopt;
}
bool FolderMessageView::showAllEnabled() const { return showAllButton_ && showAllButton_->isEnabled(); }
bool FolderMessageView::hasTryAgain() const { return tryAgain_ != nullptr; }

void FolderMessageView::clickRow(std::size_t row) {
    // Opens the chosen subfolder's path joined under the shown folder; an out-of-range row does
    // nothing.
    if (row < message_.subfolders.size()) open_(platform::Paths::join(message_.folder, message_.subfolders[row]));
}

void FolderMessageView::clickShowAll() {
    // Needs both an engaged optional and a non-empty function.
    if (showAll_ && *showAll_) (*showAll_)();
}

// Try Again is an ordinary open of the same folder; whether the message returns depends on what
// `open_` finds.
void FolderMessageView::clickTryAgain() { open_(message_.folder); }

}  // namespace corvane
