// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "MediaPreview/DecodedPreview.h"

#include <QCoreApplication>
#include <QString>

#include <optional>
#include <string>

namespace corvane {

// What can be shown of a photo, as far as the decodes so far tell: all of it; only a stand-in
// because its file is damaged (a JPEG cut short shows its embedded thumbnail); only its embedded
// previews because its file is a RAW cut short (its image data runs past the end of the file); its
// embedded preview while its RAW cannot be developed (the sensor data is missing or damaged);
// nothing at all; or nothing because its file is no longer where it was listed (moved, renamed or
// deleted since, or its folder was).
enum class PhotoCondition { whole, damaged, cutRaw, undevelopable, unreadable, gone };

// The words the viewer, the grid and the inspector use for a photo that is not whole, so that the
// three say the same thing.
class PhotoNotice {
    Q_DECLARE_TR_FUNCTIONS(corvane::PhotoNotice)
public:
    // What a decoded preview tells of its photo's file: whole, damaged or a RAW cut short.
    static PhotoCondition of(const DecodedPreview& preview);
    // The one-line title; none for a whole photo.
    static std::optional<QString> title(PhotoCondition condition);
    // The sentence that explains it, naming the file; none for a whole photo.
    static std::optional<QString> detail(PhotoCondition condition, const QString& fileName);
    // The short tag a grid cell puts on a damaged photo's thumbnail.
    static QString damagedTag();
    // The overlay's line for a stand-in or an undevelopable RAW; none otherwise.
    static std::optional<QString> overlayLine(PhotoCondition condition);
};

}  // namespace corvane
