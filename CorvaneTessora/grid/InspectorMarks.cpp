// SPDX-License-Identifier: LicenseRef-Proprietary
// The inspector's marks section: five stars, the label colours and the pick / unflagged / reject
// picker, showing the active photo's marks and applying a click through the cull controller.
#include "CorvaneTessora/grid/InspectorView.h"

#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/cull/LabelColors.h"
#include "CorvaneTessora/grid/InspectorModel.h"
#include "CorvaneTessora/grid/InspectorStyle.h"
#include "CullCore/CullStore.h"

#include <QButtonGroup>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace corvane {

namespace {

// A segment of the flag picker. The platform style's checked state barely differs from the others
// on the panel's dark grey, so a rejected photo read as unflagged: the checked segment is filled
// with the mark's own colour (the reject red, the pick's white) or the accent, with bold text.
constexpr int flagSegmentPadding = 3;                           // on each side of the word
constexpr int flagSegmentFrame = 2 * flagSegmentPadding + 2;    // the padding and the 1-pixel border

QString flagSegmentStyle(Flag flag) {
    QColor fill(232, 231, 226);  // the accent of the dark appearance
    QColor text(28, 28, 27);
    if (flag == Flag::reject) {
        fill = QColor::fromRgbF(1.0f, 0.42f, 0.38f);
        text = QColor(40, 8, 6);
    } else if (flag == Flag::pick) {
        fill = QColor(250, 250, 250);
    }
    const QString corners = flag == Flag::pick   ? QStringLiteral("border-top-left-radius: 5px; border-bottom-left-radius: 5px;")
                            : flag == Flag::reject ? QStringLiteral("border-top-right-radius: 5px; border-bottom-right-radius: 5px;")
                                                   : QString();
    return QStringLiteral("QToolButton { background: rgb(48, 48, 48); color: rgba(255, 255, 255, 170); border: 1px solid rgb(72, 72, 72);"
                          " padding: 3px %4px; %1 }"
                          "QToolButton:hover { background: rgb(60, 60, 60); }"
                          "QToolButton:checked { background: %2; color: %3; border-color: %2; font-weight: 600; }")
        .arg(corners, fill.name(), text.name(), QString::number(flagSegmentPadding));
}

// A star or colour button: 22 points wide where the row has room, narrower down to its glyph on a
// narrow panel, so that the five stars and the five colours always fit beside each other.
class GlyphButton final : public QToolButton {
public:
    using QToolButton::QToolButton;
    QSize sizeHint() const override { return {22, 24}; }
    QSize minimumSizeHint() const override {
        return {std::min(22, fontMetrics().horizontalAdvance(QStringLiteral("★")) + 2), 24};
    }
};

// A segment of the flag picker: its words on one line, or on two ("Senza" over "contrassegno")
// where the row is too narrow for them on one; cut with an ellipsis (and whole in its help text)
// only where even that does not fit.
class FlagSegment final : public QToolButton {
public:
    FlagSegment(const QString& word, QWidget* parent) : QToolButton(parent), word_(word) {
        setText(word);
        setToolTip(word);
        setCheckable(true);
        connect(this, &QToolButton::toggled, this, [this] { fit(); });
    }
    // The width the words need as they are drawn now (bold when checked), on one line or broken
    // at the blank nearest their middle, with the padding and border of the segment's style.
    int wholeWidth() const { return widthOf(QStringList{word_}); }
    int brokenWidth() const { return widthOf(broken()); }
    void setBroken(bool broken) {
        if (broken == broken_) return;
        broken_ = broken;
        fit();
    }
    // The segment's height with one or two lines of text.
    int heightFor(int lines) const {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.text = word_;
        const QFontMetrics metrics(shownFont());
        const int one = style()->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(wholeWidth(), metrics.height()), this).height();
        return one + (lines - 1) * metrics.lineSpacing();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QToolButton::resizeEvent(event);
        fit();
    }

private:
    QFont shownFont() const {
        QFont shown = font();
        if (isChecked()) shown.setWeight(QFont::DemiBold);
        return shown;
    }
    int widthOf(const QStringList& lines) const {
        const QFontMetricsF metrics(shownFont());
        qreal widest = 0;
        for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
        return int(std::ceil(widest)) + 1 + flagSegmentFrame;
    }
    // The words as two lines, broken at the blank nearest the middle; one line without a blank.
    QStringList broken() const {
        int at = -1;
        for (int i = 0; i < word_.size(); ++i)
            if (word_[i] == QLatin1Char(' ') && (at < 0 || std::abs(i - word_.size() / 2) < std::abs(at - word_.size() / 2))) at = i;
        if (at < 0) return {word_};
        return {word_.left(at), word_.mid(at + 1)};
    }
    void fit() {
        const QFontMetrics metrics(shownFont());
        const int room = std::max(0, width() - flagSegmentFrame);
        QStringList lines = broken_ ? broken() : QStringList{word_};
        for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, room);
        const QString text = lines.join(QLatin1Char('\n'));
        if (text != this->text()) setText(text);
    }
    QString word_;
    bool broken_ = false;
};

// The three segments side by side over the whole width. With room to spare each is widened in
// proportion to its word; without, the words of a segment go on two lines ("Senza contrassegno" on
// the narrowest panel), all segments the same height. Only where even that does not fit do the
// short words stay whole and the longest give way first, so no two segments read alike.
class FlagRow final : public QWidget {
public:
    explicit FlagRow(QWidget* parent) : QWidget(parent) {
        // Not fixed: a fixed height would hold the row to one line.
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    void add(FlagSegment* segment) {
        segment->setParent(this);
        segments_.push_back(segment);
        connect(segment, &QToolButton::toggled, this, [this] { place(); });
        updateGeometry();
    }
    QSize sizeHint() const override {
        int width = 0;
        for (const FlagSegment* s : segments_) width += s->wholeWidth();
        return {width, heightFor(1)};
    }
    QSize minimumSizeHint() const override { return {int(segments_.size()) * 40, heightFor(1)}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return heightFor(broken(width) ? 2 : 1); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }

private:
    // Whether the words go on two lines at `width`: they do not all fit on one.
    bool broken(int width) const {
        int total = 0;
        for (const FlagSegment* s : segments_) total += s->wholeWidth();
        return total > width;
    }
    int heightFor(int lines) const {
        int height = 0;
        for (const FlagSegment* s : segments_) height = std::max(height, s->heightFor(lines));
        return height;
    }
    void place() {
        const bool twoLines = broken(width());
        if (twoLines != placedBroken_) {
            placedBroken_ = twoLines;
            updateGeometry();  // the row's height changes with its lines
        }
        std::vector<int> whole;
        for (FlagSegment* s : segments_) {
            s->setBroken(twoLines);
            whole.push_back(twoLines ? s->brokenWidth() : s->wholeWidth());
        }
        const std::vector<int> widths = shares(whole, width());
        int x = 0;
        for (std::size_t i = 0; i < segments_.size(); ++i) {
            segments_[i]->setGeometry(x, 0, widths[i], height());
            x += widths[i];
        }
    }
    // Widths that add up to `room`: in proportion to the words when they all fit, else every word
    // up to one common limit, the shortest whole.
    static std::vector<int> shares(const std::vector<int>& whole, int room) {
        std::vector<int> widths(whole.size(), 0);
        if (whole.empty()) return widths;
        const int total = std::accumulate(whole.begin(), whole.end(), 0);
        if (total <= room) {
            for (std::size_t i = 0; i < whole.size(); ++i) widths[i] = whole[i] * room / std::max(1, total);
        } else {
            std::vector<std::size_t> order(whole.size());
            std::iota(order.begin(), order.end(), 0);
            std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return whole[a] < whole[b]; });
            int left = room;
            for (std::size_t k = 0; k < order.size(); ++k) {
                const int share = left / int(order.size() - k);
                widths[order[k]] = std::min(whole[order[k]], share);
                left -= widths[order[k]];
            }
        }
        widths.back() += room - std::accumulate(widths.begin(), widths.end(), 0);  // rounding
        return widths;
    }
    std::vector<FlagSegment*> segments_;
    bool placedBroken_ = false;
};

}  // namespace

using InspectorStyle::scaled;
using InspectorStyle::setTextColor;

QWidget* InspectorView::buildRating() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    QFont glyphs = scaled(font(), 1.25);
    for (int n = 1; n <= 5; ++n) {
        auto* star = new GlyphButton(box);
        star->setObjectName(QStringLiteral("star%1").arg(n));
        star->setAutoRaise(true);
        star->setFont(glyphs);
        star->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        star->setToolTip(tr("%n stars", nullptr, n));
        connect(star, &QToolButton::clicked, this, [this, n] {
            const auto file = model_.file();
            const std::int64_t stars = file ? cull_.store().marks(*file).stars : 0;
            cull_.apply(CullAction::setStars(stars == n ? 0 : n));
        });
        row->addWidget(star);
        stars_.push_back(star);
    }
    row->addStretch(1);
    for (const LabelColor colour : allLabelColors) {
        auto* button = new GlyphButton(box);
        button->setObjectName(QStringLiteral("color-%1").arg(QString::fromUtf8(toRaw(colour).data(), int(toRaw(colour).size()))));
        button->setAutoRaise(true);
        button->setFont(glyphs);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        button->setToolTip(labelColorName(colour));
        setTextColor(button, labelScreenColor(colour, true));
        connect(button, &QToolButton::clicked, this, [this, colour] { cull_.apply(CullAction::toggleColor(colour)); });
        row->addWidget(button);
        colors_.push_back(button);
    }
    column->addLayout(row);
    auto* flags = new FlagRow(box);
    auto* group = new QButtonGroup(box);
    group->setExclusive(true);
    for (const auto& [flag, title] : std::vector<std::pair<Flag, QString>>{
             {Flag::pick, tr("Pick")}, {Flag::none, tr("Unflagged")}, {Flag::reject, tr("Reject")}}) {
        auto* button = new FlagSegment(title, flags);
        button->setObjectName(QStringLiteral("flag%1").arg(toRaw(flag)));
        button->setStyleSheet(flagSegmentStyle(flag));
        button->setFont(scaled(font(), 0.9));
        group->addButton(button);
        const Flag chosen = flag;
        connect(button, &QToolButton::clicked, this, [this, chosen] { cull_.apply(CullAction::setFlag(chosen)); });
        // Each segment measured as its word is drawn, bold when checked: measured in the plain
        // weight, a long word ("Senza contrassegno") was cut once its segment was checked.
        flags->add(button);
        flags_[flag] = button;
    }
    column->addWidget(flags);
    return box;
}

void InspectorView::refreshRating() {
    const auto& file = model_.file();
    Marks marks;
    if (file) marks = cull_.store().marks(*file);
    for (int n = 1; n <= 5; ++n) stars_[std::size_t(n - 1)]->setText(marks.stars >= n ? QStringLiteral("★") : QStringLiteral("☆"));
    for (std::size_t i = 0; i < allLabelColors.size(); ++i)
        colors_[i]->setText(marks.color.has_value() && *marks.color == allLabelColors[i] ? QStringLiteral("●") : QStringLiteral("○"));
    for (const auto& [flag, button] : flags_) button->setChecked(marks.flag == flag);
}

QAbstractButton* InspectorView::starButton(int n) const { return stars_.at(std::size_t(n - 1)); }
QAbstractButton* InspectorView::colorButton(LabelColor color) const { return colors_.at(std::size_t(color)); }
QAbstractButton* InspectorView::flagButton(Flag flag) const { return flags_.at(flag); }

}  // namespace corvane
