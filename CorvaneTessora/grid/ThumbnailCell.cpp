// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/ThumbnailCell.h"

#include "CorvaneTessora/cull/MarksText.h"
#include "CorvaneTessora/grid/PhotoNotice.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace corvane::ThumbnailCell {

namespace {

// White runs from 0 to 1, and the three channels are equal, so every colour made here is a grey.
QColor grey(double white, double alpha = 1) { return QColor::fromRgbF(float(white), float(white), float(white), float(alpha)); }

// The marks text of each combination of marks, made once: a grid shows the same few over and over.
struct LaidOutMarks {
    MarksText text;
    double width = 0;
    double baseline = 0;  // from the middle of the line down to the baseline
};

// Lays out each combination of marks once and keeps it. Entries are never removed, so the map
// grows with the number of distinct combinations. Returned references stay valid because an
// unordered map's elements do not move on rehash.
const LaidOutMarks& laidOut(const Marks& marks) {
    static std::unordered_map<Marks, LaidOutMarks> made;  // main thread only, as all painting
    auto found = made.find(marks);
    if (found == made.end()) {
        // The grid is always dark, whatever the application's palette.
        LaidOutMarks entry{marksText(marks, 11, true)};
        entry.width = entry.text.width();
        const QFontMetricsF metrics(entry.text.font);
        // Distance from the line's middle to the baseline. With ascent 10 and descent 3 it is 3.5,
        // so a baseline 3.5 below a box's middle spans the glyphs from 6.5 above to 6.5 below it.
        entry.baseline = (metrics.ascent() - metrics.descent()) / 2;
        found = made.emplace(marks, std::move(entry)).first;
    }
    return found->second;
}

// A small tag over the photo (a stack, a damaged file): a coloured plate with its label in white.
void drawCellTag(QPainter& painter, const QRectF& tag, const QColor& fill, const QString& label, const QFont& font) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(tag, 3, 3);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font);
    painter.setPen(grey(1.0, 0.95));
    painter.drawText(tag, Qt::AlignCenter, label);
}

}  // namespace

// The cell stacks a photo frame inset 4, a 15-high marks row and a 15-high name row. In a 160 ×
// 180 cell the frame is 152 × 144 ending at 148, the marks take 149–164 and the name 164–179.
QRectF photoFrame(QSizeF size) { return {4, 4, size.width() - 8, size.height() - 36}; }
QRectF marksRect(QSizeF size) { return {2, size.height() - 31, size.width() - 4, 15}; }
QRectF nameRect(QSizeF size) { return {2, size.height() - 16, size.width() - 4, 15}; }

// A 44-high band across the whole cell, centred on the photo frame's middle, for the reject cross.
QRectF crossRect(QSizeF size) {
    const QRectF frame = photoFrame(size);
    return {0, frame.center().y() - 22, size.width(), 44};
}

// Without an image size the whole frame is the target; a side under one pixel gives none.
// Otherwise the image is fitted and centred: 6000 × 4000 in a 152 × 144 frame scales by about
// 0.0253 to 152 × 101.3, about 21.3 below the frame's top.
std::optional<QRectF> imageRect(QRectF frame, std::optional<QSizeF> imageSize) {
    if (!imageSize) return frame;
    if (imageSize->width() < 1 || imageSize->height() < 1) return std::nullopt;
    const double scale = std::min(frame.width() / imageSize->width(), frame.height() / imageSize->height());
    const QSizeF drawn = *imageSize * scale;
    return QRectF(frame.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
}

// The k-th card behind a closed stack, shifted 3k right and 3k up.
QRectF cardRect(QRectF image, int k) { return image.translated(3 * k, -3 * k); }

// The width is the text plus 10 of padding, at most the frame less 8. For a frame 4..156 and an
// image starting at 40, a text of 90 gives width 100 at left 44. A text of 140 gives width 144,
// and the tag moves out to left max(8, min(44, 8)) = 8.
QRectF tagRect(QRectF frame, QRectF image, double textWidth) {
    const double room = std::max(frame.width() - 8, 0.0);
    const double width = std::min(room, std::ceil(textWidth) + 10);
    // At the image's corner where it fits there; a wider tag moves left into the frame beside a
    // narrow (portrait) image rather than being cut.
    const double left = std::max(frame.left() + 4, std::min(image.left() + 4, frame.right() - 4 - width));
    return {left, image.top() + 4, width, 14};
}

// The room is the frame less 8 of insets and 10 of padding, as in `tagRect`. The full label is
// kept when it fits or when no compact one exists. Otherwise the compact label is used, and either
// one is elided at the right if still too wide.
QString tagText(const StackBadge& badge, QRectF frame, const QFont& font) {
    const QFontMetricsF metrics(font);
    const double room = frame.width() - 8 - 10;
    const QString label = QString::fromStdString(badge.label);
    if (metrics.horizontalAdvance(label) <= room || badge.compact.empty()) return metrics.elidedText(label, Qt::ElideRight, room);
    return metrics.elidedText(QString::fromStdString(badge.compact), Qt::ElideRight, room);
}

// Sits at the image's bottom-left, 18 above its bottom. The width is clamped at 0, so a very small
// image gives an empty tag rather than a negative one.
QRectF damagedTagRect(QRectF image, double textWidth) {
    const double width = std::min(image.width() - 8, std::ceil(textWidth) + 10);
    return {image.left() + 4, image.bottom() - 18, std::max(width, 0.0), 14};
}

Style::Style() {
    // Sizes are in the toolkit's device-independent pixels, the unit every geometry of the grid uses.
    nameFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    nameFont.setPixelSize(10);
    nameFont.setWeight(QFont::Normal);
    crossFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    crossFont.setPixelSize(34);
    tagFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    tagFont.setPixelSize(10);
    tagFont.setWeight(QFont::DemiBold);
    noticeFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    noticeFont.setPixelSize(11);
}

const Style& style() {
    static const Style shared;
    return shared;
}

// Elided in the middle so a long name keeps its start and its extension, within the same width
// less 4 as `nameRect`.
QStaticText nameText(const QString& fileName, double cellWidth) {
    const QFont& font = style().nameFont;
    QStaticText text(QFontMetricsF(font).elidedText(fileName, Qt::ElideMiddle, cellWidth - 4));
    text.setTextFormat(Qt::PlainText);
    text.setPerformanceHint(QStaticText::AggressiveCaching);
    text.prepare(QTransform(), font);
    return text;
}

const QStaticText& sharedText(const QString& text, const QFont& font) {
    // Main thread only, as all painting of widgets.
    static QHash<QString, QStaticText> texts;
    // The font's key joins the text, so one string in two fonts gets two entries; the newline
    // keeps the two parts apart. Entries are never removed.
    const QString key = text + QLatin1Char('\n') + font.key();
    auto found = texts.find(key);
    if (found == texts.end()) {
        QStaticText laidOut(text);
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
        laidOut.prepare(QTransform(), font);
        found = texts.insert(key, laidOut);
    }
    return *found;
}

// Static text is drawn from its top-left corner, so that corner is the box's centre less half the
// text's size.
void drawCentered(QPainter& painter, const QRectF& box, const QStaticText& text) {
    const QSizeF size = text.size();
    painter.drawStaticText(QPointF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2), text);
}

void paint(QPainter& painter, QPointF origin, QSizeF size, const Content& content) {
    const Style& s = style();
    painter.save();
    painter.translate(origin);
    const QRectF frame = photoFrame(size);
    // Either the scaled pixmap or the rough image counts as a photo. Without one, the image size
    // is ignored and the whole frame serves as the image.
    const bool hasPhoto = !content.photo.isNull() || !content.roughPhoto.isNull();
    const std::optional<QRectF> image = imageRect(frame, hasPhoto ? content.imageSize : std::nullopt);
    const bool rejected = content.marks.flag == Flag::reject;

    // The cards are drawn before the photo so it covers them, and only their edges show above and
    // to the right.
    if (content.stack && content.stack->closed && image) {
        painter.setPen(QPen(grey(0.12), 1));
        painter.setBrush(grey(0.38));
        painter.setRenderHint(QPainter::Antialiasing, true);
        // The farther card first, so the nearer one lies over it and both show as edges.
        for (int k = 2; k >= 1; --k) painter.drawRoundedRect(cardRect(*image, k).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }

    // Dimming applies only to the photo or the placeholder; opacity is reset before the marks, the
    // name and the cross.
    if (rejected) painter.setOpacity(0.35);
    // A photo whose size is under one pixel also lands here and is drawn as the grey placeholder.
    if (!hasPhoto || !image) {
        painter.fillRect(frame, grey(0.2));
        if (content.unreadable) {
            // The viewer's words for it, in the frame: a warning sign over the title.
            painter.setFont(s.noticeFont);
            painter.setPen(grey(0.75));
            const PhotoCondition condition = content.gone ? PhotoCondition::gone : PhotoCondition::unreadable;
            const QString text = QStringLiteral("⚠\n") + PhotoNotice::title(condition).value_or(QString());
            painter.drawText(frame.adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap, text);
        }
    } else {
        // Drawn at whole device pixels: the scaled pixmap is copied, never resampled, and the
        // thumbnail waiting for it takes the fast path of an unfiltered resample.
        const double ratio = painter.device()->devicePixelRatioF();
        // Snaps the corner to device pixels: a left of 25.3 at ratio 2 becomes round(50.6) / 2 =
        // 25.5.
        const QPointF corner(std::round(image->left() * ratio) / ratio, std::round(image->top() * ratio) / ratio);
        if (content.photo.isNull())
            painter.drawImage(QRectF(corner, QSizeF(std::round(image->width() * ratio) / ratio, std::round(image->height() * ratio) / ratio)),
                              content.roughPhoto);
        else
            painter.drawPixmap(corner, content.photo);
    }
    painter.setOpacity(1);

    if (!content.marks.isEmpty()) {
        const LaidOutMarks& marks = laidOut(content.marks);
        const QRectF box = marksRect(size);
        painter.save();
        // Clipped to its row so a wide marks text cannot spill onto the name or the photo.
        painter.setClipRect(box);
        marks.text.draw(painter, QPointF(box.center().x() - marks.width / 2, box.center().y() + marks.baseline));
        painter.restore();
    }

    painter.setFont(s.nameFont);
    painter.setPen(grey(0.75));
    drawCentered(painter, nameRect(size), content.name);

    if (rejected) {
        painter.setFont(s.crossFont);
        painter.setPen(QColor::fromRgbF(1.0f, 0.42f, 0.38f, 0.9f));
        drawCentered(painter, crossRect(size), sharedText(QStringLiteral("\u2715"), s.crossFont));
    }

    // Tags are skipped only when the image size was under one pixel; a cell without a photo uses
    // the frame as its image.
    if (content.stack && image) {
        const QString label = tagText(*content.stack, frame, s.tagFont);
        const QRectF tag = tagRect(frame, *image, QFontMetricsF(s.tagFont).horizontalAdvance(label));
        drawCellTag(painter, tag, QColor::fromRgbF(0.48f, 0.07f, 0.78f, 0.9f), label, s.tagFont);
    }

    if (content.damaged && image) {
        const QString label = QStringLiteral("⚠ ") + PhotoNotice::damagedTag();
        const QRectF tag = damagedTagRect(*image, QFontMetricsF(s.tagFont).horizontalAdvance(label));
        // Elided to the tag's width less 2, so a narrow image shows a shortened tag.
        drawCellTag(painter, tag, QColor::fromRgbF(0.70f, 0.36f, 0.0f, 0.92f),
                QFontMetricsF(s.tagFont).elidedText(label, Qt::ElideRight, tag.width() - 2), s.tagFont);
    }

    if (content.selected) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(grey(0.85), 2));
        painter.setBrush(Qt::NoBrush);
        // The 2-wide pen is centred on a rect inset by 1, so the ring lies just inside the cell.
        painter.drawRoundedRect(QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1), 4, 4);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    painter.restore();
}

}  // namespace corvane::ThumbnailCell
