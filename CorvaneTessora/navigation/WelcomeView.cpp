// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/navigation/WelcomeView.h"

#include "CorvaneAppKit/AppIdentity.h"
#include "CorvaneAppKit/BrandMark.h"
#include "CorvaneAppKit/ButtonStyles.h"
#include "CorvaneAppKit/FolderDropZone.h"
#include "CorvaneAppKit/Theme.h"
#include "MediaPreview/PhotoFolder.h"
#include "platform/Files.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

WelcomeView::WelcomeView(Open open, Panel panel, std::function<void()> openGuide, QWidget* parent,
                         Background::Submit submit)
    : QWidget(parent), open_(std::move(open)), submit_(std::move(submit)), openGuide_(std::move(openGuide)) {
    setObjectName("welcome");
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(40, 40, 40, 40);
    column_->setSpacing(28);
    column_->setAlignment(Qt::AlignCenter);
    column_->addWidget(new BrandMark(AppIdentity::tessora(), true, this), 0, Qt::AlignHCenter);
    zone_ = new FolderDropZone(
        tr("Drag the shoot folder here"), std::nullopt, [this](const std::vector<std::string>& paths) { return takeDrop(paths); },
        std::move(panel), [this](const std::string& path) { open_(path); }, this);
    column_->addWidget(zone_, 0, Qt::AlignHCenter);
    auto* guide = new QPushButton(tr("First time? Read the guide"), this);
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
        [this](const std::string& folder) { open_(folder); }, this, submit_);
    fresh_ = isVisible();
    recent_->setMinimumWidth(zone_->sizeHint().width());
    column_->addWidget(recent_, 0, Qt::AlignHCenter);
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
