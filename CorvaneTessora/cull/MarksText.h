// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/Marks.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace corvane {

// The one drawn form of a photo's marks, the same under every grid thumbnail and over the photo in
// the viewer: the stars ("★" once per star), a colour dot ("●") in the label's colour and a flag
// sign ("✕" reject, "⚑" pick), in that order and parted by single spaces, in a semibold font.
struct MarksText {
    // One piece of text in one colour; the spaces between the parts carry no colour of their own and
    // take the painter's pen. A run may have a font of its own (the viewer appends the stack label in
    // a smaller one); otherwise it takes the text's font.
    struct Run {
        QString text;
        std::optional<QColor> color;
        std::optional<QFont> font;
        bool operator==(const Run&) const = default;
    };

    std::vector<Run> runs;
    QFont font;

    bool isEmpty() const { return runs.empty(); }
    // The runs' texts joined.
    QString plainText() const;
    // The drawn width, in device-independent pixels.
    qreal width() const;
    // Draws the runs from left to right starting at the baseline point.
    void draw(QPainter& painter, QPointF baseline) const;
};

// The colours of the stars and the flag signs.
QColor starsColor();
QColor rejectColor();
QColor pickColor();

// The marks text of marks at a font size in points (the grid cell uses 11, the viewer 18), with the
// label colours for a dark or a light window.
MarksText marksText(const Marks& marks, qreal pointSize, bool dark);
// The same with the label colours of the application's palette.
MarksText marksText(const Marks& marks, qreal pointSize);

}  // namespace corvane
