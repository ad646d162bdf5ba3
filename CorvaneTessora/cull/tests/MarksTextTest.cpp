// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/cull/MarksText.h"

#include "CorvaneTessora/cull/LabelColors.h"
#include "testsupport/QtApplication.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

using namespace corvane;
using TextRun = MarksText::Run;

// marksText lays out stars, the label dot and the flag glyph in that order, with a run of one
// space and no colour between two present parts, and no run at all for an absent part, so empty
// Marks give an empty list.
TEST(MarksText, PartsInOrderWithSingleUncolouredSpacesBetween) {
    corvane::testing::application();
    const QColor blue = labelScreenColor(LabelColor::blue, true);
    const QColor red = labelScreenColor(LabelColor::red, true);
    struct Row {
        Marks marks;
        std::vector<TextRun> runs;
    };
    // Each run is text, an optional colour and an optional font; a colour of nullopt leaves the
    // painter's pen in charge. For example, Marks(2, red, reject) gives five runs: "★★", " ", "●",
    // " ", "✕".
    const Row rows[] = {
        {Marks(), {}},
        {Marks(5, std::nullopt, Flag::none), {{QStringLiteral("★★★★★"), starsColor(), std::nullopt}}},
        {Marks(0, LabelColor::blue, Flag::pick),
         {{QStringLiteral("●"), blue, std::nullopt}, {QStringLiteral(" "), std::nullopt, std::nullopt}, {QStringLiteral("⚑"), pickColor(), std::nullopt}}},
        {Marks(2, LabelColor::red, Flag::reject),
         {{QStringLiteral("★★"), starsColor(), std::nullopt}, {QStringLiteral(" "), std::nullopt, std::nullopt}, {QStringLiteral("●"), red, std::nullopt},
          {QStringLiteral(" "), std::nullopt, std::nullopt}, {QStringLiteral("✕"), rejectColor(), std::nullopt}}},
        // Stars written beyond five by another program draw as five.
        {Marks::unclamped(9, std::nullopt, Flag::none), {{QStringLiteral("★★★★★"), starsColor(), std::nullopt}}},
    };
    for (const Row& row : rows) {
        // The font is checked for every row, the empty one too: 18 points and DemiBold whatever
        // the marks.
        const MarksText text = marksText(row.marks, 18, true);
        EXPECT_EQ(text.runs, row.runs) << text.plainText().toStdString();
        EXPECT_EQ(text.font.pointSizeF(), 18);
        EXPECT_EQ(text.font.weight(), QFont::DemiBold);
    }
    // The colours are pinned here because the drawing test below looks for them pixel by pixel.
    EXPECT_EQ(rejectColor(), QColor::fromRgbF(1.0f, 0.42f, 0.38f));
    EXPECT_EQ(pickColor(), QColor::fromRgbF(0.95f, 0.95f, 0.95f));
    EXPECT_EQ(starsColor(), QColor::fromRgbF(0.92f, 0.92f, 0.92f));
}

TEST(MarksText, DrawsEachRunInItsColour) {
    corvane::testing::application();
    const MarksText text = marksText(Marks(0, LabelColor::green, Flag::reject), 24, false);
    // A black image and a black pen hide the uncoloured space runs, so any green or reject pixel
    // can only come from a coloured run.
    QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(Qt::black);  // the spaces
    text.draw(painter, QPointF(4, 40));
    painter.end();
    const QColor green = labelScreenColor(LabelColor::green, false);
    bool sawGreen = false, sawReject = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            sawGreen |= pixel == green;
            // The 8-bit form of the reject colour is 1.0, 0.42 and 0.38 times 255 rounded: 255,
            // 107, 97.
            sawReject |= pixel == rejectColor().toRgb() || (pixel.red() == 255 && pixel.green() == 107 && pixel.blue() == 97);
        }
    EXPECT_TRUE(sawGreen);
    EXPECT_TRUE(sawReject);
    EXPECT_GT(text.width(), 0);

    // A run in a font of its own counts with that font.
    MarksText labelled = text;
    QFont small = text.font;
    small.setPointSizeF(12);
    labelled.runs.push_back({QStringLiteral("   HDR"), QColor(200, 140, 255), small});
    EXPECT_NEAR(labelled.width() - text.width(), QFontMetricsF(small).horizontalAdvance(QStringLiteral("   HDR")), 0.01);
}
