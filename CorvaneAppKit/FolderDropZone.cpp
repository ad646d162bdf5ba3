// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/FolderDropZone.h"

#include "CorvaneAppKit/ButtonStyles.h"
#include "CorvaneAppKit/KitBundle.h"
#include "CorvaneAppKit/MiddleElidedLabel.h"
#include "CorvaneAppKit/Theme.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStorageInfo>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

// The texts and the three callbacks are stored as given; `drop` and `panel` may be empty, but
// `open` is called without a check by both takeDrop and present, so it must hold a target.
FolderDropZone::FolderDropZone(QString prompt, std::optional<QString> detail, Drop drop, Panel panel, Open open,
                               QWidget* parent)
    : QAbstractButton(parent), prompt_(std::move(prompt)), detail_(std::move(detail)), drop_(std::move(drop)),
      panel_(std::move(panel)), open_(std::move(open)) {
    // Drops are accepted by the widget, but dragEnterEvent only takes up a drag that carries URLs.
    setAcceptDrops(true);
    // Strong focus lets both Tab and a click give the zone the keyboard, which keyPressEvent needs
    // for Return to reach it.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(260);
    setMaximumWidth(640);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(prompt_);
    // Every click, by pointer or by the click() that keyPressEvent makes for Return, leads to
    // present.
    connect(this, &QAbstractButton::clicked, this, &FolderDropZone::present);
}

QSize FolderDropZone::sizeHint() const { return {560, 260}; }

// The title is 1.6 times the widget's own point size in demi-bold: a 10-point font gives a
// 16-point prompt. promptBounds and paintEvent both take it from here, so measuring and drawing
// agree.
QFont FolderDropZone::promptFont() const {
    QFont title = font();
    title.setPointSizeF(font().pointSizeF() * 1.6);
    title.setWeight(QFont::DemiBold);
    return title;
}

namespace {
// Where a text centred over `width` goes, from the top, wrapped between words when it is wider
// than the zone inside its rounded border.
QRectF wrappedBounds(const QFont& font, const QString& text, int width) {
    // The inset keeps text off the rounded border; the clamp keeps the room at least one pixel
    // wide when the zone is narrower than 32 pixels, e.g. width 20 gives width 1 rather than -12.
    constexpr double inset = 16;
    const QRectF room(inset, 0, std::max(1.0, width - 2 * inset), 1e6);
    // The room is practically unbounded in height, so only its width decides where lines wrap;
    // e.g. width 560 gives a span from 16 that is 528 wide.
    const QRectF used = QFontMetricsF(font).boundingRect(room, Qt::AlignHCenter | Qt::TextWordWrap, text);
    // Only the measured height is kept; left and width stay the room's, so drawing centres the
    // text in the same span it was measured in.
    return {room.left(), 0, room.width(), used.height()};
}
}  // namespace

QRectF FolderDropZone::promptBounds() const { return wrappedBounds(promptFont(), prompt_, width()); }

// Without a detail this is an empty rectangle, and paintEvent also leaves the detail's height and
// gap out of the stack.
QRectF FolderDropZone::detailBounds() const { return detail_ ? wrappedBounds(font(), *detail_, width()) : QRectF(); }

// Without a panel a click does nothing; a cancelled panel returns no path, and then nothing opens.
// The panel gets the top-level window as its parent.
void FolderDropZone::present() {
    if (!panel_) return;
    if (const auto chosen = panel_(window())) open_(*chosen);
}

bool FolderDropZone::takeDrop(const std::vector<std::string>& paths) {
    // A drop handler, when given, decides alone, even for an empty list of paths.
    if (drop_) return drop_(paths);
    // Otherwise the paths are tried in order and the first existing directory wins: for a file,
    // then two folders, only the first folder opens.
    for (const std::string& path : paths) {
        const QFileInfo info(QString::fromStdString(path));
        if (info.exists() && info.isDir()) {
            open_(path);
            return true;
        }
    }
    return false;
}

void FolderDropZone::enterEvent(QEnterEvent* event) {
    // hovering_ and targeted_ together make isHighlighted, so each change repaints the zone.
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FolderDropZone::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void FolderDropZone::dragEnterEvent(QDragEnterEvent* event) {
    // A drag carrying no URLs is not taken up: the highlight stays off and its proposed action is
    // not accepted.
    if (!event->mimeData()->hasUrls()) return;
    targeted_ = true;
    update();
    event->acceptProposedAction();
}

void FolderDropZone::dragLeaveEvent(QDragLeaveEvent*) {
    // Only the drag half of the highlight is cleared; hovering_ keeps its own state.
    targeted_ = false;
    update();
}

void FolderDropZone::dropEvent(QDropEvent* event) {
    targeted_ = false;
    update();
    // Only local-file URLs become paths; any other URL is skipped, so a drop of such links alone
    // reaches takeDrop as an empty list and is refused when there is no drop handler.
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    // Accepting tells the drag source the drop was used; a refused drop is ignored instead.
    if (takeDrop(paths)) event->acceptProposedAction();
    else event->ignore();
}

void FolderDropZone::keyPressEvent(QKeyEvent* event) {
    // Return and Enter both click the zone, which through the clicked connection opens the panel;
    // every other key keeps the button's own handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void FolderDropZone::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& p = palette();
    // One flag drives the fill, the border width, the dash and the face scale, for hover and for
    // drag alike.
    const bool h = isHighlighted();
    const QColor ink = Theme::ink(p);
    // Inset by one pixel so the widest pen, 2 pixels centred on the outline, is not clipped at the
    // widget's edge.
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setBrush(Theme::withAlpha(ink, h ? 0.07 : 0.0));
    QPen border(Theme::withAlpha(ink, h ? 0.9 : 0.45), h ? 2 : 1.5);
    // Dash lengths count in pen widths, so dividing by the 1.5-pixel width gives dashes of 6 and
    // gaps of 5 pixels.
    if (!h) border.setDashPattern({6 / 1.5, 5 / 1.5});
    // With the keyboard (Return then opens the panel) the dashed border becomes the focus ring.
    if (Theme::showsKeyboardFocus(*this)) border = QPen(Theme::focusRing(p), Theme::focusRingWidth);
    painter.setPen(border);
    painter.drawRoundedRect(frame, 16, 16);

    // The stack: symbol, prompt, detail, button face; centred.
    const QFont title = promptFont();
    QFont body = font();
    body.setWeight(QFont::DemiBold);
    const QFontMetricsF bodyMetrics(body);
    const QString button = kitText("Open Folder…");
    // The face is the label's width plus 18 pixels on each side, and its line height plus 8 above
    // and below.
    const QSizeF face(bodyMetrics.horizontalAdvance(button) + 36, bodyMetrics.height() + 16);
    const double symbol = 46;
    const QRectF prompt = promptBounds();
    const QRectF detail = detailBounds();
    // The stack's full height: e.g. a 40-pixel prompt and a 36-pixel face give 46+14+40+14+36+4 =
    // 154, so in a 260-pixel zone y starts at (260-154)/2 = 53.
    double total = symbol + 14 + prompt.height() + 14 + face.height() + 4;
    // The detail adds its height and one more 14-pixel gap only when present, just as the drawing
    // below advances y.
    if (detail_) total += detail.height() + 14;
    // When the stack is taller than the zone this goes negative, and the painter clips the stack
    // at top and bottom.
    double y = (height() - total) / 2;
    const double cx = width() / 2.0;

    // A folder with a plus, drawn: the symbol set of the other platform is not ours.
    painter.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // A 52 by 36 outline centred on cx, starting 8 pixels into the 46-pixel symbol slot, so it
    // ends 2 pixels above the slot's bottom.
    const QRectF body46(cx - 26, y + 8, 52, 36);
    QPainterPath folder;
    // The tab sits on the left: the top edge runs 16 pixels, steps down 5 over 4 pixels, then runs
    // on to the right edge.
    folder.moveTo(body46.left(), body46.top() + 4);
    folder.lineTo(body46.left() + 16, body46.top() + 4);
    folder.lineTo(body46.left() + 20, body46.top() + 9);
    folder.lineTo(body46.right(), body46.top() + 9);
    folder.lineTo(body46.right(), body46.bottom());
    folder.lineTo(body46.left(), body46.bottom());
    folder.closeSubpath();
    painter.drawPath(folder);
    // The plus strokes are each 16 pixels long and cross at 2 pixels below the body's middle,
    // centred on cx.
    painter.drawLine(QPointF(cx, body46.center().y() - 6), QPointF(cx, body46.center().y() + 10));
    painter.drawLine(QPointF(cx - 8, body46.center().y() + 2), QPointF(cx + 8, body46.center().y() + 2));
    y += symbol + 14;

    painter.setFont(title);
    painter.setPen(Theme::text(p));
    // The bounds were measured from the top, so they are moved down to the running y; the same
    // wrap flags as in wrappedBounds keep the text within the measured height.
    painter.drawText(prompt.translated(0, y), Qt::AlignHCenter | Qt::TextWordWrap, prompt_);
    y += prompt.height() + 14;
    if (detail_) {
        painter.setFont(font());
        painter.setPen(Theme::secondaryText(p));
        painter.drawText(detail.translated(0, y), Qt::AlignHCenter | Qt::TextWordWrap, *detail_);
        y += detail.height() + 14;
    }
    // The 4 extra pixels the total counted before the face.
    y += 4;
    // Highlighted, the face grows by 5 percent, centred across while its top stays at y, so it
    // grows sideways and downward.
    const double scale = h ? 1.05 : 1.0;
    const QRectF faceRect(cx - face.width() * scale / 2, y, face.width() * scale, face.height() * scale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::withAlpha(ink, h ? 1.0 : 0.88));
    // A radius of half the face's height gives fully round ends.
    painter.drawRoundedRect(faceRect, faceRect.height() / 2, faceRect.height() / 2);
    painter.setFont(body);
    painter.setPen(Theme::onInk(p));
    painter.drawText(faceRect, Qt::AlignCenter, button);
}

// ---- recent folders

namespace {

// Decides the drive mark on a card from where the folder's volume is mounted; a volume
// QStorageInfo cannot resolve counts as internal.
bool isExternal(const std::string& path) {
    const QStorageInfo storage(QString::fromStdString(path));
    if (!storage.isValid()) return false;
    const QByteArray device = storage.device();
    // Removable media are mounted by the desktop under /media or /run/media.
    const QString root = storage.rootPath();
    // Also counted as external: an sd device mounted under /mnt, e.g. /dev/sdb1 on /mnt/usb; the
    // same kind of device mounted at / is not.
    return root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/")) ||
           (device.startsWith("/dev/sd") && root.startsWith(QLatin1String("/mnt/")));
}

// The card width is both a card's minimum width and each spacer's width, and with spacing and
// padding it gives sideBySideWidth.
constexpr int cardWidth = 176;
constexpr int cardSpacing = 12;
constexpr int padding = 16;

}  // namespace

std::vector<std::string> RecentFoldersView::shownFolders(const std::vector<std::string>& folders) {
    std::vector<std::string> shown;
    // Walks from the end, since the newest folder is last in the input: a list a, b, c, d, e gives
    // e, d, c; fewer than three are all kept, reversed, and duplicates stay.
    for (auto it = folders.rbegin(); it != folders.rend() && shown.size() < 3; ++it) shown.push_back(*it);
    return shown;
}

// Only the flag is set: tasks still queued hold their own copy of the shared pointer, so the flag
// outlives the view and they read it before counting.
RecentFoldersView::~RecentFoldersView() { gone_->store(true); }

RecentFoldersView::RecentFoldersView(std::vector<std::string> folders, Counting counting, CountLabel countLabel,
                                     std::function<void(const std::string&)> open, QWidget* parent,
                                     Background::Submit submit)
    : QWidget(parent), shown_(shownFolders(folders)), counting_(std::move(counting)), submit_(std::move(submit)),
      countLabel_(std::move(countLabel)) {
    setMaximumWidth(640);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(10);
    auto* heading = new QLabel(kitText("Pick up where you left off"), this);
    QFont headline = heading->font();
    headline.setWeight(QFont::DemiBold);
    heading->setFont(headline);
    column->addWidget(heading);
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight);
    // Kept so setStacked can turn the row's direction later.
    row_ = row;
    row->setSpacing(cardSpacing);
    column->addLayout(row);
    // Every count starts unknown, so countText gives its single space until an answer arrives.
    counts_.assign(shown_.size(), std::nullopt);
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        // Copied per card so the click lambda below owns its own folder string.
        const std::string folder = shown_[i];
        auto* card = new QPushButton(this);
        card->setObjectName("recentFolder");
        card->setToolTip(QString::fromStdString(folder));
        CardButtonStyle::apply(card, 12);
        card->setMinimumHeight(96);
        // A push button sizes itself by its own text, not by the lines laid inside it.
        card->setMinimumWidth(cardWidth);
        card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto* lines = new QVBoxLayout(card);
        lines->setContentsMargins(18, 16, 18, 20);  // 12 inside the card, which leaves room for its lift
        lines->setSpacing(6);
        const QString name = QFileInfo(QString::fromStdString(folder)).fileName();
        // The name of the folder's parent: for /home/u/Photos/Trip the title is Trip and this is
        // Photos.
        const QString parentName = QFileInfo(QFileInfo(QString::fromStdString(folder)).path()).fileName();
        auto* top = new QLabel(isExternal(folder) ? QStringLiteral("▣") : QString(), card);
        top->setToolTip(isExternal(folder) ? kitText("External drive") : QString());
        top->setAlignment(Qt::AlignRight);
        // Shortened to the card's width, which the row gives (side by side) or the column (stacked).
        auto* title = new MiddleElidedLabel(card);
        QFont bold = title->font();
        bold.setWeight(QFont::DemiBold);
        title->setFont(bold);
        title->setFullText(name);
        auto* where = new MiddleElidedLabel(card);
        where->setFullText(kitText("in %1").arg(parentName));
        where->setStyleSheet(QStringLiteral("color: palette(mid);"));
        // Starts as the same single space that countText gives for an unknown count.
        auto* count = new QLabel(QStringLiteral(" "), card);
        count->setFont(Theme::monospacedCallout());
        for (QLabel* label : std::initializer_list<QLabel*>{top, title, where, count}) {
            // The labels let presses through, so a click anywhere on the card's text still clicks
            // the card.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            lines->addWidget(label);
        }
        // A push button's own size hint knows nothing of the lines laid inside it: the card is at
        // least as tall as they need, so a stacked card never cuts the photo count.
        card->setMinimumHeight(std::max(card->minimumHeight(), lines->totalMinimumSize().height()));
        countLabels_.push_back(count);
        // A stretch of 1 gives each card an equal share of the row.
        row->addWidget(card, 1);
        // Each card's lambda holds its own copy of the open callback and of its folder.
        connect(card, &QPushButton::clicked, this, [open, folder] { open(folder); });
    }
    // Counting starts only once countLabels_ holds every card, since the answers index it by card.
    recount();
    // One or two cards still keep a third of the row each.
    for (std::size_t i = shown_.size(); i < 3; ++i)
        row->addItem(new QSpacerItem(cardWidth, 1, QSizePolicy::Expanding, QSizePolicy::Fixed));
    setAutoFillBackground(false);
}

// Padding on both sides plus three cards and two gaps: 32 + 528 + 24 = 584 pixels.
int RecentFoldersView::sideBySideWidth() { return 2 * padding + 3 * cardWidth + 2 * cardSpacing; }

void RecentFoldersView::setStacked(bool stacked) {
    const auto direction = stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    // Only a real change of direction touches the layout.
    if (row_->direction() != direction) row_->setDirection(direction);
}

bool RecentFoldersView::isStacked() const { return row_->direction() == QBoxLayout::TopToBottom; }

void RecentFoldersView::recount() {
    // Without a counting function no count runs and every count line keeps its single space.
    if (!counting_) return;
    // Each call starts a new round; each answer carries the round it was started in.
    const std::uint64_t round = ++round_;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        // Counting a large folder (or one on a share that stopped answering) never holds the window
        // or the quit: it runs on the program's background pool, is skipped when the view went away
        // before it started, and its answer is dropped if the view went away meanwhile.
        Background::run<std::optional<std::int64_t>>(
            this, submit_,
            [gone = gone_, counting = counting_, folder = shown_[i]]() -> std::optional<std::int64_t> {
                // Read on the pool thread through the shared flag, never through the view, just
                // before the folder is counted.
                if (gone->load()) return std::nullopt;
                return counting(folder);
            },
            [this, i, round](std::optional<std::int64_t> result) {
                // An answer from an earlier round is dropped: if round 1's answer arrives after a
                // recount raised round_ to 2, the card waits for round 2's.
                if (round != round_) return;
                // A folder that no longer answers shows no count rather than the one it had.
                counts_[i] = result;
                countLabels_[i]->setText(countText(i));
            });
    }
}

QString RecentFoldersView::countText(std::size_t card) const {
    // A card out of range and an unknown count both give a single space; otherwise the caller's
    // label turns the number into text.
    if (card >= counts_.size() || !counts_[card]) return QStringLiteral(" ");
    return countLabel_(*counts_[card]);
}

}  // namespace corvane
