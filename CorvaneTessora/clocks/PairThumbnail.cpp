// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/clocks/PairThumbnail.h"

#include "CorvaneTessora/grid/ThumbnailImage.h"
#include "MediaPreview/DecoderSettings.h"
#include "MediaPreview/PreviewDecoder.h"
#include "platform/Paths.h"
#include "platform/TaskPool.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

namespace {
// Fixed size of the picture label in points; show() fits the picture into this box multiplied by
// the screen's device pixel ratio.
constexpr int maxWidth = 220;
constexpr int maxHeight = 130;
}  // namespace

PairThumbnail::PairThumbnail(std::string url, QWidget* parent) : QWidget(parent), url_(std::move(url)) {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    picture_ = new QLabel(this);
    picture_->setFixedSize(maxWidth, maxHeight);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setAutoFillBackground(true);
    picture_->setBackgroundRole(QPalette::Midlight);
    layout->addWidget(picture_, 0, Qt::AlignHCenter);
    auto* name = new QLabel(QString::fromStdString(platform::Paths::fileName(url_)), this);
    QFont small = name->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    name->setFont(small);
    name->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(name, 0, Qt::AlignHCenter);

    // Two guards cover a widget that dies before the task ends. `alive` expires once the widget's
    // alive_ member is destroyed, so the worker can skip its work. `view` turns null on
    // destruction and is checked on the main thread, where the widget lives.
    QPointer<PairThumbnail> view(this);
    std::weak_ptr<bool> alive = alive_;
    platform::TaskPool::background().submit([view, alive, url = url_] {
        // Checked before decoding, so a view that is already gone costs no decode.
        if (!alive.lock()) return;
        const PreviewDecoder decoder(std::make_shared<DecoderSettings>(true));
        auto decoded = decoder.decode(url, PreviewLevel::thumbnail(decodeSide));
        QImage image;
        // copy() gives the queued image its own pixels, separate from `decoded`, which ends with
        // this task.
        if (decoded && !decoded->image.isNull()) image = toQImage(decoded->image).copy();
        // A failed or empty decode posts nothing, so the grey placeholder stays.
        if (image.isNull() || !alive.lock()) return;
        // Queued to the application object, so the lambda runs on the main thread, where widgets
        // may be touched.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [view, image] {
                if (view) view->show(image);
            },
            Qt::QueuedConnection);
    });
}

PairThumbnail::~PairThumbnail() = default;

void PairThumbnail::show(const QImage& image) {
    // Turns off the Midlight placeholder fill now that a picture covers the label.
    picture_->setAutoFillBackground(false);
    // Scaled for the screen's pixels, not its points: the picture is decoded at twice the size so
    // that it stays sharp on a high-density screen.
    const qreal ratio = std::max<qreal>(1, picture_->devicePixelRatioF());
    // Example: at ratio 2 the box is 440×260 pixels, a 3:2 image scales to 390×260, and with the
    // pixmap's ratio set to 2 it is drawn as 195×130 points.
    QPixmap pixmap = QPixmap::fromImage(image.scaled(qRound(maxWidth * ratio), qRound(maxHeight * ratio), Qt::KeepAspectRatio,
                                                     Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    picture_->setPixmap(pixmap);
}

}  // namespace corvane
