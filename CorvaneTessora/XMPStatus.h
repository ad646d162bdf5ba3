// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QLabel>

namespace corvane {

class SidecarSync;

// The small sidecar indicator of the grid and viewer bars: "XMP: all written", the count being
// written, or the count not written in orange once writes failed and none is pending; its tooltip
// explains what the sidecars are for, or why some were not written.
class XMPStatus final : public QLabel {
    Q_OBJECT
public:
    explicit XMPStatus(SidecarSync& sync, QWidget* parent = nullptr);
    // Shown whatever the counts (the grid bar), or only while writes are pending or failed (the viewer bar).
    void setAlwaysShown(bool always);
    void update(std::int64_t pending, std::int64_t failed);

private:
    SidecarSync& sync_;
    bool always_ = true;
};

}  // namespace corvane
