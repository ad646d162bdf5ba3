// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QWidget>

#include <functional>
#include <string>

class QBoxLayout;
class QLabel;
class QSlider;
class QToolButton;

namespace corvane {

class BrowseModel;
class CullController;
class GridController;
class LevelCoordinator;
class NoMatchView;
class SidecarSync;
class ViewerController;
class PhotoLayerView;
class XMPStatus;
class FolderMessageView;

// The grid screen: the thumbnail grid over a bar with the counter line, the XMP indicator and the
// thumbnail-size slider, and the no-match view over the grid when nothing passes. Shows and
// forwards only.
class GridScreenWithBar final : public QWidget {
    Q_OBJECT
public:
    GridScreenWithBar(GridController& grid, CullController& cull, SidecarSync& sidecars, LevelCoordinator& coordinator,
                      QWidget* parent = nullptr);
    QString counterText() const;
    // Laid over the grid while the folder has photos and the filter and searches leave none.
    NoMatchView* noMatch() const { return noMatch_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void placeBar();
    void placeNoMatch();
    static constexpr int barHeight = 28;

    GridController& grid_;
    CullController& cull_;
    LevelCoordinator& coordinator_;
    QWidget* bar_ = nullptr;
    QBoxLayout* barRow_ = nullptr;
    QWidget* texts_ = nullptr;
    QBoxLayout* textsRow_ = nullptr;
    QLabel* counter_ = nullptr;
    XMPStatus* xmp_ = nullptr;
    NoMatchView* noMatch_ = nullptr;
    QSlider* slider_ = nullptr;
};

// The viewer screen: the photo with its message layer (no photos, an unreadable photo, a removed
// disk) and a bar floating at its lower left with the zoom menu, the counter line, the XMP
// indicator while writes are owed and the filter badge while the filter narrows.
class ViewerScreen final : public QWidget {
    Q_OBJECT
public:
    ViewerScreen(ViewerController& viewer, PhotoLayerView& view, CullController& cull, SidecarSync& sidecars,
                 BrowseModel& browse, std::function<void(const std::string&)> open, QWidget* parent = nullptr,
                 std::function<void()> showAll = {});
    // The message over the photo (its title), empty when none.
    QString message() const;
    FolderMessageView& messageView() const { return *message_; }
    // The note in the bar on a photo shown only in part, empty when none.
    QString notice() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    // The bar at the bottom left, lifted above the marks when it would reach under them.
    void placeBar();
    static constexpr int marksClearance = 40;

    ViewerController& viewer_;
    CullController& cull_;
    BrowseModel& browse_;
    PhotoLayerView& view_;
    QWidget* bar_ = nullptr;
    QBoxLayout* barRow_ = nullptr;
    QBoxLayout* statusRow_ = nullptr;
    QToolButton* zoom_ = nullptr;
    QLabel* counter_ = nullptr;
    QLabel* filterBadge_ = nullptr;
    QLabel* notice_ = nullptr;
    FolderMessageView* message_ = nullptr;
    XMPStatus* xmp_ = nullptr;
};

}  // namespace corvane
