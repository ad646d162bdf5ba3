// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/navigation/WelcomeView.h"

#include "CorvaneAppKit/AppIdentity.h"
#include "CorvaneAppKit/BrandMark.h"
#include "CorvaneAppKit/ButtonStyles.h"
#include "CorvaneAppKit/FocusInView.h"
#include "CorvaneAppKit/FolderDropZone.h"
#include "CorvaneAppKit/Theme.h"
#include "MediaPreview/PhotoFolder.h"
#include "platform/Files.h"

#include <QEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

WelcomeView::WelcomeView(Open open, Panel panel, std::function<void()> openGuide, QWidget* parent,
                         Background::Submit submit)
    : QWidget(parent), open_(std::move(open)), submit_(std::move(submit)), openGuide_(std::move(openGuide)) {
    setObjectName("welcome");
    // The column is taller than a small window leaves it (the drop zone alone keeps 260 points):
    // there it scrolls rather than squeeze its elements over one another. Where the room is larger
    // it fills it, centred both ways.
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->viewport()->installEventFilter(this);
    // The keyboard goes straight to the elements, which scroll into view as Tab reaches them: the
    // scrolling frame around them would take it without showing anything.
    scroll_->setFocusPolicy(Qt::NoFocus);
    FocusInView::keep(*scroll_);
    auto* content = new QWidget(scroll_);
    content->setObjectName("welcomeColumn");
    content->setAutoFillBackground(false);
    scroll_->setWidget(content);
    frame->addWidget(scroll_);
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(40, 40, 40, 40);
    column_->setSpacing(28);
    column_->setAlignment(Qt::AlignCenter);
    column_->addWidget(new BrandMark(AppIdentity::tessora(), true, content), 0, Qt::AlignHCenter);
    zone_ = new FolderDropZone(
        tr("Drag the shoot folder here"), std::nullopt, [this](const std::vector<std::string>& paths) { return takeDrop(paths); },
        std::move(panel), [this](const std::string& path) { open_(path); }, content);
    column_->addWidget(zone_, 0, Qt::AlignHCenter);
    auto* guide = new QPushButton(tr("First time? Read the guide"), content);
    guide->setObjectName("guideLink");
    ZaredoraLinkButtonStyle::apply(guide);
    connect(guide, &QPushButton::clicked, this, &WelcomeView::clickGuide);
    column_->addWidget(guide, 0, Qt::AlignHCenter);
}

void WelcomeView::setRecentFolders(const std::vector<std::string>& folders) {
    if (recent_ && folders == folders_) return;
    folders_ = folders;
    delete recent_;
    recent_ = nullptr;
    if (folders.empty()) return;
    recent_ = new RecentFoldersView(
        folders, &WelcomeView::countPhotos, &WelcomeView::countLabel,
        [this](const std::string& folder) { open_(folder); }, scroll_->widget(), submit_);
    fresh_ = isVisible();
    column_->addWidget(recent_, 0, Qt::AlignHCenter);
    fitRecent();
}

void WelcomeView::fitRecent() {
    if (!recent_) return;
    // As wide as the drop zone above, or as its three cards side by side need where the room allows;
    // in a narrower room the cards stand one above the other, each as wide as the zone.
    const QMargins margins = column_->contentsMargins();
    const int room = std::max(0, scroll_->viewport()->width() - margins.left() - margins.right());
    const bool stacked = RecentFoldersView::sideBySideWidth() > room;
    recent_->setStacked(stacked);
    const int zone = std::min(zone_->sizeHint().width(), room);
    recent_->setFixedWidth(stacked ? zone : std::max(zone, RecentFoldersView::sideBySideWidth()));
}

bool WelcomeView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) fitRecent();
    return QWidget::eventFilter(watched, event);
}

void WelcomeView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (recent_ && !fresh_) recent_->recount();
    fresh_ = true;
}

void WelcomeView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    fresh_ = false;
}

bool WelcomeView::takeDrop(const std::vector<std::string>& paths) {
    if (paths.empty()) return false;
    open_(paths.front());
    return true;
}

void WelcomeView::clickGuide() {
    if (openGuide_) openGuide_();
}

QString WelcomeView::countLabel(std::int64_t count) {
    // The same grouping as the tab's count of the same folder.
    return tr("%Ln photos", nullptr, int(count));
}

std::optional<std::int64_t> WelcomeView::countPhotos(const std::string& folder) {
    if (!platform::Files::exists(folder)) return std::nullopt;
    const auto listed = PhotoFolder::open(folder, false);
    return listed ? std::int64_t(listed->files.size()) : 0;
}

}  // namespace corvane
