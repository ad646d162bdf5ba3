// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/navigation/TabBar.h"

#include "CorvaneAppKit/FocusInView.h"
#include "CorvaneAppKit/Theme.h"
#include "MediaPreview/PhotoFolder.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TaskPool.h"

#include <QApplication>
#include <QDrag>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QUuid>

namespace corvane {

namespace {

// Draws the tab strip and its hover buttons, keeps one TabButton per tab id across calls to set,
// and counts each tab's photos off the main thread. The session calls set with tabs in order; set
// reuses buttons whose id survives, deletes the rest, reorders the layout and hands each button
// its tab, current state and revision. A changed folder, subfolder flag or revision makes a button
// count through the bar's shared count_ and background_; the result comes back queued to the
// application's thread and is kept only if no newer count started. Tab drags carry the id as text;
// dropMove turns a drop into a move request.
QColor white(double level, double alpha = 1.0) { return QColor::fromRgbF(float(level), float(level), float(level), float(alpha)); }
const QColor tabBackdrop(30, 30, 30);
// minWidth and maxWidth clamp a tab's width in sizeHint, maxWidth also sets the wheel step, and
// labelHeight plus 4 is a tab's height.
constexpr int minWidth = 120, maxWidth = 240, labelHeight = 28;

}  // namespace

HoverButton::HoverButton(QString glyph, int cornerRadius, QSize size, QWidget* parent)
    : QAbstractButton(parent), cornerRadius_(cornerRadius), size_(size) {
    setText(std::move(glyph));
    setFixedSize(size);
    setCursor(Qt::ArrowCursor);
}

void HoverButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pressed wins over hovered; an idle button draws no background at all, only its glyph.
    const double alpha = isDown() ? 0.22 : hovering_ ? 0.12 : 0.0;
    if (alpha > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(white(1.0, alpha));
        painter.drawRoundedRect(rect(), cornerRadius_, cornerRadius_);
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
    if (Theme::showsKeyboardFocus(*this)) Theme::drawFocusRing(painter, rect(), cornerRadius_, palette());
}

void HoverButton::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void HoverButton::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

TabBar::TabBar(Actions actions, QWidget* parent) : QWidget(parent), actions_(std::move(actions)) {
    setObjectName("tabBar");
    setFixedHeight(34);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, white(0.1));
    p.setColor(QPalette::ButtonText, white(0.85));
    setPalette(p);
    // Default counting runs countPhotos with walkLimit on the shared background pool; setCounting
    // replaces both.
    count_ = [](const std::string& folder, bool all) { return countPhotos(folder, all); };
    background_ = [](std::function<void()> work) { platform::TaskPool::background().submit(std::move(work)); };

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 8, 0);
    row->setSpacing(0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    // The row itself shows nothing of the keyboard and has no keys of its own: Tab goes straight to
    // its tabs, and the one reached is scrolled into view.
    scroll_->setFocusPolicy(Qt::NoFocus);
    FocusInView::keep(*scroll_);
    strip_ = new QWidget(scroll_);
    row_ = new QHBoxLayout(strip_);
    row_->setContentsMargins(6, 0, 6, 0);
    row_->setSpacing(2);
    // The stretch keeps tabs packed to the left; set inserts buttons at indexes 0 to n-1, so it
    // always stays last.
    row_->addStretch(1);
    scroll_->setWidget(strip_);
    // Tabs that do not fit scroll: the wheel moves the row sideways (the bar has nothing to scroll
    // up or down), and whatever moves the tabs (a new current tab, a narrower window, a tab that
    // grows with its count) brings the current one back into view whole.
    scroll_->viewport()->installEventFilter(this);
    // The range changes whenever the strip's width does, so an added, removed or widened tab
    // re-reveals the current one.
    connect(scroll_->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &TabBar::revealCurrent);
    row->addWidget(scroll_, 1);
    auto* plus = new HoverButton(QStringLiteral("+"), 5, QSize(26, 24), this);
    plus->setObjectName("openFolderButton");
    QFont plusFont = plus->font();
    plusFont.setPixelSize(16);
    plusFont.setWeight(QFont::Medium);
    plus->setFont(plusFont);
    plus->setToolTip(tr("Open Folder… (Ctrl+O)"));
    connect(plus, &QAbstractButton::clicked, this, [this] {
        if (actions_.openFolder) actions_.openFolder();
    });
    row->addWidget(plus, 0, Qt::AlignVCenter);
}

void TabBar::setCounting(Count count, Background background) {
    count_ = std::move(count);
    background_ = std::move(background);
}

void TabBar::set(const std::vector<Tab>& tabs, const std::optional<std::string>& currentID, std::int64_t openCount) {
    // Buttons live as long as their tab: a tab kept keeps its count.
    std::vector<TabButton*> kept;
    for (TabButton* button : buttons_) {
        const bool stays = std::any_of(tabs.begin(), tabs.end(), [&](const Tab& t) { return t.id == button->value().id; });
        if (stays) kept.push_back(button);
        else delete button;
    }
    buttons_.clear();
    for (const Tab& tab : tabs) {
        auto it = std::find_if(kept.begin(), kept.end(), [&](TabButton* b) { return b->value().id == tab.id; });
        TabButton* button = it != kept.end() ? *it : new TabButton(*this, tab, strip_);
        buttons_.push_back(button);
    }
    tabs_ = tabs;
    // Removing and reinserting each button at index i makes the layout follow the order of tabs.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        row_->removeWidget(buttons_[i]);
        row_->insertWidget(int(i), buttons_[i], 0, Qt::AlignBottom);
        const bool current = currentID && tabs[i].id == *currentID;
        // Only the current tab gets openCount as its revision, others get 0, so a tab that becomes
        // or stops being current also recounts when openCount is not 0.
        buttons_[i]->update(tabs[i], current, current ? openCount : 0);
        buttons_[i]->show();
    }
    revealCurrent();
}

void TabBar::revealCurrent() {
    const auto current = std::find_if(buttons_.begin(), buttons_.end(), [](const TabButton* b) { return b->isCurrent(); });
    if (current == buttons_.end()) return;
    // The padding at the row's ends stays in view with the first and the last tab.
    scroll_->ensureWidgetVisible(*current, row_->contentsMargins().left(), 0);
}

bool TabBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint pixels = wheel->pixelDelta(), angle = wheel->angleDelta();
        // A touchpad gives pixels, a mouse wheel steps of 120 (one step: a third of the widest tab).
        const int delta = !pixels.isNull() ? (std::abs(pixels.x()) > std::abs(pixels.y()) ? pixels.x() : pixels.y())
                                           : (std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y()) * maxWidth / 3 / 120;
        QScrollBar* bar = scroll_->horizontalScrollBar();
        bar->setValue(bar->value() - delta);
        // Returning true keeps the wheel from reaching the scroll area itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<TabCount> TabBar::countPhotos(const std::string& folder, bool all, std::int64_t limit) {
    // No count for a missing folder: countText then shows nothing.
    if (!platform::Files::exists(folder)) return std::nullopt;
    if (!all) {
        const auto listed = PhotoFolder::open(folder, false);
        if (!listed) return std::nullopt;
        // A single folder's listing is never cut short, so it is always complete.
        return TabCount{std::int64_t(listed->files.size()), true};
    }
    // Include Subfolders on a large tree (the home folder) must not hang the count: the walk stops
    // as the subfolder counts' walks do.
    const auto walk = PhotoFolder::listRecursively(folder, limit);
    // complete is false when the walk stopped at limit; countText then appends "+".
    return TabCount{std::int64_t(walk.photos.size()), walk.complete};
}

std::optional<std::pair<std::size_t, std::size_t>> TabBar::dropMove(const std::vector<Tab>& tabs, const QString& draggedId,
                                                                    std::size_t target) {
    // Unparseable text gives a null UUID and is refused; comparing parsed UUIDs lets differently
    // formatted texts of the same id still match.
    const QUuid dragged = QUuid::fromString(draggedId.trimmed());
    if (dragged.isNull() || target >= tabs.size()) return std::nullopt;
    std::optional<std::size_t> from;
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (QUuid::fromString(QString::fromStdString(tabs[i].id)) == dragged) from = i;
    if (!from || *from == target) return std::nullopt;
    // Moving right inserts after the target, moving left before it: the dragged tab takes the
    // target's place either way.
    return std::pair{*from, *from < target ? target + 1 : target};
}

bool TabBar::dropOn(std::size_t target, const QString& text) {
    const auto move = dropMove(tabs_, text, target);
    if (!move) return false;
    // A drag moves one tab, so the source set holds one index; the drop counts as accepted even
    // when no move action is set.
    if (actions_.move) actions_.move({move->first}, move->second);
    return true;
}

TabButton::TabButton(TabBar& bar, TabBar::Tab tab, QWidget* parent) : QAbstractButton(parent), bar_(bar), tab_(std::move(tab)) {
    setAcceptDrops(true);
    setMouseTracking(true);
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.95);
    setFont(f);
    close_ = new HoverButton(QStringLiteral("×"), 4, QSize(16, 16), this);
    close_->setObjectName("closeTab");
    QFont closeFont = close_->font();
    closeFont.setPixelSize(13);
    closeFont.setBold(true);
    close_->setFont(closeFont);
    close_->setToolTip(tr("Close Tab (Ctrl+W)"));
    connect(close_, &QAbstractButton::clicked, this, &TabButton::clickClose);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A click asks the session to select this tab; the bar changes only when set is called
        // again.
        if (bar_.actions_.select) bar_.actions_.select(tab_.id);
    });
}

void TabButton::update(const TabBar::Tab& tab, bool isCurrent, std::int64_t revision) {
    // The key is compared before tab_ is overwritten; a changed revision alone still restarts the
    // count.
    const bool newKey = tab.folder != tab_.folder || tab.includeSubfolders != tab_.includeSubfolders || revision != revision_;
    tab_ = tab;
    isCurrent_ = isCurrent;
    revision_ = revision;
    setToolTip(QString::fromStdString(tab_.folder));
    // The close button shows on the current tab and under the pointer only.
    close_->setVisible(isCurrent_ || hovering_);
    updateGeometry();
    QWidget::update();
    // Repaints and current changes with the same key keep the existing count without recounting.
    if (newKey) startCount();
}

void TabButton::startCount() {
    // Each start bumps generation_; the worker captures copies of the folder, flag and count
    // function, never the button, and a QPointer guards against the button being deleted before
    // the result arrives.
    const std::uint64_t generation = ++generation_;
    QPointer<TabButton> self(this);
    bar_.background_([self, generation, folder = tab_.folder, all = tab_.includeSubfolders, count = bar_.count_] {
        auto counted = count(folder, all);
        // Queued onto qApp, the result is applied on the application's thread even if the button
        // is gone; the check below then drops it.
        QMetaObject::invokeMethod(
            qApp, [self, generation, counted] {
                // A count overtaken by a newer key is stale: it must not replace the newer count.
                if (!self || generation != self->generation_) return;
                self->count_ = counted;
                self->updateGeometry();
                self->QWidget::update();
            },
            Qt::QueuedConnection);
    });
}

QString TabButton::countText() const {
    // Zero photos shows no text rather than "0".
    if (!count_ || count_->photos < 1) return {};
    return QLocale().toString(qint64(count_->photos)) + (count_->complete ? QString() : QStringLiteral("+"));
}

bool TabButton::closeVisible() const { return !close_->isHidden(); }

QSize TabButton::sizeHint() const {
    const QFontMetrics metrics(font());
    // 6 padding, 16 close slot, 6 gap, the name, 12 at the right; a 60-pixel name with no mark or
    // count gives 100, clamped up to 120.
    int width = 6 + 16 + 6 + metrics.horizontalAdvance(QString::fromStdString(platform::Paths::fileName(tab_.folder))) + 12;
    if (tab_.includeSubfolders) width += 16 + 6;
    if (!countText().isEmpty()) width += 6 + metrics.horizontalAdvance(countText());
    return {std::clamp(width, minWidth, maxWidth), labelHeight + 4};
}

void TabButton::clickClose() {
    if (bar_.actions_.close) bar_.actions_.close(tab_.id);
}

// The close button fills the 16-pixel slot at x 6 that sizeHint and paintEvent leave free, centred
// vertically.
void TabButton::placeClose() { close_->move(6, (height() - close_->height()) / 2); }

void TabButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    placeClose();
    // A current tab that grows with its count is scrolled back into view.
    if (isCurrent_) bar_.revealCurrent();
}

void TabButton::moveEvent(QMoveEvent* event) {
    QAbstractButton::moveEvent(event);
    if (isCurrent_) bar_.revealCurrent();
}

void TabButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    if (isCurrent_ || hovering_) {
        // Rounded top corners, square bottom ones: the current tab merges with the content below.
        QPainterPath path;
        const double r = 6;
        path.moveTo(box.bottomLeft());
        path.lineTo(box.left(), box.top() + r);
        path.quadTo(box.topLeft(), QPointF(box.left() + r, box.top()));
        path.lineTo(box.right() - r, box.top());
        path.quadTo(box.topRight(), QPointF(box.right(), box.top() + r));
        path.lineTo(box.bottomRight());
        path.closeSubpath();
        painter.fillPath(path, isCurrent_ ? tabBackdrop : white(0.17));
    }
    // Mirrors the sizeHint layout: text starts after the close slot, the mark takes another 16
    // plus 6.
    int x = 6 + 16 + 6;
    const int right = width() - 12;
    const QColor textColour = isCurrent_ ? white(0.95) : white(0.62);
    if (tab_.includeSubfolders) {
        painter.setPen(textColour);
        painter.drawText(QRect(x, 0, 16, height()), Qt::AlignCenter, QStringLiteral("❐"));
        x += 16 + 6;
    }
    const QString count = countText();
    QFont countFont = font();
    countFont.setPointSizeF(font().pointSizeF() * 0.85);
    // The count's width includes its 6-pixel gap; the name gets the rest and is elided in the
    // middle so it never runs under the count.
    const int countWidth = count.isEmpty() ? 0 : QFontMetrics(countFont).horizontalAdvance(count) + 6;
    const QString name = QString::fromStdString(platform::Paths::fileName(tab_.folder));
    painter.setPen(textColour);
    painter.setFont(font());
    // Clamped at 0 so a tab narrower than its mark and count draws no name instead of a negative
    // rect.
    const int nameWidth = std::max(0, right - x - countWidth);
    painter.drawText(QRect(x, 0, nameWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(name, Qt::ElideMiddle, nameWidth));
    if (!count.isEmpty()) {
        painter.setFont(countFont);
        painter.setPen(isCurrent_ ? white(0.7) : white(0.5));
        painter.drawText(QRect(right - countWidth + 6, 0, countWidth - 6, height()), Qt::AlignVCenter | Qt::AlignRight, count);
    }
    if (Theme::showsKeyboardFocus(*this)) Theme::drawFocusRing(painter, box, 6, palette());
}

void TabButton::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    close_->setVisible(true);
    QWidget::update();
    QAbstractButton::enterEvent(event);
}

void TabButton::leaveEvent(QEvent* event) {
    hovering_ = false;
    // Leaving keeps the close button only on the current tab, the same rule update applies.
    close_->setVisible(isCurrent_);
    QWidget::update();
    QAbstractButton::leaveEvent(event);
}

void TabButton::mousePressEvent(QMouseEvent* event) {
    pressAt_ = event->position().toPoint();
    QAbstractButton::mousePressEvent(event);
}

void TabButton::mouseMoveEvent(QMouseEvent* event) {
    // A drag starts only with the left button held past the platform drag distance; shorter moves
    // stay ordinary button handling.
    if (!(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - pressAt_).manhattanLength() < QApplication::startDragDistance()) {
        QAbstractButton::mouseMoveEvent(event);
        return;
    }
    // Clears the pressed look before the drag takes over the mouse.
    setDown(false);
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(tab_.id));  // the tab's id as UUID text
    drag->setMimeData(data);
    drag->setPixmap(grab());
    // exec runs the drag until it is dropped or cancelled.
    drag->exec(Qt::MoveAction);
}

void TabButton::dragEnterEvent(QDragEnterEvent* event) {
    // Any text is accepted on entry; dropMove decides on drop whether it is a tab id.
    if (event->mimeData()->hasText()) event->acceptProposedAction();
}

void TabButton::dropEvent(QDropEvent* event) {
    // buttons_ follows tabs_ order after set, so this button's index is also its tab's index for
    // dropMove.
    const auto at = std::find(bar_.buttons_.begin(), bar_.buttons_.end(), this);
    if (at != bar_.buttons_.end() && bar_.dropOn(std::size_t(at - bar_.buttons_.begin()), event->mimeData()->text()))
        event->acceptProposedAction();
    else
        event->ignore();
}

}  // namespace corvane
