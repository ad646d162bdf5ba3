// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/cull/MarksText.h"
#include "CorvaneTessora/grid/PhotoSurface.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMenu;

namespace corvane {

class ViewerController;

// The drawing surface and input handler of the one-by-one viewer: the photo, the information
// overlay, the loupe and the marks label, painted in this order. The photo is scaled once when the
// image, the zoom or the size changes (an area filter for reductions), never on every paint; at
// zooms above 1 only the visible part is drawn. Keys, pinches, Ctrl+wheel and clicks go to its
// `ViewerController`; dropped folders and photos go to `onDrop`. Main thread only.
//
// The window that shows the viewer owns this widget; the controller draws on it and the widget
// holds the controller weakly.
class PhotoLayerView final : public QWidget, public PhotoSurface {
    Q_OBJECT

public:
    explicit PhotoLayerView(QWidget* parent = nullptr);
    ~PhotoLayerView() override;

    // Hooks installed by the window and the cull controller.
    std::function<void(const std::string& path)> onDrop;       // a dropped folder or photo
    CullKeyHook onCullKey;                                     // true: a marking key, handled
    ContextMenuProvider contextMenu;                           // the photo's context menu

    void setController(ViewerController* controller) override;
    ViewerController* controller() const { return controller_; }

    bool showsLoupe() const override { return loupePoint_.has_value(); }
    std::optional<QPointF> loupePoint() const { return loupePoint_; }
    void layoutPhoto() override;
    void updateLoupe() override;
    void hideLoupe() override;
    void setOverlay(const QString& text) override;
    void showMarks(const Marks& marks, const std::optional<QString>& stackLabel) override;
    void flush() override;
    std::optional<double> fitScale() const override;
    void takeFocus() override;
    void setOnCullKey(CullKeyHook hook) override { onCullKey = std::move(hook); }
    void setContextMenu(ContextMenuProvider menu) override { contextMenu = std::move(menu); }
    PreviewLevel screenLevel() const override;

    // What is drawn, for tests: the photo's frame (logical pixels), the overlay's and the marks'
    // frames (empty while hidden), the loupe's frame (empty while hidden) and the texts.
    QRectF photoFrame() const { return photoFrame_; }
    QRectF overlayFrame() const { return overlayVisible_ ? overlayFrame_ : QRectF(); }
    QRectF loupeFrame() const { return loupeVisible_ ? loupeFrame_ : QRectF(); }
    QRectF marksFrame() const { return marksVisible_ ? marksFrame_ : QRectF(); }
    QString overlayText() const { return overlayText_; }
    // The information overlay: its font, its box's distance from the view's corner and the margins
    // of its text inside the box.
    static QFont overlayFont();
    static constexpr double overlayInset = 12;
    static constexpr QSizeF overlayPadding{6, 4};
    static constexpr int overlayFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    QString shownMarksText() const;
    // The photo as last scaled for painting; its scalings since construction.
    const QImage& scaledPhoto() const { return scaled_; }
    int scalings() const { return scalings_; }

protected:
    void photoChanged() override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The image's size in logical pixels at 100 %: a preview smaller than the sensor image stands
    // for the sensor image, one sensor pixel per device pixel.
    QSizeF actualSize() const;
    double scale() const;
    void rescale();
    void layoutOverlay();
    void layoutMarks();
    qreal labelGap() const;
    void watchWindow();
    void tellScreen();

    QPointer<ViewerController> controller_;
    QImage source_;        // the current preview's pixels, shared, never copied
    QImage scaled_;        // the photo ready to paint (null: paint `source_` through a scale)
    QSize scaledFor_;      // the device size `scaled_` was made for
    bool needsScale_ = true;
    int scalings_ = 0;
    QRectF photoFrame_;

    QString overlayText_;
    QRectF overlayFrame_;
    bool overlayVisible_ = false;

    std::optional<QPointF> loupePoint_;
    QImage loupeImage_;
    QRectF loupeFrame_;
    bool loupeVisible_ = false;

    MarksText marks_;
    QString stackLabel_;
    QFont stackFont_;
    QRectF marksFrame_;
    bool marksVisible_ = false;

    QPointF dragFrom_;
    QPointer<QWindow> watchedWindow_;
    std::vector<QMetaObject::Connection> windowConnections_;
};

}  // namespace corvane
