// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/ThumbnailCell.h"
#include "testsupport/QtApplication.h"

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

    // The tag: its text width plus 10, cut to the image's width less 8.
    expectRect(ThumbnailCell::tagRect(*image, 30.2), {8, image->top() + 4, 41, 14});
    expectRect(ThumbnailCell::tagRect(*image, 500), {8, image->top() + 4, 164, 14});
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
