// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "sidecars/UnwrittenSidecars.h"

#include <QLabel>
#include <QPoint>

#include <cstddef>
#include <optional>
#include <string>

namespace corvane {

class SidecarSync;

// The small sidecar indicator of the grid and viewer bars: "XMP: all written", the count being
// written, or the count of photos whose sidecars are not written, in orange once none is pending;
// its tooltip explains what the sidecars are for, or names the photos not written and why. An open
// tooltip follows the counts and the reasons as they change under it.
class XMPStatus final : public QLabel {
    Q_OBJECT
public:
    explicit XMPStatus(SidecarSync& sync, QWidget* parent = nullptr);
    // Shown whatever the counts (the grid bar), or only while writes are pending or failed (the viewer bar).
    void setAlwaysShown(bool always);
    void update(std::int64_t pending, std::int64_t failed);

    // The tooltip over unwritten sidecars: the first few photos with their reasons (and their folder
    // when it is not the one shown), how many more, and when they are written again.
    static QString unwrittenText(const UnwrittenSidecars& unwritten, const std::string& shownFolder);
    static constexpr std::size_t namedPhotos = 5;

protected:
    bool event(QEvent* event) override;

private:
    SidecarSync& sync_;
    bool always_ = true;
    // Where this indicator's tooltip was shown, while it may still be showing.
    std::optional<QPoint> tipAt_;
};

}  // namespace corvane
