// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/cull/MarksText.h"

#include "CorvaneTessora/cull/LabelColors.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace corvane {

// These three colours are the same on light and dark windows; only the label colour depends on
// `dark`.
QColor starsColor() { return QColor::fromRgbF(0.92f, 0.92f, 0.92f, 1.0f); }
QColor rejectColor() { return QColor::fromRgbF(1.0f, 0.42f, 0.38f, 1.0f); }
QColor pickColor() { return QColor::fromRgbF(0.95f, 0.95f, 0.95f, 1.0f); }

QString MarksText::plainText() const {
    QString text;
    for (const Run& run : runs) text += run.text;
    return text;
}

// Measures each run in its own font, or in the shared font when it has none, just as draw()
// advances, so the width matches what is drawn.
qreal MarksText::width() const {
    qreal width = 0;
    for (const Run& run : runs) width += QFontMetricsF(run.font.value_or(font)).horizontalAdvance(run.text);
    return width;
}

// Saving and restoring keeps the font and pen changes out of the caller's painter. Runs without a
// colour use the pen the painter had on entry.
void MarksText::draw(QPainter& painter, QPointF baseline) const {
    painter.save();
    const QPen pen = painter.pen();
    QPointF at = baseline;
    for (const Run& run : runs) {
        const QFont& runFont = run.font.value_or(font);
        painter.setFont(runFont);
        painter.setPen(run.color ? QPen(*run.color) : pen);
        painter.drawText(at, run.text);
        at.rx() += QFontMetricsF(runFont).horizontalAdvance(run.text);
    }
    painter.restore();
}

// Parts come in a fixed order: stars, colour label, then the flag. Reject and pick are values of
// one field, so at most one flag symbol appears.
MarksText marksText(const Marks& marks, qreal pointSize, bool dark) {
    MarksText text;
    text.font = QGuiApplication::font();
    text.font.setPointSizeF(pointSize);
    text.font.setWeight(QFont::DemiBold);
    const auto add = [&text](QString part, QColor color) {
        // A plain space run goes only between parts, never before the first. For 3 stars and a red
        // label the runs are "★★★", " ", "●".
        if (!text.runs.empty()) text.runs.push_back({QStringLiteral(" "), std::nullopt, std::nullopt});
        text.runs.push_back({std::move(part), color, std::nullopt});
    };
    // Stars are capped at five, so a value of 7 still draws five stars.
    if (marks.stars > 0) add(QString(static_cast<int>(std::min<std::int64_t>(marks.stars, 5)), QChar(0x2605)), starsColor());
    if (marks.color) add(QString(QChar(0x25CF)), labelScreenColor(*marks.color, dark));
    if (marks.flag == Flag::reject) add(QString(QChar(0x2715)), rejectColor());
    if (marks.flag == Flag::pick) add(QString(QChar(0x2691)), pickColor());
    return text;
}

MarksText marksText(const Marks& marks, qreal pointSize) {
    return marksText(marks, pointSize, isDark(QGuiApplication::palette()));
}

}  // namespace corvane
