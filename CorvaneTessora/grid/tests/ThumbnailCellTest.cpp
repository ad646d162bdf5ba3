// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/ThumbnailCell.h"
#include "testsupport/QtApplication.h"

#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

void expectRect(const QRectF& actual, const QRectF& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 0.01);
    EXPECT_NEAR(actual.y(), expected.y(), 0.01);
    EXPECT_NEAR(actual.width(), expected.width(), 0.01);
    EXPECT_NEAR(actual.height(), expected.height(), 0.01);
}

}  // namespace

TEST(ThumbnailCellLayout, TheImageFitsItsFrameAndTheOverlaysFollowIt) {
    const QSizeF cell(180, 212);
    const QRectF frame = ThumbnailCell::photoFrame(cell);
    expectRect(frame, {4, 4, 172, 176});
    expectRect(ThumbnailCell::marksRect(cell), {2, 181, 176, 15});
    expectRect(ThumbnailCell::nameRect(cell), {2, 196, 176, 15});
    expectRect(ThumbnailCell::crossRect(cell), {0, 70, 180, 44});

    // A 3:2 landscape thumbnail fills the width and is centred vertically.
    const auto image = ThumbnailCell::imageRect(frame, QSizeF(360, 240));
    ASSERT_TRUE(image);
    expectRect(*image, {4, 4 + (176 - 114.6667) / 2, 172, 114.6667});
    // The cards lie 3 and 6 points right of and above the image, not the frame.
    expectRect(ThumbnailCell::cardRect(*image, 1), image->translated(3, -3));
    expectRect(ThumbnailCell::cardRect(*image, 2), image->translated(6, -6));
    // Without an image the whole frame stands in; an image without pixels has no rectangle.
    expectRect(*ThumbnailCell::imageRect(frame, std::nullopt), frame);
    EXPECT_FALSE(ThumbnailCell::imageRect(frame, QSizeF(0, 50)));

    // The tag: its text width plus 10, cut to the frame's width less 8.
    expectRect(ThumbnailCell::tagRect(frame, *image, 30.2), {8, image->top() + 4, 41, 14});
    expectRect(ThumbnailCell::tagRect(frame, *image, 500), {8, image->top() + 4, 164, 14});
    // Beside a portrait image a tag wider than the image moves left into the frame.
    const auto portrait = ThumbnailCell::imageRect(frame, QSizeF(240, 360));
    ASSERT_TRUE(portrait);
    expectRect(ThumbnailCell::tagRect(frame, *portrait, 30.2), {portrait->left() + 4, portrait->top() + 4, 41, 14});
    expectRect(ThumbnailCell::tagRect(frame, *portrait, 140), {frame.right() - 4 - 150, portrait->top() + 4, 150, 14});
}

// At every thumbnail size the badge of a portrait photo fits its cell whole, and a probable
// stack's badge still reads differently from a certain one's, in English and in Italian.
TEST(ThumbnailCellLayout, TheStackTagFitsEveryCellAndKeepsProbableApart) {
    corvane::testing::application();
    const QFont& font = ThumbnailCell::style().tagFont;
    const QFontMetricsF metrics(font);
    const struct {
        const char* certain;
        const char* probable;
        const char* compact;
    } languages[] = {{"PANO · 3", "PANO · 3 · probable", "PANO · 3?"}, {"PANO · 3", "PANO · 3 · probabile", "PANO · 3?"},
                     {"HDR · 12", "HDR · 12 · probable", "HDR · 12?"}};
    for (const double side : {96.0, 120.0, 160.0, 220.0, 400.0}) {
        const QSizeF cell(side, side + 32);
        const QRectF frame = ThumbnailCell::photoFrame(cell);
        const auto image = ThumbnailCell::imageRect(frame, QSizeF(400, 600));
        ASSERT_TRUE(image);
        for (const auto& texts : languages) {
            SCOPED_TRACE(std::to_string(side) + " " + texts.probable);
            const QString certain = ThumbnailCell::tagText({texts.certain, true, texts.certain}, frame, font);
            const QString probable = ThumbnailCell::tagText({texts.probable, true, texts.compact}, frame, font);
            EXPECT_EQ(certain, QString::fromUtf8(texts.certain));
            EXPECT_TRUE(probable == QString::fromUtf8(texts.probable) || probable == QString::fromUtf8(texts.compact))
                << probable.toStdString();
            EXPECT_NE(probable, certain);
            const QRectF tag = ThumbnailCell::tagRect(frame, *image, metrics.horizontalAdvance(probable));
            EXPECT_GE(tag.width(), metrics.horizontalAdvance(probable) + 10 - 0.5);
            EXPECT_TRUE(frame.contains(tag)) << tag.left() << " " << tag.right();
        }
        // Wide cells show the whole word.
        if (side >= 220)
            EXPECT_EQ(ThumbnailCell::tagText({"PANO · 3 · probable", true, "PANO · 3?"}, frame, font),
                      QStringLiteral("PANO · 3 · probable"));
    }
}

TEST(ThumbnailCellPaint, ARejectedPhotoIsDimmedAndCrossed) {
    corvane::testing::application();
    const QSizeF cell(180, 212);
    QPixmap white(172, 115);
    white.fill(Qt::white);
    const auto paint = [&](Flag flag) {
        QImage target(180, 212, QImage::Format_RGB32);
        target.fill(QColor(30, 30, 30));
        QPainter painter(&target);
        ThumbnailCell::Content content;
        content.name = ThumbnailCell::nameText("IMG_0001.CR2", 180);
        content.photo = white;
        content.imageSize = QSizeF(180, 120);
        content.marks.flag = flag;
        ThumbnailCell::paint(painter, {0, 0}, cell, content);
        painter.end();
        return target;
    };
    const QImage kept = paint(Flag::none);
    const QImage rejected = paint(Flag::reject);
    // Near the image's corner, away from the cross: white at full strength, or at 35 % over the grey.
    EXPECT_EQ(qRed(kept.pixel(10, 40)), 255);
    EXPECT_NEAR(qRed(rejected.pixel(10, 40)), 0.35 * 255 + 0.65 * 30, 2);
    // The cross: reddish in the middle of the photo only when rejected.
    const QRgb middle = rejected.pixel(90, 92);
    EXPECT_GT(qRed(middle), qBlue(middle) + 40);
    EXPECT_EQ(kept.pixel(90, 92), qRgb(255, 255, 255));
}
