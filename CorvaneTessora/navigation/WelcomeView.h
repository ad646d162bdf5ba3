// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneAppKit/Background.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace corvane {

class FolderDropZone;
class RecentFoldersView;

// What the window shows while no tab is open: the brand mark, the target for a dropped shoot
// folder (or a click for the open panel), the link to the guide and the recent folders with their
// photo counts. Everything it opens goes to `open` (the session's), so a photo opens its folder
// on that photo.
class WelcomeView final : public QWidget {
    Q_OBJECT
public:
    using Open = std::function<void(const std::string& path)>;
    using Panel = std::function<std::optional<std::string>(QWidget* parent)>;

    // The photo counts run through `submit`, the shared background pool when none is given.
    WelcomeView(Open open, Panel panel, std::function<void()> openGuide, QWidget* parent = nullptr,
                Background::Submit submit = {});

    // The session's recent folders, oldest first; the cards show the three newest.
    void setRecentFolders(const std::vector<std::string>& folders);

    // A drop of file paths: the first opens, the rest are ignored; false for an empty drop.
    bool takeDrop(const std::vector<std::string>& paths);
    RecentFoldersView* recent() const { return recent_; }
    void clickGuide();

    // The photos a recent card counts: the folder's own photos, none when nothing exists there.
    static std::optional<std::int64_t> countPhotos(const std::string& folder);
    // A card's count as it reads ("3,000 photos"), grouped as the user's locale groups numbers.
    static QString countLabel(std::int64_t count);

protected:
    // Shown (the last tab closed): the folders may have changed since the cards were counted
    // while the screen was hidden (rejects set aside, photos added), so they count them again.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Open open_;
    Background::Submit submit_;
    bool fresh_ = false;  // the cards were counted while the screen has been showing
    std::function<void()> openGuide_;
    // The recent cards' width and arrangement for the room across.
    void fitRecent();
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    FolderDropZone* zone_ = nullptr;
    RecentFoldersView* recent_ = nullptr;
    std::vector<std::string> folders_;
};

}  // namespace corvane
