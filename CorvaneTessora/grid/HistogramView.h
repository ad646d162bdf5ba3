// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "photo-info/Histogram.h"

#include <QPainterPath>
#include <QWidget>

#include <optional>
#include <string_view>

class QLabel;
class QPainter;

namespace corvane {

class PanelVeil;

// A photo's histogram in the inspector: red, green and blue as translucent areas whose light adds
// up where they overlap, the luma as a white outline on top, and under the drawing the shares of
// clipped shadows and highlights. Without a histogram, "No preview yet" over an empty drawing, or
// "No preview" for a photo that can't be read.
class HistogramView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int drawingHeight = 90;

    explicit HistogramView(QWidget* parent = nullptr);

    void setHistogram(std::optional<Histogram> histogram);
    // The photo can't be read: no preview will come, and the placeholder says so.
    void setUnreadable(bool unreadable);
    const std::optional<Histogram>& histogram() const { return histogram_; }

    // The largest count of bins 2 to 253 over the four lists (the two end bins on each side pile up
    // on black and white and would flatten the rest); 1 when that is below 2.
    static double scale(const Histogram& histogram);
    // The closed outline of one list in a drawing of `size`: up from the bottom-left corner, through
    // every bin (a bin at the scale touches the top, higher ones are cut there), down to the
    // bottom-right corner.
    static QPainterPath curvePath(const Histogram::Bins& bins, double scale, QSizeF size);
    // Draws the histogram into `size` (the areas added as light, then the luma outline).
    static void draw(QPainter& painter, const Histogram& histogram, QSizeF size);
    // A share as a percentage with one fraction digit in `locale` ("0.3%"); not finite counts as 0.
    static QString clippedPercentText(double fraction, std::string_view locale);

    // For tests and the panel.
    QString placeholderText() const;
    QString shadowsText() const;
    QString highlightsText() const;

private:
    class Canvas;
    void refresh();

    std::optional<Histogram> histogram_;
    bool unreadable_ = false;
    Canvas* canvas_ = nullptr;
    QLabel* placeholder_ = nullptr;
    QWidget* clipping_ = nullptr;
    PanelVeil* clippingVeil_ = nullptr;
    QLabel* shadows_ = nullptr;
    QLabel* highlights_ = nullptr;
};

}  // namespace corvane
