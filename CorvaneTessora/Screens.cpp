// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/Screens.h"

#include "CorvaneAppKit/Theme.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/NoMatchView.h"
#include "CorvaneTessora/XMPStatus.h"
#include "CorvaneTessora/navigation/FolderMessageView.h"
#include "CorvaneTessora/browsing/BrowseModel.h"
#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/cull/SidecarSync.h"
#include "CorvaneTessora/grid/GridController.h"
#include "CorvaneTessora/grid/GridView.h"
#include "CorvaneTessora/grid/PhotoLayerView.h"
#include "CorvaneTessora/grid/ViewerController.h"
#include "CullCore/CullStore.h"
#include "platform/Paths.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane {

namespace {
const QColor barGrey = QColor::fromRgbF(0.13f, 0.13f, 0.13f);
const QColor backdropGrey(30, 30, 30);

// The bars' texts: the callout size of the interface's own font when its digits share one width,
// so that a count keeps its width while it counts, and only otherwise a fixed-width font, which
// takes a good deal more room for the same words.
QFont calloutWithEvenDigits() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(Theme::monospacedCallout().pointSizeF());
    const QFontMetrics metrics(font);
    const int zero = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QLatin1Char(digit)) != zero) return Theme::monospacedCallout();
    return font;
}

QString counterLine(CullController& cull) {
    const auto files = cull.allFiles ? cull.allFiles() : std::vector<std::string>{};
    return CullController::statusText(cull.store().counts(files), QLocale());
}

// The counter line as a narrow bar breaks it: only between its phrases, after a comma ("kept 87," /
// "rejected 140"). Inside a phrase the spaces hold, so no number is left on a line of its own.
QString breakingBetweenPhrases(QString line) {
    for (qsizetype i = 0; i < line.size(); ++i)
        if (line[i] == QLatin1Char(' ') && (i == 0 || line[i - 1] != QLatin1Char(','))) line[i] = QChar(0x00A0);
    return line;
}
}  // namespace

GridScreenWithBar::GridScreenWithBar(GridController& grid, CullController& cull, SidecarSync& sidecars,
                                     LevelCoordinator& coordinator, QWidget* parent)
    : QWidget(parent), grid_(grid), cull_(cull), coordinator_(coordinator) {
    setObjectName("gridScreen");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    GridView* view = grid.gridView();
    view->setParent(this);
    column->addWidget(view, 1);
    noMatch_ = new NoMatchView(coordinator.browse(), this);
    noMatch_->hide();

    auto* bar = new QWidget(this);
    bar_ = bar;
    bar->setObjectName("gridBar");
    bar->setFixedHeight(barHeight);
    bar->setAutoFillBackground(true);
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Window, barGrey);
    bar->setPalette(barPalette);
    auto* row = new QHBoxLayout(bar);
    barRow_ = row;
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(10);
    // The counter line and the XMP status, side by side or one above the other (placeBar).
    texts_ = new QWidget(bar);
    textsRow_ = new QBoxLayout(QBoxLayout::LeftToRight, texts_);
    textsRow_->setContentsMargins(0, 0, 0, 0);
    counter_ = new QLabel(texts_);
    counter_->setObjectName("counter");
    counter_->setFont(calloutWithEvenDigits());
    counter_->setToolTip(CullController::statusToolTip());
    textsRow_->addWidget(counter_);
    xmp_ = new XMPStatus(sidecars, texts_);
    xmp_->setFont(counter_->font());
    textsRow_->addWidget(xmp_);
    row->addWidget(texts_);
    row->addStretch(1);
    auto* small = new QLabel(QStringLiteral("▫"), bar);
    slider_ = new QSlider(Qt::Horizontal, bar);
    slider_->setRange(int(GridController::minimumSide), int(GridController::maximumSide));
    slider_->setFixedWidth(140);
    slider_->setValue(int(grid.thumbnailSide()));
    auto* large = new QLabel(QStringLiteral("□"), bar);
    row->addWidget(small);
    row->addWidget(slider_);
    row->addWidget(large);
    column->addWidget(bar);

    connect(slider_, &QSlider::valueChanged, this, [this](int value) { grid_.setThumbnailSide(value); });
    connect(&grid_, &GridController::thumbnailSideChanged, this, [this] {
        const QSignalBlocker block(slider_);
        slider_->setValue(int(grid_.thumbnailSide()));
    });
    connect(&cull_, &CullController::revisionChanged, this, &GridScreenWithBar::refresh);
    connect(&coordinator_, &LevelCoordinator::shownChanged, this, &GridScreenWithBar::refresh);
    connect(&coordinator_, &LevelCoordinator::visibleChanged, this, &GridScreenWithBar::refresh);
    // After the XMP status has taken its new text.
    connect(&sidecars, &SidecarSync::pendingChanged, this, &GridScreenWithBar::placeBar);
    connect(&sidecars, &SidecarSync::failedChanged, this, &GridScreenWithBar::placeBar);
    refresh();
}

QString GridScreenWithBar::counterText() const { return counter_->text(); }

void GridScreenWithBar::refresh() {
    counter_->setText(breakingBetweenPhrases(counterLine(cull_)));
    placeBar();
    noMatch_->setVisible(coordinator_.hidesAll());
    placeNoMatch();
}

void GridScreenWithBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBar();
    placeNoMatch();
}

void GridScreenWithBar::placeBar() {
    // The counter line and the XMP status stand side by side while the bar holds them beside the
    // slider. In a narrower grid they stand one above the other, each broken between words where it
    // must be, and the bar grows to hold their lines rather than cut a word off.
    const auto arrange = [this](bool stacked) {
        textsRow_->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        textsRow_->setSpacing(stacked ? 0 : 10);
        counter_->setWordWrap(stacked);
        xmp_->setWordWrap(stacked);
        texts_->setMinimumWidth(0);
        texts_->setMaximumWidth(QWIDGETSIZE_MAX);
        textsRow_->activate();
        barRow_->activate();
    };
    arrange(false);
    const int whole = barRow_->sizeHint().width();
    if (whole <= width()) {
        bar_->setFixedHeight(barHeight);
        return;
    }
    const int room = std::max(0, width() - (whole - texts_->sizeHint().width()));
    arrange(true);
    texts_->setFixedWidth(room);
    bar_->setFixedHeight(std::max(barHeight, texts_->heightForWidth(room) + 6));
}

void GridScreenWithBar::placeNoMatch() {
    // The whole area of the grid, above it; the bar stays usable.
    if (noMatch_->isHidden()) return;
    noMatch_->setGeometry(grid_.gridView()->geometry());
    noMatch_->raise();
}

ViewerScreen::ViewerScreen(ViewerController& viewer, PhotoLayerView& view, CullController& cull,
                           SidecarSync& sidecars, BrowseModel& browse, std::function<void(const std::string&)> open,
                           QWidget* parent, std::function<void()> showAll)
    : QWidget(parent), viewer_(viewer), cull_(cull), browse_(browse), view_(view) {
    setObjectName("viewerScreen");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    view.setParent(this);
    view.onDrop = open;
    column->addWidget(&view);

    message_ = new FolderMessageView(std::move(open), showAll ? std::optional(std::move(showAll)) : std::nullopt, this);
    message_->setObjectName("folderMessage");
    message_->setAutoFillBackground(true);
    message_->hide();

    bar_ = new QWidget(this);
    bar_->setObjectName("viewerBar");
    auto* row = new QHBoxLayout(bar_);
    barRow_ = row;
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(12);
    zoom_ = new QToolButton(bar_);
    zoom_->setPopupMode(QToolButton::InstantPopup);
    zoom_->setAutoRaise(true);
    zoom_->setToolTip(tr("Zoom. The choice also applies to Shift+Z and Space"));
    // With the keyboard (Space opens the menu), the focus ring.
    zoom_->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: 6px; padding: 5px 8px; }")
                             .arg(barGrey.name()) +
                         Theme::focusRingRule(QStringLiteral("QToolButton"), 5, 8));
    auto* menu = new QMenu(zoom_);
    menu->addAction(tr("Fit"), this, [this] { viewer_.fitToWindow(); });
    menu->addSeparator();
    for (const ZoomPercent percent : {ZoomPercent::p25, ZoomPercent::p50, ZoomPercent::p100, ZoomPercent::p200,
                                      ZoomPercent::p400})
        menu->addAction(QStringLiteral("%1%").arg(int(percent)), this, [this, percent] { viewer_.zoom(percent); });
    zoom_->setMenu(menu);
    row->addWidget(zoom_, 0, Qt::AlignLeft);
    // The status line floats over the photo: on the bar grey, like the zoom menu beside it, so that
    // its light text stays readable over a light photo.
    auto* status = new QFrame(bar_);
    status->setObjectName("viewerStatus");
    status->setStyleSheet(QStringLiteral("QFrame#viewerStatus { background: %1; border-radius: 6px; }").arg(barGrey.name()));
    auto* statusRow = new QHBoxLayout(status);
    statusRow_ = statusRow;
    statusRow->setContentsMargins(8, 5, 8, 5);
    statusRow->setSpacing(12);
    row->addWidget(status, 0, Qt::AlignLeft);
    counter_ = new QLabel(status);
    counter_->setObjectName("counter");
    counter_->setFont(calloutWithEvenDigits());
    counter_->setToolTip(CullController::statusToolTip());
    statusRow->addWidget(counter_);
    xmp_ = new XMPStatus(sidecars, status);
    xmp_->setFont(counter_->font());
    xmp_->setAlwaysShown(false);
    statusRow->addWidget(xmp_);
    filterBadge_ = new QLabel(tr("Filter on"), status);
    filterBadge_->setObjectName("filterBadge");
    filterBadge_->setToolTip(tr("The arrows move only among the photos that pass the filter and the search"));
    statusRow->addWidget(filterBadge_);
    // A photo shown only in part (a damaged file's thumbnail, a RAW that cannot be developed) says so
    // here, where it stays in view when the information overlay is off.
    notice_ = new QLabel(bar_);
    notice_->setObjectName("photoNotice");
    notice_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: 6px; padding: 5px 8px; }")
                               .arg(QColor(178, 92, 0).name()));
    notice_->hide();
    row->addWidget(notice_, 0, Qt::AlignLeft);

    for (auto signal : {&ViewerController::stateChanged, &ViewerController::folderChanged,
                        &ViewerController::unreadableFileChanged, &ViewerController::conditionChanged,
                        &ViewerController::folderRemovedChanged,
                        &ViewerController::modeChanged, &ViewerController::zoomScaleChanged})
        connect(&viewer_, signal, this, &ViewerScreen::refresh);
    connect(&cull_, &CullController::revisionChanged, this, &ViewerScreen::refresh);
    for (auto signal : {&BrowseModel::filterChanged, &BrowseModel::queryChanged, &BrowseModel::criteriaChanged,
                        &BrowseModel::namesChanged})
        connect(&browse_, signal, this, &ViewerScreen::refresh);
    refresh();
}

QString ViewerScreen::notice() const { return notice_->isHidden() ? QString() : notice_->text(); }

QString ViewerScreen::message() const { return message_->isHidden() ? QString() : message_->title(); }

void ViewerScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    message_->setGeometry(rect());
    placeBar();
}

void ViewerScreen::placeBar() {
    // The bar's items stand in a row. On a screen too narrow for that row the status items stand one
    // above the other, then the bar's own items too: the bar grows upwards rather than cut a word or
    // run off the screen.
    const auto fits = [this](QBoxLayout::Direction status, QBoxLayout::Direction bar) {
        statusRow_->setDirection(status);
        statusRow_->setSpacing(status == QBoxLayout::LeftToRight ? 12 : 2);
        barRow_->setDirection(bar);
        // A text set in this same turn (a count that gained a digit) reaches the layouts only
        // when they are next activated; sized before that, the bar would hold the old text and
        // cut the new one's last character.
        statusRow_->activate();
        barRow_->activate();
        bar_->adjustSize();
        return bar_->width() <= width();
    };
    if (!fits(QBoxLayout::LeftToRight, QBoxLayout::LeftToRight) && !fits(QBoxLayout::TopToBottom, QBoxLayout::LeftToRight))
        fits(QBoxLayout::TopToBottom, QBoxLayout::TopToBottom);
    int y = height() - bar_->height();
    // The marks stand at the bottom centre. A bar long enough to run under them (a long counter,
    // longer still in Italian, beside the filter badge) stands above them instead of being covered.
    const double marks = view_.marksFrame().width();
    if (marks > 0 && bar_->width() > width() / 2.0 - marks / 2 - 8) y -= marksClearance;
    bar_->move(0, y);
}

void ViewerScreen::refresh() {
    // The first rule that holds: a removed disk, a folder without photos, a photo that cannot be
    // read (its file gone, or unreadable where it is).
    std::optional<FolderMessage> shown;
    if (viewer_.folderRemoved() && viewer_.folder()) shown = FolderMessage::missing(*viewer_.folder());
    else if (const auto* none = viewer_.state().ifNoPhotos(); none && viewer_.folder())
        shown = FolderMessage::noPhotos(*viewer_.folder(), none->subfolders);
    else if (const auto file = viewer_.unreadableFile())
        shown = viewer_.condition() == PhotoCondition::gone ? FolderMessage::gone(*file) : FolderMessage::unreadable(*file);
    const bool opaque = !shown || (shown->kind != FolderMessage::Kind::unreadable && shown->kind != FolderMessage::Kind::gone);
    if (shown) message_->setMessage(*shown);
    QPalette p = message_->palette();
    p.setColor(QPalette::Window, opaque ? backdropGrey : QColor(0, 0, 0, 0));
    message_->setPalette(p);
    // An unreadable photo lets clicks and keys through to the photo beneath.
    message_->setAttribute(Qt::WA_TransparentForMouseEvents, !opaque);
    message_->setVisible(shown.has_value());
    message_->raise();
    bar_->setVisible(!shown || !opaque);
    zoom_->setText(viewer_.zoomLabel());
    counter_->setText(counterLine(cull_));
    filterBadge_->setVisible(browse_.isNarrowing());
    // An unreadable photo has the message above; the others that are not whole say it in the bar.
    const PhotoCondition condition = viewer_.condition();
    const bool partial =
        condition == PhotoCondition::damaged || condition == PhotoCondition::cutRaw || condition == PhotoCondition::undevelopable;
    if (partial) {
        const QString name = QString::fromStdString(viewer_.currentFileName().value_or(std::string()));
        notice_->setText(QStringLiteral("⚠ ") + PhotoNotice::title(condition).value_or(QString()));
        notice_->setToolTip(PhotoNotice::detail(condition, name).value_or(QString()));
    }
    notice_->setVisible(partial);
    placeBar();
    bar_->raise();
}

}  // namespace corvane
