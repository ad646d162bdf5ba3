// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/navigation/SidebarView.h"

#include "CorvaneAppKit/Theme.h"
#include "CorvaneTessora/navigation/NavigatorModel.h"
#include "platform/Paths.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QProxyStyle>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QUrl>

namespace corvane {

namespace {

// This type carries a favourite's index in the favourites list. Its presence, with this view as
// the source, marks a drag as a reorder rather than adding folders.
constexpr const char* favoriteMime = "application/x-corvane-favorite-index";

QString qstr(const std::string& text) { return QString::fromStdString(text); }
std::string s(const QString& text) { return text.toStdString(); }

// The theme's icon where the desktop has one, else the style's.
QIcon icon(const char* themeName, QStyle::StandardPixmap fallback, const QStyle* style) {
    return QIcon::fromTheme(QLatin1String(themeName), style->standardIcon(fallback));
}

// Only URLs that name local files count. A drag of web links alone yields an empty list, which
// `dropOnFavorites` rejects.
std::vector<std::string> localPaths(const QMimeData* data) {
    std::vector<std::string> paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths.push_back(s(url.toLocalFile()));
    return paths;
}

// The chain of folders from a row up to its section: the row's place in the tree.
std::string rowPath(const QTreeWidgetItem* item) {
    std::string path;
    // The walk goes from the row up to the root, prefixing each row's folder and a newline. A
    // favourite "/photos" under the Favorites section, whose folder is empty, gives "\n/photos\n".
    // Rebuilt rows are matched to old ones by this text.
    for (; item; item = item->parent()) path = s(item->data(0, SidebarView::urlRole).toString()) + "\n" + path;
    return path;
}

// Rows a little taller than the style's default: the sidebar is read at a glance and clicked often.
class RoomyRows final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Each row is 6 pixels taller than the delegate's own hint.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 6);
    }
};

// The selection stops short of the disclosure arrows: drawn over the light selection, the light
// arrow of the selected row (a favourite just dropped in its new place, which stays selected) was
// not there to see.
class ArrowsOutsideSelection final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* answer) const override {
        // Answering 0 keeps the selection highlight off the branch area where the arrows are
        // drawn.
        if (hint == QStyle::SH_ItemView_ShowDecorationSelected) return 0;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

}  // namespace

SidebarView::SidebarView(NavigatorModel& model, Open open, Desktop desktop, QWidget* parent)
    : QTreeWidget(parent), model_(model), open_(std::move(open)), desktop_(std::move(desktop)) {
    setObjectName("sidebar");
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setIndentation(14);
    setUniformRowHeights(true);
    setTextElideMode(Qt::ElideMiddle);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setFrameShape(QFrame::NoFrame);
    setMinimumWidth(220);
    setItemDelegate(new RoomyRows(this));
    // The view is made the style's parent, because `setStyle` does not take ownership; the style
    // is then deleted with the view.
    auto* arrows = new ArrowsOutsideSelection;  // over the application's style, whichever it is
    arrows->setParent(this);
    setStyle(arrows);
    setMaximumWidth(360);

    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        // Expansions replayed by `rebuild` are ignored here; `rebuild` asks for the listings it
        // needs itself, after it finishes.
        if (rebuilding_) return;
        const QString url = item->data(0, urlRole).toString();
        if (!url.isEmpty()) model_.loadChildren(s(url));
    });
    // Sections and the hint row have an empty folder, so clicking them opens nothing.
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QString url = item->data(0, urlRole).toString();
        if (!url.isEmpty()) open_(s(url));
    });
    // Volume, subfolder and favourite changes rebuild every row, while a loading change only
    // relabels the existing rows.
    for (auto signal : {&NavigatorModel::volumesChanged, &NavigatorModel::childrenChanged, &NavigatorModel::favoritesChanged})
        connect(&model_, signal, this, &SidebarView::rebuild);
    connect(&model_, &NavigatorModel::loadingChanged, this, &SidebarView::refreshLoading);
    rebuild();
}

QTreeWidgetItem* SidebarView::makeRow(QTreeWidgetItem* parent, const std::string& url, const QString& title,
                                      const QIcon& rowIcon, RowKind kind) {
    auto* item = new QTreeWidgetItem(parent);
    item->setText(0, title);  // verbatim: a folder's name is never looked up in the string tables
    item->setIcon(0, rowIcon);
    item->setData(0, urlRole, qstr(url));
    item->setData(0, kindRole, int(kind));
    item->setToolTip(0, qstr(url));
    // The arrow is always shown, so a folder not yet listed can be expanded. Expanding it is what
    // starts its listing.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (kind == RowKind::favorite) flags |= Qt::ItemIsDragEnabled;
    item->setFlags(flags);
    return item;
}

void SidebarView::fillChildren(QTreeWidgetItem* row, std::set<std::string>& expanded, const std::string& parentPath,
                               int depth) {
    // Each row's place is built downward from its parent's place, matching what `rowPath` gives,
    // without walking back up the tree.
    const std::string path = parentPath + s(row->data(0, urlRole).toString()) + "\n";
    const auto* children = model_.childrenOf(s(row->data(0, urlRole).toString()));
    // Recursion stops 64 levels below the top row, however deep the cached listings reach.
    if (children && depth < 64) {
        for (const auto& folder : *children) {
            auto* child = makeRow(row, folder, qstr(platform::Paths::fileName(folder)),
                                  icon("folder", QStyle::SP_DirIcon, style()), RowKind::subfolder);
            fillChildren(child, expanded, path, depth + 1);
        }
    }
    // The row is expanded only after its children exist, so the restored expansion has rows to
    // show.
    if (expanded.count(path)) row->setExpanded(true);
}

void SidebarView::rebuild() {
    // The rows are made anew from the model; what the user expanded and selected stays so.
    std::set<std::string> expanded;
    // The expanded places and the selection are read before `clear` destroys the rows that hold
    // them.
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->isExpanded()) expanded.insert(rowPath(*it));
    const std::string selected = currentItem() && currentItem()->isSelected() ? rowPath(currentItem()) : std::string();

    // While this flag is set, `setExpanded` calls made here do not start listings through
    // `itemExpanded`.
    rebuilding_ = true;
    clear();
    const auto section = [this](const QString& title, const char* tag) {
        auto* item = new QTreeWidgetItem(this);
        item->setText(0, title);
        item->setData(0, kindRole, int(RowKind::section));
        item->setData(0, urlRole, QString());
        // A section takes drops but cannot be selected or dragged, and its empty folder keeps it
        // out of opening and menus.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsDropEnabled);
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        f.setBold(true);
        item->setFont(0, f);
        item->setForeground(0, Theme::secondaryText(palette()));
        item->setToolTip(0, QString());
        item->setData(0, Qt::AccessibleDescriptionRole, QLatin1String(tag));
        item->setExpanded(true);
        return item;
    };
    disks_ = section(tr("Disks"), "disks");
    std::vector<QTreeWidgetItem*> newCards;
    for (const VolumeItem& volume : model_.volumes()) {
        QIcon rowIcon;
        switch (volume.kind) {
        case VolumeItem::Kind::home: rowIcon = icon("user-home", QStyle::SP_DirHomeIcon, style()); break;
        case VolumeItem::Kind::internalDisk: rowIcon = icon("drive-harddisk", QStyle::SP_DriveHDIcon, style()); break;
        case VolumeItem::Kind::external: rowIcon = icon("drive-removable-media", QStyle::SP_DriveFDIcon, style()); break;
        case VolumeItem::Kind::memoryCard: rowIcon = icon("media-flash", QStyle::SP_DriveFDIcon, style()); break;
        case VolumeItem::Kind::network: rowIcon = icon("folder-remote", QStyle::SP_DriveNetIcon, style()); break;
        }
        auto* row = makeRow(disks_, volume.folder(), qstr(volume.name), rowIcon, RowKind::volume);
        // Only a volume that can leave the machine offers Eject: never home, the system disk or a share.
        if (volume.kind == VolumeItem::Kind::external || volume.kind == VolumeItem::Kind::memoryCard)
            row->setData(0, Qt::UserRole + 10, qstr(volume.url));
        fillChildren(row, expanded, rowPath(disks_), 0);
        // A memory card starts expanded: the camera's folders are one click away.
        if (volume.kind == VolumeItem::Kind::memoryCard && known_.insert(volume.url).second) newCards.push_back(row);
    }
    favorites_ = section(tr("Favorites"), "favorites");
    const auto& folders = model_.favorites().folders();
    // With no favourites, a drop-enabled hint row still gives the section something to drop on.
    if (folders.empty()) {
        auto* hint = new QTreeWidgetItem(favorites_);
        hint->setText(0, tr("Drag folders here"));
        hint->setData(0, kindRole, int(RowKind::hint));
        hint->setFlags(Qt::ItemIsEnabled | Qt::ItemIsDropEnabled);
        hint->setForeground(0, Theme::tertiaryText(palette()));
    }
    for (std::size_t i = 0; i < folders.size(); ++i) {
        auto* row = makeRow(favorites_, folders[i], qstr(platform::Paths::fileName(folders[i])),
                            icon("starred", QStyle::SP_DialogYesButton, style()), RowKind::favorite);
        // This stores the favourite's position in the model's list, which the drag data and the
        // drop destination both use.
        row->setData(0, Qt::UserRole + 11, qulonglong(i));
        fillChildren(row, expanded, rowPath(favorites_), 0);
    }
    disks_->setExpanded(true);
    favorites_->setExpanded(true);
    // The selection is found again by place, since every row object is new; the first matching row
    // wins.
    if (!selected.empty())
        for (QTreeWidgetItemIterator it(this); *it; ++it)
            if (rowPath(*it) == selected) {
                setCurrentItem(*it);
                break;
            }
    // The flag is cleared first, so expanding a new card also reaches the `itemExpanded` handler.
    // The second `loadChildren` is then a no-op while that listing is in flight.
    rebuilding_ = false;
    for (QTreeWidgetItem* card : newCards) {
        card->setExpanded(true);
        model_.loadChildren(s(card->data(0, urlRole).toString()));
    }
    // Rows shown expanded whose folder has not been listed yet (a listing dropped with its volume).
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        const QString url = (*it)->data(0, urlRole).toString();
        if ((*it)->isExpanded() && !url.isEmpty()) model_.loadChildren(s(url));
    }
    // The rows were made without busy marks, so they are added back for folders still being
    // listed.
    refreshLoading();
}

void SidebarView::refreshLoading() {
    // While a folder is being listed its row shows a small busy mark.
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        const QString url = (*it)->data(0, urlRole).toString();
        if (url.isEmpty()) continue;
        const bool busy = model_.isLoading(s(url));
        QString text = (*it)->text(0);
        const QString mark = QStringLiteral("  …");
        // Any old mark is stripped first, so repeated refreshes never stack marks. For example,
        // "DCIM  …" becomes "DCIM" before the mark is added again.
        if (text.endsWith(mark)) text.chop(mark.size());
        (*it)->setText(0, busy ? text + mark : text);
    }
}

std::vector<QString> SidebarView::sectionTexts(int section) const {
    std::vector<QString> texts;
    // Section 0 means Disks; any other number means Favorites.
    const QTreeWidgetItem* item = section == 0 ? disks_ : favorites_;
    for (int i = 0; item && i < item->childCount(); ++i) texts.push_back(item->child(i)->text(0));
    return texts;
}

QTreeWidgetItem* SidebarView::rowFor(const std::string& folder, std::optional<RowKind> kind) const {
    // This returns the first row in tree order with that folder, and that kind when one is given.
    for (QTreeWidgetItemIterator it(const_cast<SidebarView*>(this)); *it; ++it)
        if (s((*it)->data(0, urlRole).toString()) == folder &&
            (!kind || RowKind((*it)->data(0, kindRole).toInt()) == *kind))
            return *it;
    return nullptr;
}

QMenu* SidebarView::contextMenuFor(QTreeWidgetItem* item) {
    if (!item) return nullptr;
    const std::string url = s(item->data(0, urlRole).toString());
    if (url.empty()) return nullptr;
    auto* menu = new QMenu(this);
    // A single entry toggles membership, chosen by folder key through `isFavorite`.
    if (model_.isFavorite(url)) menu->addAction(tr("Remove from Favorites"), this, [this, url] { model_.removeFavorite(url); });
    else menu->addAction(tr("Add to Favorites"), this, [this, url] { model_.addFavorite(url); });
    menu->addAction(tr("Show in File Manager"), this, [this, url] {
        if (desktop_.showInFileManager) desktop_.showInFileManager(url);
    });
    const std::string mountPoint = s(item->data(0, Qt::UserRole + 10).toString());
    // Eject needs all four: a volume row, a stored mount point, both desktop callbacks present,
    // and `canEject` agreeing.
    if (RowKind(item->data(0, kindRole).toInt()) == RowKind::volume && !mountPoint.empty() && desktop_.canEject &&
        desktop_.eject && desktop_.canEject(mountPoint)) {
        menu->addSeparator();
        menu->addAction(tr("Eject"), this, [this, mountPoint] { desktop_.eject(mountPoint); });
    }
    return menu;
}

void SidebarView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = contextMenuFor(itemAt(event->pos()));
    if (!menu) return;
    // A fresh menu is made per event, and `popup` does not block, so the menu deletes itself once
    // closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void SidebarView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QTreeWidgetItem* item = currentItem();
        const QString url = item && item->isSelected() ? item->data(0, urlRole).toString() : QString();
        if (url.isEmpty()) {
            event->ignore();  // nothing selected: the key goes on to the window
            return;
        }
        open_(s(url));
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}


bool SidebarView::dropOnFavorites(const std::vector<std::string>& paths) {
    if (paths.empty()) return false;
    // Each path is added and signalled on its own, so a drop of three folders rebuilds the tree
    // three times.
    for (const auto& path : paths) model_.addFavorite(path);
    return true;
}

bool SidebarView::isInFavorites(const QPoint& pos) const {
    const QTreeWidgetItem* item = itemAt(pos);
    // Favorites is the last section, so the empty space below it belongs to Favorites once that
    // section exists.
    if (!item) return favorites_ != nullptr;  // the empty space below the last row
    while (item->parent()) item = item->parent();
    return item == favorites_;
}

QStringList SidebarView::mimeTypes() const { return {QLatin1String(favoriteMime), QStringLiteral("text/uri-list")}; }

QMimeData* SidebarView::mimeData(const QList<QTreeWidgetItem*>& items) const {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QTreeWidgetItem* item : items) {
        if (RowKind(item->data(0, kindRole).toInt()) == RowKind::favorite)
            data->setData(favoriteMime, QByteArray::number(item->data(0, Qt::UserRole + 11).toULongLong()));
        urls.push_back(QUrl::fromLocalFile(item->data(0, urlRole).toString()));
    }
    data->setUrls(urls);
    return data;
}

void SidebarView::startDrag(Qt::DropActions supportedActions) {
    QList<QTreeWidgetItem*> items;
    for (QTreeWidgetItem* item : selectedItems())
        if (item->flags().testFlag(Qt::ItemIsDragEnabled)) items.push_back(item);
    if (items.isEmpty()) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeData(items));
    const QRect row = visualItemRect(items.front());
    drag->setPixmap(viewport()->grab(row));
    // The hot spot is the cursor's offset inside the grabbed row, so the image stays where it was
    // picked up.
    drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - row.topLeft());
    // The rows are the model's: a reorder dropped here rebuilds them, and a folder dragged out to the
    // file manager stays a favourite. Unlike the list's own drag, a move never takes rows out of the
    // view, which would hide the favourite just put in its new place.
    drag->exec(supportedActions, Qt::CopyAction);
}

void SidebarView::dragEnterEvent(QDragEnterEvent* event) {
    // A drag is accepted if it carries a favourite index or any URLs; `dragMoveEvent` and
    // `dropEvent` then restrict where it may land.
    if (event->mimeData()->hasFormat(favoriteMime) || event->mimeData()->hasUrls()) event->acceptProposedAction();
    else event->ignore();
}

void SidebarView::dragMoveEvent(QDragMoveEvent* event) {
    // Only "Favorites" takes drops; "Disks" takes none.
    if (isInFavorites(event->position().toPoint())) {
        // The base handler runs first for its drop indicator and autoscroll, then the proposed
        // action is accepted over whatever it decided.
        QTreeWidget::dragMoveEvent(event);
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void SidebarView::dropEvent(QDropEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (!isInFavorites(pos)) {
        event->ignore();
        return;
    }
    const QMimeData* data = event->mimeData();
    // Only a drag from this view counts as a reorder; the same type from elsewhere falls through
    // to adding its URLs.
    if (data->hasFormat(favoriteMime) && event->source() == this) {
        const std::size_t from = data->data(favoriteMime).toULongLong();
        // The destination: before the favourite dropped on (after it in its lower half), else the end.
        std::size_t to = model_.favorites().folders().size();
        const QTreeWidgetItem* target = itemAt(pos);
        while (target && target->parent() && target->parent() != favorites_) target = target->parent();
        if (target && RowKind(target->data(0, kindRole).toInt()) == RowKind::favorite) {
            to = target->data(0, Qt::UserRole + 11).toULongLong();
            // For example, dropping index 0 on the lower half of favourite 2 gives `to` = 3, so
            // `moveFavorites({0}, 3)` is called. A drop on the hint or the empty space gives the
            // end of the list.
            if (pos.y() > visualItemRect(target).center().y()) ++to;
        }
        event->setDropAction(Qt::MoveAction);
        event->accept();
        model_.moveFavorites({from}, to);
        return;
    }
    if (dropOnFavorites(localPaths(data))) {
        // Folders from outside are marked as copied, so the source never removes them.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace corvane
