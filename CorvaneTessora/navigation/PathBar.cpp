// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/navigation/PathBar.h"

#include "CorvaneAppKit/MiddleElidedLabel.h"
#include "CorvaneAppKit/Theme.h"
#include "platform/Paths.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>

namespace corvane {

namespace {

// These are fixed colours rather than palette roles, so the strip stays dark over the photo
// whatever the desktop theme.
const QColor backdrop(30, 30, 30);
const QColor foreground = QColor::fromRgbF(0.85f, 0.85f, 0.85f);
const QColor violet = QColor::fromRgbF(0.78f, 0.55f, 1.0f);

// The colour is set on the label's own palette, so it tints only this separator.
QLabel* chevron(QWidget* parent, const QColor& colour) {
    auto* label = new QLabel(QStringLiteral("›"), parent);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    return label;
}

}  // namespace

PathBar::PathBar(std::function<void()> toGrid, QWidget* parent) : QWidget(parent), toGrid_(std::move(toGrid)) {
    setObjectName("pathBar");
    setFixedHeight(barHeight);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, foreground);
    p.setColor(QPalette::ButtonText, foreground);
    // The disabled button text is kept the same as the enabled text, so the folder crumb does not
    // grey out while it is disabled on the grid.
    p.setColor(QPalette::Disabled, QPalette::ButtonText, foreground);
    setPalette(p);
    // The chevrons are drawn at 35% of the foreground's opacity.
    const QColor tertiary = Theme::withAlpha(foreground, 0.35);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(6);
    folder_ = new QToolButton(this);
    folder_->setObjectName("folderCrumb");
    folder_->setAutoRaise(true);
    folder_->setToolTip(tr("Back to the grid"));
    connect(folder_, &QToolButton::clicked, this, &PathBar::clickFolder);
    fileChevron_ = chevron(this, tertiary);
    auto* file = new MiddleElidedLabel(this);
    file->setFont(Theme::monospacedCallout());
    file_ = file;
    stackChevron_ = chevron(this, tertiary);
    stack_ = new QLabel(this);
    QPalette sp = stack_->palette();
    sp.setColor(QPalette::WindowText, violet);
    stack_->setPalette(sp);
    row->addWidget(folder_);
    row->addWidget(fileChevron_);
    // Only the file label stretches. It takes the spare width and elides in the middle, while the
    // folder crumb and stack badge keep their natural size.
    row->addWidget(file_, 1);
    row->addWidget(stackChevron_);
    row->addWidget(stack_);
    row->addStretch(0);
    set({}, std::nullopt, std::nullopt);
}

void PathBar::set(const std::string& folder, std::optional<std::string> file, std::optional<std::string> stack) {
    // The folder's name exactly as on disk, never looked up in the string tables.
    folder_->setText(QString::fromStdString(platform::Paths::fileName(folder)));
    // The crumb is clickable only while a photo is shown; on the grid there is nothing to go back
    // to.
    folder_->setEnabled(file.has_value());
    QPalette p = folder_->palette();
    // When clickable, the crumb is dimmed to 60% opacity. On the grid it shows in full colour as
    // the current place.
    p.setColor(QPalette::ButtonText, file ? Theme::withAlpha(palette().color(QPalette::WindowText), 0.6)
                                          : palette().color(QPalette::WindowText));
    // The disabled colour copies the active one, so the enabled state alone does not change how
    // the crumb looks.
    p.setColor(QPalette::Disabled, QPalette::ButtonText, p.color(QPalette::Active, QPalette::ButtonText));
    folder_->setPalette(p);
    // The full name is kept here, because the label may show only an elided form; `crumbs` reports
    // this text.
    fileText_ = file ? QString::fromStdString(*file) : QString();
    static_cast<MiddleElidedLabel*>(file_)->setFullText(fileText_);
    fileChevron_->setVisible(file.has_value());
    file_->setVisible(file.has_value());
    stackChevron_->setVisible(stack.has_value());
    stack_->setVisible(stack.has_value());
    stack_->setText(stack ? QString::fromStdString(*stack) : QString());
}

std::vector<QString> PathBar::crumbs() const {
    std::vector<QString> texts{folder_->text()};
    // `isHidden` is checked rather than `isVisible`, so the answer holds before the bar itself is
    // ever shown.
    if (!file_->isHidden()) texts.push_back(fileText_);
    if (!stack_->isHidden()) texts.push_back(stack_->text());
    return texts;
}

bool PathBar::folderCrumbEnabled() const { return folder_->isEnabled(); }

void PathBar::clickFolder() {
    if (toGrid_) toGrid_();
}

void PathBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The whole rect is filled with the backdrop on every paint, over whatever lies beneath.
    painter.fillRect(rect(), backdrop);
}

}  // namespace corvane
