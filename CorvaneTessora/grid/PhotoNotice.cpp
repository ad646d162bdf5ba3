// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/PhotoNotice.h"

namespace corvane {

// Only the damaged flag decides whether a photo counts as whole. When it is set, rawDataCut picks
// cutRaw over damaged; on an undamaged preview rawDataCut is ignored. This function never yields
// undevelopable, unreadable or gone.
PhotoCondition PhotoNotice::of(const DecodedPreview& preview) {
    if (!preview.damaged) return PhotoCondition::whole;
    return preview.rawDataCut ? PhotoCondition::cutRaw : PhotoCondition::damaged;
}

// Damaged and cutRaw share one title; `detail` and `overlayLine` are where the two differ.
std::optional<QString> PhotoNotice::title(PhotoCondition condition) {
    switch (condition) {
    case PhotoCondition::whole: return std::nullopt;
    case PhotoCondition::damaged:
    case PhotoCondition::cutRaw: return tr("This photo can't be read whole");
    case PhotoCondition::undevelopable: return tr("This RAW can't be developed");
    case PhotoCondition::unreadable: return tr("This photo can't be read");
    case PhotoCondition::gone: return tr("This photo is no longer in its folder");
    }
    // Reached only by a value outside the six named cases, since each named case returns.
    return std::nullopt;
}

// Each sentence puts the file's name in place of %1 through `QString::arg`.
std::optional<QString> PhotoNotice::detail(PhotoCondition condition, const QString& fileName) {
    switch (condition) {
    case PhotoCondition::whole: return std::nullopt;
    case PhotoCondition::damaged:
        return tr("%1 may be damaged or still being copied. Only its embedded thumbnail can be shown.").arg(fileName);
    case PhotoCondition::cutRaw:
        return tr("The image data of %1 runs past the end of the file, as after an interrupted copy. Only its embedded "
                  "previews can be shown.")
            .arg(fileName);
    case PhotoCondition::undevelopable:
        return tr("The sensor data of %1 is missing or damaged, as after an interrupted copy. Its embedded preview is shown.")
            .arg(fileName);
    // Unreadable and gone have nothing to show, so they point the user to the arrows instead of a
    // preview.
    case PhotoCondition::unreadable: return tr("%1 may be damaged or still being copied. Use the arrows to go on.").arg(fileName);
    case PhotoCondition::gone:
        return tr("%1 was moved, renamed or deleted since its folder was opened. Use the arrows to go on.").arg(fileName);
    }
    return std::nullopt;
}

QString PhotoNotice::damagedTag() { return tr("Damaged"); }

// Gives a line only for the conditions where some picture is still shown; a whole, unreadable or
// gone photo gets none.
std::optional<QString> PhotoNotice::overlayLine(PhotoCondition condition) {
    switch (condition) {
    case PhotoCondition::damaged: return tr("damaged file: only its embedded thumbnail can be shown");
    case PhotoCondition::cutRaw: return tr("damaged file: its image data is cut short");
    case PhotoCondition::undevelopable: return tr("the RAW can't be developed: its sensor data is missing or damaged");
    case PhotoCondition::whole:
    case PhotoCondition::unreadable:
    case PhotoCondition::gone: break;
    }
    return std::nullopt;
}

}  // namespace corvane
