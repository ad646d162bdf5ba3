// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/HistogramView.h"

#include "CorvaneTessora/grid/PanelVeil.h"
#include "platform/NumberFormat.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// Read again at each refresh, so the percentages follow the default locale in effect at that
// moment.
std::string localeId() { return QLocale().name().toStdString(); }

QFont captionFont(const QWidget& widget) {
    QFont font = widget.font();
    // 85% of the widget's point size, never below 7 points: a 13 pt font gives 11.05 pt and an 8
    // pt font gives 7 pt rather than 6.8 pt.
    font.setPointSizeF(std::max(7.0, font.pointSizeF() * 0.85));
    return font;
}

// The shadows on the left and the highlights on the right of one line; where the panel is too
// narrow for both (a larger desktop font), the highlights move under the shadows, still at the
// right, so that neither is cut at the panel's edge.
class ClippingRow final : public QWidget {
public:
    // The two labels are reparented here and placed by hand in place(), with no layout; the
    // height-for-width policy lets the panel give the row a second line.
    ClippingRow(QLabel* shadows, QLabel* highlights, QWidget* parent) : QWidget(parent), shadows_(shadows), highlights_(highlights) {
        for (QLabel* label : {shadows, highlights}) label->setParent(this);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);  // a fixed height would hold it to one line
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    // After a change of the texts: the panel is laid out again only when the row's height changes.
    void textsChanged() {
        // updateGeometry only when the line count differs from the last placement, so the panel is
        // laid out again only when the row's height changes; the labels are always placed again
        // because their widths may have changed.
        if (lines(width()) != placedLines_) updateGeometry();
        place();
    }
    bool hasHeightForWidth() const override { return true; }
    // With a 15-pixel line height, a width that forces two lines asks for 30 pixels.
    int heightForWidth(int width) const override { return lines(width) * lineHeight(); }
    QSize sizeHint() const override { return {wanted(shadows_) + gap + wanted(highlights_), lineHeight()}; }
    // On two lines the labels stack, so the narrowest useful row is the wider label alone.
    QSize minimumSizeHint() const override { return {std::max(wanted(shadows_), wanted(highlights_)), lineHeight()}; }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    static constexpr int gap = 8;
    static int wanted(const QLabel* label) { return label->sizeHint().width(); }
    int lineHeight() const { return std::max(shadows_->fontMetrics().height(), highlights_->fontMetrics().height()); }
    // With shadows 90 wide and highlights 100 wide, one line needs 90 + 8 + 100 = 198; at a width
    // of 180 the row takes two lines.
    int lines(int width) const { return wanted(shadows_) + gap + wanted(highlights_) <= width ? 1 : 2; }
    void place() {
        placedLines_ = lines(width());
        const int h = lineHeight();
        // Each label is cut to the row's width; the highlights stay right-aligned and move down
        // one line height when the row has two lines.
        const int right = std::min(width(), wanted(highlights_));
        shadows_->setGeometry(0, 0, std::min(width(), wanted(shadows_)), h);
        highlights_->setGeometry(width() - right, placedLines_ == 1 ? 0 : h, right, h);
    }
    QLabel* shadows_;
    QLabel* highlights_;
    int placedLines_ = 1;
};

}  // namespace

class HistogramView::Canvas final : public QWidget {
public:
    explicit Canvas(HistogramView& owner) : QWidget(&owner), owner_(owner) {
        setFixedHeight(drawingHeight);
        setMinimumWidth(60);
        // Not opaque: the rounded corners leave the parent's background showing.
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath frame;
        frame.addRoundedRect(QRectF(rect()), 4, 4);
        painter.fillPath(frame, QColor::fromRgbF(0.08f, 0.08f, 0.08f));
        if (!owner_.histogram_) return;
        // Clipping to the rounded frame keeps the curves inside its corners.
        painter.setClipPath(frame);
        draw(painter, *owner_.histogram_, QSizeF(size()));
    }
    // The placeholder lies over the whole drawing, placed by hand: a layout here would lay out the
    // panel again each time its text comes or goes.
    void resizeEvent(QResizeEvent*) override {
        // placeholder_ is made after the canvas, so it can still be null on an early resize.
        if (owner_.placeholder_) owner_.placeholder_->setGeometry(rect());
    }

private:
    HistogramView& owner_;
};

HistogramView::HistogramView(QWidget* parent) : QWidget(parent) {
    setObjectName("histogram");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    canvas_ = new Canvas(*this);
    column->addWidget(canvas_);
    placeholder_ = new QLabel(tr("No preview yet"), canvas_);
    placeholder_->setObjectName("placeholder");
    placeholder_->setAlignment(Qt::AlignCenter);
    placeholder_->setFont(captionFont(*this));
    QPalette tertiary = placeholder_->palette();
    tertiary.setColor(QPalette::WindowText, QColor(255, 255, 255, 64));
    placeholder_->setPalette(tertiary);
    // Covers the canvas at its current size; Canvas::resizeEvent keeps it covering afterwards.
    placeholder_->setGeometry(canvas_->rect());

    // Digits of equal width, so the percentages do not jitter from photo to photo.
    QFont digits = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    digits.setPointSizeF(captionFont(*this).pointSizeF());
    // Made without a parent: ClippingRow reparents them.
    shadows_ = new QLabel;
    highlights_ = new QLabel;
    for (QLabel* label : {shadows_, highlights_}) {
        label->setFont(digits);
        QPalette secondary = label->palette();
        secondary.setColor(QPalette::WindowText, QColor(255, 255, 255, 140));
        label->setPalette(secondary);
    }
    clipping_ = new ClippingRow(shadows_, highlights_, this);
    column->addWidget(clipping_);
    // Without a histogram (the next photo's is being counted) the row is covered where it is, and
    // the placeholder's text goes blank rather than away: a step moves nothing in the panel.
    clippingVeil_ = new PanelVeil(clipping_);
    // Sets the first placeholder text and draws the veil, since no histogram is present yet.
    refresh();
}

void HistogramView::setHistogram(std::optional<Histogram> histogram) {
    // An equal histogram changes nothing and causes no repaint.
    if (histogram == histogram_) return;
    histogram_ = std::move(histogram);
    refresh();
}

void HistogramView::setUnreadable(bool unreadable) {
    if (unreadable == unreadable_) return;
    unreadable_ = unreadable;
    refresh();
}

void HistogramView::refresh() {
    // A histogram empties the text; without one, an unreadable photo gives "No preview" and any
    // other photo gives "No preview yet". The text is set only when it differs.
    const QString placeholder = histogram_ ? QString() : unreadable_ ? tr("No preview") : tr("No preview yet");
    if (placeholder_->text() != placeholder) placeholder_->setText(placeholder);
    // While veiled, the labels keep their last texts underneath; they are rewritten only when a
    // histogram is present.
    clippingVeil_->setDrawn(!histogram_);
    if (histogram_) {
        const std::string locale = localeId();
        shadows_->setText(tr("Shadows %1").arg(clippedPercentText(histogram_->clippedShadows, locale)));
        highlights_->setText(tr("Highlights %1").arg(clippedPercentText(histogram_->clippedHighlights, locale)));
        // The cast holds because clipping_ is the ClippingRow made in the constructor.
        static_cast<ClippingRow*>(clipping_)->textsChanged();
    }
    canvas_->update();
}

QString HistogramView::placeholderText() const { return placeholder_->text(); }
// Empty while the veil covers the row, as PanelVeil::shows decides.
QString HistogramView::shadowsText() const { return PanelVeil::shows(*clipping_, *clippingVeil_, *this) ? shadows_->text() : QString(); }
QString HistogramView::highlightsText() const { return PanelVeil::shows(*clipping_, *clippingVeil_, *this) ? highlights_->text() : QString(); }

double HistogramView::scale(const Histogram& h) {
    std::int64_t largest = 0;
    for (const auto* bins : {&h.red, &h.green, &h.blue, &h.luma})
        for (std::size_t i = 2; i + 2 < bins->size(); ++i) largest = std::max(largest, (*bins)[i]);
    // A largest count of 0 or 1 gives a scale of 1, which also avoids dividing by zero.
    return largest < 2 ? 1.0 : static_cast<double>(largest);
}

QPainterPath HistogramView::curvePath(const Histogram::Bins& bins, double scale, QSizeF size) {
    QPainterPath path;
    const std::size_t n = bins.size();
    // With fewer than two points, the x step below would divide by zero.
    if (n < 2) return path;
    const double w = size.width(), h = size.height();
    path.moveTo(0, h);
    for (std::size_t i = 0; i < n; ++i) {
        // The first bin sits at x = 0 and the last at x = w; with 256 bins and w = 255, x equals
        // i.
        const double x = static_cast<double>(i) * w / static_cast<double>(n - 1);
        // With a scale of 1000, a count of 250 and h = 90, y = (1 − 0.25) · 90 = 67.5; a count of
        // 2000 is capped at y = 0.
        const double y = (1.0 - std::min(static_cast<double>(bins[i]) / scale, 1.0)) * h;
        path.lineTo(x, y);
    }
    path.lineTo(w, h);
    path.closeSubpath();
    return path;
}

void HistogramView::draw(QPainter& painter, const Histogram& histogram, QSizeF size) {
    const double s = scale(histogram);
    painter.save();
    painter.setPen(Qt::NoPen);
    // Plus adds the channels' light, so where the red, green and blue areas overlap the colour
    // tends towards white.
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    const auto fill = [&](const Histogram::Bins& bins, QColor colour, double opacity) {
        colour.setAlphaF(static_cast<float>(opacity));
        QPainterPath path = curvePath(bins, s, size);
        path.setFillRule(Qt::WindingFill);
        painter.fillPath(path, colour);
    };
    fill(histogram.red, QColor(255, 69, 58), 0.45);
    fill(histogram.green, QColor(48, 209, 88), 0.45);
    fill(histogram.blue, QColor(10, 132, 255), 0.55);
    // The luma is drawn as an outline only: normal blending, a pen and no brush.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QColor white(Qt::white);
    white.setAlphaF(0.7f);
    painter.setPen(QPen(white, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(curvePath(histogram.luma, s, size));
    painter.restore();
}

QString HistogramView::clippedPercentText(double fraction, std::string_view locale) {
    // NaN and infinities become 0 before formatting, so a bad share reads "0.0%" in the locale's
    // own form.
    if (!std::isfinite(fraction)) fraction = 0;
    return QString::fromStdString(platform::NumberFormat::percent(fraction, 1, locale));
}

}  // namespace corvane
