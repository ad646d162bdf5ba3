// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QTreeWidget>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QMenu;

namespace corvane {

class NavigatorModel;

// The main window's side column: "Disks" (home, the disks, the memory cards, the network
// volumes) and "Favorites" (folders dropped there, reorderable by dragging). Every row is a folder
// that expands to its subfolders, listed on demand; a click on a row's label opens its folder.
class SidebarView final : public QTreeWidget {
    Q_OBJECT
public:
    using Open = std::function<void(const std::string& folder)>;
    // The file manager and the eject command of a volume row's menu.
    struct Desktop {
        std::function<void(const std::string& path)> showInFileManager;
        // Whether a volume can be ejected here, and ejecting it; absent: no Eject item.
        std::function<bool(const std::string& mountPoint)> canEject;
        std::function<void(const std::string& mountPoint)> eject;
    };

    SidebarView(NavigatorModel& model, Open open, Desktop desktop, QWidget* parent = nullptr);

    enum Role { urlRole = Qt::UserRole + 1, kindRole };
    enum class RowKind { section, hint, volume, favorite, subfolder };

    // For tests: the top rows of a section ("Disks" or "Favorites") by their texts, a row found
    // by its folder, and the context menu of a row.
    std::vector<QString> sectionTexts(int section) const;
    QTreeWidgetItem* rowFor(const std::string& folder, std::optional<RowKind> kind = std::nullopt) const;
    QMenu* contextMenuFor(QTreeWidgetItem* item);
    // The drop of file paths on "Favorites": each is added (a file adds its folder); false when empty.
    bool dropOnFavorites(const std::vector<std::string>& paths);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;

private:
    void rebuild();
    void fillChildren(QTreeWidgetItem* row, std::set<std::string>& expanded, const std::string& path, int depth);
    QTreeWidgetItem* makeRow(QTreeWidgetItem* parent, const std::string& url, const QString& title, const QIcon& icon,
                             RowKind kind);
    void refreshLoading();
    bool isInFavorites(const QPoint& pos) const;

    NavigatorModel& model_;
    Open open_;
    Desktop desktop_;
    QTreeWidgetItem* disks_ = nullptr;
    QTreeWidgetItem* favorites_ = nullptr;
    std::set<std::string> known_;  // volume rows seen before: a card's row starts expanded only when new
    bool rebuilding_ = false;
};

}  // namespace corvane
