// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/XMPStatus.h"

#include "CorvaneAppKit/Theme.h"
#include "CorvaneTessora/cull/SidecarSync.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QHelpEvent>
#include <QStringList>
#include <QToolTip>

#include <algorithm>

namespace corvane {

// Both signals run the same refresh from the sync's current counts. The direct call then sets the
// text, colour, tooltip and visibility before any signal arrives.
XMPStatus::XMPStatus(SidecarSync& sync, QWidget* parent) : QLabel(parent), sync_(sync) {
    setObjectName("xmpStatus");
    setFont(Theme::monospacedCallout());
    connect(&sync_, &SidecarSync::pendingChanged, this, [this] { update(sync_.pending(), sync_.failed()); });
    connect(&sync_, &SidecarSync::failedChanged, this, [this] { update(sync_.pending(), sync_.failed()); });
    update(sync_.pending(), sync_.failed());
}

// Refreshes with the current counts, so the new visibility rule takes effect at once rather than
// at the next count change.
void XMPStatus::setAlwaysShown(bool always) {
    always_ = always;
    update(sync_.pending(), sync_.failed());
}

void XMPStatus::update(std::int64_t pending, std::int64_t failed) {
    setText(SidecarSync::statusText(pending, failed));
    // The bar's palette, not the label's own: once the orange was set, the label's text colour is orange.
    const QPalette bar = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    // Orange only while failures remain and nothing is pending: pending 2 and failed 1 still uses
    // the bar's secondary text colour. HexArgb keeps that colour's alpha in the style sheet.
    const QColor colour = failed > 0 && pending == 0 ? QColor(255, 149, 0) : Theme::secondaryText(bar);
    setStyleSheet(QStringLiteral("color: %1;").arg(colour.name(QColor::HexArgb)));
    const QString before = toolTip();
    // With no failures, the tooltip is the fixed explanation. Otherwise it lists the unwritten
    // photos relative to the folder on screen.
    setToolTip(failed <= 0 ? tr("Stars, colors, picks and rejects go into the XMP sidecars that Lightroom, Bridge "
                                "and Capture One read.")
                           : unwrittenText(sync_.unwritten(), sync_.shownFolder()));
    // A tooltip already open keeps the text it was shown with unless it is shown again.
    if (tipAt_ && toolTip() != before && QToolTip::isVisible() && QToolTip::text() == before)
        QToolTip::showText(*tipAt_, toolTip(), this);
    // The grid bar (always shown) stays visible at 0 pending and 0 failed. The viewer bar hides in
    // that case.
    setVisible(always_ || pending > 0 || failed > 0);
}

bool XMPStatus::event(QEvent* event) {
    // Keeps the global position of a tooltip request so that update can re-show changed text
    // there. Leave or Hide drops it, so a later count change cannot pop a tooltip up after the
    // pointer has gone.
    if (event->type() == QEvent::ToolTip) tipAt_ = static_cast<QHelpEvent*>(event)->globalPos();
    else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) tipAt_.reset();
    return QLabel::event(event);
}

QString XMPStatus::unwrittenText(const UnwrittenSidecars& unwritten, const std::string& shownFolder) {
    const std::vector<UnwrittenSidecars::Entry> entries = unwritten.entries(shownFolder);
    // The opening and closing lines speak of what is listed: writes that failed, photos set aside
    // (which get their marks only once they are back), or both.
    const auto setAside = std::count_if(entries.begin(), entries.end(), [](const UnwrittenSidecars::Entry& entry) {
        // Counts the entries held back because their photo was set aside, not because a write
        // failed.
        return entry.reason == SidecarSync::setAsideReason;
    });
    // True when any entry is not set aside, and also when the list is empty. Three entries with
    // one set aside give true; two entries both set aside give false.
    const bool failedWrites = entries.empty() || std::size_t(setAside) < entries.size();
    QStringList lines;
    // The opening sentence is chosen three ways: none set aside, all set aside, or a mix of
    // failures and set-aside photos.
    if (setAside == 0)
        lines << tr("Some sidecars could not be written (read-only folder, disk removed or damaged "
                    "sidecar). The ratings are kept in Corvane Tessora.");
    else if (!failedWrites)
        lines << tr("Some sidecars are not written yet: their photos are set aside. The ratings are kept in "
                    "Corvane Tessora.");
    else
        lines << tr("Some sidecars could not be written (read-only folder, disk removed, damaged sidecar or "
                    "photo set aside). The ratings are kept in Corvane Tessora.");
    // With no entries, only the opening sentence is returned, without the blank lines, names or
    // closing notes.
    if (entries.empty()) return lines.front();
    lines << QString();
    // At most namedPhotos (5) photos are named. With 8 entries, 5 are listed, then "and 3 more".
    const std::size_t named = std::min(entries.size(), namedPhotos);
    for (std::size_t i = 0; i < named; ++i) {
        const UnwrittenSidecars::Entry& entry = entries[i];
        const QString name = QString::fromStdString(platform::Paths::fileName(entry.photo));
        const QString reason = SidecarSync::reasonText(entry.reason);
        const std::string folder = platform::Paths::parent(entry.photo);
        // The folder is added only when the photo's parent differs, as text, from the shown
        // folder.
        lines << (folder == shownFolder ? tr("%1: %2").arg(name, reason)
                                        : tr("%1 in %2: %3").arg(name, QString::fromStdString(folder), reason));
    }
    // %Ln picks the plural form from the count of photos left unnamed.
    if (entries.size() > named) lines << tr("and %Ln more", nullptr, static_cast<int>(entries.size() - named));
    lines << QString();
    // With a mix, both closing notes appear, and the rewrite note then starts with "The others".
    if (setAside > 0)
        lines << tr("A photo set aside gets its marks once Undo or Photo › Restore Moved Rejects brings it back.");
    if (setAside == 0)
        lines << tr("They are written again when their folder is opened, or as soon as another mark is written there.");
    else if (failedWrites)
        lines << tr("The others are written again when their folder is opened, or as soon as another mark is written "
                    "there.");
    // The empty strings added above become blank lines that separate the opening, the list and the
    // closing notes.
    return lines.join(QLatin1Char('\n'));
}

}  // namespace corvane
