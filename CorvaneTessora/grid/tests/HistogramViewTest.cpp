// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/HistogramView.h"
#include "testsupport/QtApplication.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLocale>
#include <QPainter>

#include <cmath>
#include <map>

using namespace corvane;

namespace {

// The height of the outline's top edge at each whole x (the bins of a 255-wide drawing).
std::map<int, double> tops(const QPainterPath& path) {
    std::map<int, double> out;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPointF p = path.elementAt(i);
        const int x = static_cast<int>(p.x());
        // Qt's y grows downward, so keeping the smallest y at each whole x keeps the highest point
        // there; truncating x files elements at 1.0 and at 1.9 both under bin 1.
        out[x] = out.count(x) ? std::min(out[x], p.y()) : p.y();
    }
    return out;
}

}  // namespace

TEST(HistogramView, ScaleLeavesOutTheTwoEndBinsOnEachSide) {
    Histogram h;
    // An empty histogram has no middle peak, so the scale falls back to 1.
    EXPECT_EQ(HistogramView::scale(h), 1.0);
    h.luma[1] = 5000;  // pure black piles up
    // Red 254 is one of the two top end bins, so like luma 1 it is left out however large.
    h.red[254] = 9000;
    h.green[128] = 1;
    EXPECT_EQ(HistogramView::scale(h), 1.0) << "a largest middle count below 2 counts as 1";
    h.blue[2] = 40;
    h.green[253] = 60;
    // Blue 2 and green 253 are the first bins inside each end, and the scale is the largest such
    // count across the channels: 60.
    EXPECT_EQ(HistogramView::scale(h), 60.0);

    // The end spikes reach the top and are cut there; the middle is drawn against its own peak.
    const QPainterPath luma = HistogramView::curvePath(h.luma, 60, QSizeF(255, 90));
    EXPECT_EQ(luma.elementAt(0), QPointF(0, 90)) << "from the bottom-left corner";
    EXPECT_EQ(luma.currentPosition(), QPointF(0, 90)) << "closed back to it";
    auto top = tops(luma);
    EXPECT_EQ(top[1], 0) << "bin 1 at 5000 is cut at the top";
    EXPECT_EQ(top[2], 90);
    EXPECT_EQ(top[255], 90);
    top = tops(HistogramView::curvePath(h.green, 60, QSizeF(255, 90)));
    EXPECT_EQ(top[253], 0);
    // Green 128 holds 1 of 60, so its top sits 90 / 60 = 1.5 points above the bottom, at 88.5.
    EXPECT_DOUBLE_EQ(top[128], 90 - 90.0 / 60);
}

TEST(HistogramView, TheRedGreenAndBlueAreasAddUpTowardsWhite) {
    Histogram h;
    // Equal counts in every bin give each channel an area over the whole width, so the middle
    // pixel lies under all three.
    h.red.fill(100);
    h.green.fill(100);
    h.blue.fill(100);
    QImage image(64, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    HistogramView::draw(painter, h, QSizeF(64, 20));
    painter.end();
    const QColor middle = image.pixelColor(32, 10);
    // Each fill alone is under half strength; added, all three channels are lit.
    EXPECT_GT(middle.red(), 100);
    EXPECT_GT(middle.green(), 100);
    EXPECT_GT(middle.blue(), 100);
}

TEST(HistogramView, PlaceholderOrClippingRowInTheSameRedrawAndPercentagesFollowTheLocale) {
    corvane::testing::application();
    // The default locale is kept so the test can restore it before other tests format numbers.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    HistogramView view;
    EXPECT_EQ(view.placeholderText(), "No preview yet");
    EXPECT_TRUE(view.shadowsText().isEmpty());
    Histogram h;
    h.clippedShadows = 0.0034;
    h.clippedHighlights = 0.25;
    view.setHistogram(h);
    EXPECT_TRUE(view.placeholderText().isEmpty());
    // Non-breaking spaces are removed because locale formatting may put one before the percent
    // sign; Italian writes a decimal comma, and 0.0034 gives 0,3 with one decimal.
    EXPECT_EQ(view.shadowsText().remove(QChar(0x00a0)), "Shadows 0,3%");
    EXPECT_EQ(view.highlightsText().remove(QChar(0x00a0)), "Highlights 25,0%");
    view.setHistogram(std::nullopt);
    EXPECT_EQ(view.placeholderText(), "No preview yet");
    EXPECT_TRUE(view.highlightsText().isEmpty());
    QLocale::setDefault(before);
    EXPECT_EQ(HistogramView::clippedPercentText(0.0034, "en_US"), "0.3%");
    EXPECT_EQ(HistogramView::clippedPercentText(std::nan(""), "en_US"), "0.0%");
}
