// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Image.h"

#include <QImage>

namespace corvane {

// A decoded image as a QImage over the same pixels, without a copy: the QImage keeps the pixels
// alive for as long as it (or a copy of it) lives. A null image for a null one.
inline QImage toQImage(const platform::Image& image) {
    if (image.isNull()) return {};
    auto* hold = new std::shared_ptr<const void>(image.keepAlive());
    return QImage(image.data(), image.width(), image.height(), static_cast<qsizetype>(image.stride()),
                  image.opaque() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied,
                  [](void* held) { delete static_cast<std::shared_ptr<const void>*>(held); }, hold);
}

}  // namespace corvane
