// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/NoMatchView.h"

#include "CorvaneTessora/browsing/BrowseModel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

// The button's lambda keeps a reference to browse, so browse must outlive this view.
NoMatchView::NoMatchView(BrowseModel& browse, QWidget* parent) : QWidget(parent) {
    setObjectName("noMatch");
    // Filling the background with the Window colour makes the view cover whatever lies beneath it.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(30, 30, 30));  // the viewer's background grey
    setPalette(palette);
    auto* column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(10);
    auto* symbol = new QLabel(QString::fromUtf8("\u2630"), this);
    QFont large = symbol->font();
    // The symbol is drawn at 2.5 times the default point size, and the title below at 1.3 times.
    large.setPointSizeF(large.pointSizeF() * 2.5);
    symbol->setFont(large);
    symbol->setForegroundRole(QPalette::PlaceholderText);
    auto* title = new QLabel(tr("No photos match"), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);
    auto* hint = new QLabel(tr("Change the filter or the search, or clear them."), this);
    hint->setForegroundRole(QPalette::PlaceholderText);
    clear_ = new QPushButton(tr("Clear Filter"), this);
    connect(clear_, &QPushButton::clicked, this, [&browse] { browse.clearFilter(); });
    // The casts give the initializer list a single element type.
    for (QWidget* item : {static_cast<QWidget*>(symbol), static_cast<QWidget*>(title), static_cast<QWidget*>(hint),
                          static_cast<QWidget*>(clear_)})
        column->addWidget(item, 0, Qt::AlignHCenter);
}

}  // namespace corvane
