// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/XMPStatus.h"

#include "CorvaneAppKit/Theme.h"
#include "CorvaneTessora/cull/SidecarSync.h"

namespace corvane {

XMPStatus::XMPStatus(SidecarSync& sync, QWidget* parent) : QLabel(parent), sync_(sync) {
    setObjectName("xmpStatus");
    setFont(Theme::monospacedCallout());
    connect(&sync_, &SidecarSync::pendingChanged, this, [this] { update(sync_.pending(), sync_.failed()); });
    connect(&sync_, &SidecarSync::failedChanged, this, [this] { update(sync_.pending(), sync_.failed()); });
    update(sync_.pending(), sync_.failed());
}

void XMPStatus::setAlwaysShown(bool always) {
    always_ = always;
    update(sync_.pending(), sync_.failed());
}

void XMPStatus::update(std::int64_t pending, std::int64_t failed) {
    setText(SidecarSync::statusText(pending, failed));
    const QColor colour = failed > 0 && pending == 0 ? QColor(255, 149, 0) : Theme::secondaryText(palette());
    setStyleSheet(QStringLiteral("color: %1;").arg(colour.name(QColor::HexArgb)));
    setToolTip(failed <= 0 ? tr("Stars, colors, picks and rejects go into the XMP sidecars that Lightroom, Bridge "
                                "and Capture One read.")
                           : tr("Some sidecars could not be written (read-only folder, disk removed or damaged "
                                "sidecar). The ratings are kept in Corvane Tessora."));
    setVisible(always_ || pending > 0 || failed > 0);
}

}  // namespace corvane
