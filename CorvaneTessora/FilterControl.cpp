// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/FilterControl.h"

#include "CorvaneAppKit/AppIdentity.h"
#include "CorvaneAppKit/Theme.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/browsing/BrowseModel.h"
#include "CorvaneTessora/browsing/SearchIndex.h"
#include "CorvaneTessora/cull/LabelColors.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QToolButton>

namespace corvane {

namespace {

// A toolbar row of filter chips and status items, built once and then redrawn from the browse
// model, the level coordinator and the search index by `update`, which each of their change
// signals triggers. Clicking a chip copies the current filter, flips one value in it, writes it
// back and turns the filter on; the model's signal then brings `update` back to re-check every
// chip. The order of `colors` and `flags` here fixes the order the chips are made in, and `update`
// walks `chips_` by index in that same order, so both must change together.
constexpr LabelColor colors[] = {LabelColor::red, LabelColor::yellow, LabelColor::green, LabelColor::blue,
                                 LabelColor::purple};
constexpr Flag flags[] = {Flag::pick, Flag::none, Flag::reject};

// A 10 by 10 transparent pixmap holding an antialiased filled circle with no outline, used as the
// icon of a colour chip.
QIcon dot(const QColor& color) {
    QPixmap pixmap(10, 10);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(0, 0, 10, 10);
    return QIcon(pixmap);
}

// A 1 by 16 pixel grey bar between chip groups; auto-fill with the palette's Window colour paints
// it.
QWidget* divider(QWidget* parent) {
    auto* bar = new QFrame(parent);
    bar->setFixedSize(1, 16);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor(77, 77, 77));
    bar->setPalette(palette);
    return bar;
}

// The chip look: the accent under a white label while on, a plain grey under a secondary label
// while off, on a small rounded plate; with the keyboard (Space flips it), the focus ring.
QString chipStyle() {
    // The accent's red, green and blue fill the %1, %2 and %3 of the checked background, which is
    // drawn at alpha 140.
    const QColor accent = AppIdentity::tessora().brandColor;
    return QStringLiteral("QToolButton { border: none; border-radius: 5px; padding: 2px 5px;"
                          " min-width: 18px; min-height: 16px; background: rgb(51, 51, 51);"
                          " color: rgba(255, 255, 255, 150); }"
                          "QToolButton:checked { background: rgba(%1, %2, %3, 140); color: white; }")
               .arg(accent.red())
               .arg(accent.green())
               .arg(accent.blue()) +
           Theme::focusRingRule(QStringLiteral("QToolButton"), 2, 5);
}

// The bar's callout size: one point under the body text.
QFont calloutFont(const QFont& body) {
    QFont font = body;
    // Never below 7 points: a 9-point body gives 8, a 7.5-point body gives 7, and a pixel-sized
    // font, whose pointSizeF is -1, also gives 7.
    font.setPointSizeF(std::max(7.0, body.pointSizeF() - 1.0));
    return font;
}

template <typename T>
void toggle(std::set<T>& group, const T& value) {
    // `erase` returns 0 when the value was absent, so a missing value is added and a present one
    // removed; {1, 3} toggled with 3 gives {1}, and then with 2 gives {1, 2}.
    if (!group.erase(value)) group.insert(value);
}

}  // namespace

QString FilterControl::shownOfTotalText(std::int64_t shown, std::int64_t total, const QLocale& locale) {
    // The locale adds its digit grouping, so 1204 of 3518 reads "1,204 of 3,518" in an English
    // locale.
    return tr("%1 of %2").arg(locale.toString(qlonglong(shown)), locale.toString(qlonglong(total)));
}

FilterControl::FilterControl(LevelCoordinator& coordinator, QWidget* parent)
    : QWidget(parent), coordinator_(coordinator) {
    setObjectName("filterControl");
    setFont(calloutFont(font()));
    // The lambdas below capture this reference, so the coordinator and its browse model must
    // outlive the bar.
    BrowseModel& browse = coordinator_.browse();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    count_ = new QLabel(this);
    count_->setToolTip(tr("Photos shown, of all the photos in the folder"));
    count_->setForegroundRole(QPalette::PlaceholderText);
    count_->setFont(Theme::monospacedCallout());
    indicator_ = new QToolButton(this);
    indicator_->setAutoRaise(true);
    indicator_->setText(QString::fromUtf8("\u2315"));
    indicator_->setToolTip(tr("Advanced search is on: criteria or a name list (Ctrl+F)"));
    connect(indicator_, &QToolButton::clicked, this, [&browse] { browse.requestFind(); });
    progress_ = new QProgressBar(this);
    progress_->setFixedWidth(50);
    progress_->setTextVisible(false);
    progress_->setToolTip(tr("Reading the photo details for the search"));
    switch_ = new QToolButton(this);
    switch_->setAutoRaise(true);
    switch_->setToolTip(tr("Turn the filter on or off (Ctrl+L)"));
    connect(switch_, &QToolButton::clicked, this, [&browse] { browse.setFilterOn(!browse.filterOn()); });
    // These four come first in the row and are the ones that show and hide, together with the
    // clear button added last.
    for (QWidget* item : {static_cast<QWidget*>(count_), static_cast<QWidget*>(indicator_),
                          static_cast<QWidget*>(progress_), static_cast<QWidget*>(switch_)})
        row->addWidget(item);

    // A chip flips its value in its group, then turns the filter on.
    auto chipAction = [&browse](std::function<void(CullFilter&)> change) {
        // The whole filter is copied, changed and set back, so one click changes only one value
        // and leaves the rest of the filter as it was.
        return [&browse, change] {
            CullFilter filter = browse.filter();
            change(filter);
            browse.setFilter(filter);
            browse.setFilterOn(true);
        };
    };
    auto group = [&](std::function<void(QHBoxLayout*)> fill) {
        auto* box = new QWidget(this);
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(2);
        fill(line);
        // Each group gets its own opacity effect, kept in `groups_`, so that `update` can dim all
        // three groups at once while the filter is off.
        box->setGraphicsEffect(new QGraphicsOpacityEffect(box));
        groups_.push_back(box);
        row->addWidget(box);
    };
    group([&](QHBoxLayout* line) {
        // Its value in the stars set is 0, which `update` reads as the first of six star counts, 0
        // to 5.
        QToolButton* none = chip(QString::fromUtf8("\u2606\u0338"), tr("No stars"));
        connect(none, &QToolButton::clicked, this, chipAction([](CullFilter& f) { toggle(f.stars, std::int64_t(0)); }));
        line->addWidget(none);
        for (std::int64_t n = 1; n <= 5; ++n) {
            // The `%n` form lets the translation choose the plural for n.
            QToolButton* stars = chip(QString::number(n) + QChar(0x2605), tr("%n stars", nullptr, int(n)));
            connect(stars, &QToolButton::clicked, this, chipAction([n](CullFilter& f) { toggle(f.stars, n); }));
            line->addWidget(stars);
        }
    });
    row->addSpacing(4);
    row->addWidget(divider(this));
    row->addSpacing(4);
    group([&](QHBoxLayout* line) {
        for (LabelColor color : colors) {
            // An empty label makes `chip` size the button for the icon alone.
            QToolButton* c = chip({}, labelColorName(color));
            c->setIcon(dot(labelScreenColor(color)));
            connect(c, &QToolButton::clicked, this, chipAction([color](CullFilter& f) { toggle(f.colors, color); }));
            line->addWidget(c);
        }
        QToolButton* none = chip(QString::fromUtf8("\u2298"), tr("No color"));
        connect(none, &QToolButton::clicked, this, chipAction([](CullFilter& f) { f.noColor = !f.noColor; }));
        line->addWidget(none);
    });
    row->addSpacing(4);
    row->addWidget(divider(this));
    row->addSpacing(4);
    group([&](QHBoxLayout* line) {
        const QString labels[] = {QString::fromUtf8("\u2691"), QString::fromUtf8("\u2690"), QString::fromUtf8("\u2715")};
        const QString helps[] = {tr("Picks"), tr("Unflagged"), tr("Rejects")};
        for (std::size_t i = 0; i < std::size(flags); ++i) {
            QToolButton* c = chip(labels[i], helps[i]);
            const Flag flag = flags[i];
            connect(c, &QToolButton::clicked, this, chipAction([flag](CullFilter& f) { toggle(f.flags, flag); }));
            line->addWidget(c);
        }
    });
    clear_ = new QToolButton(this);
    clear_->setAutoRaise(true);
    clear_->setText(QString::fromUtf8("\u2715"));
    clear_->setToolTip(tr("Clear Filter"));
    connect(clear_, &QToolButton::clicked, this, [&browse] { browse.clearFilter(); });
    row->addWidget(clear_);
    // The chips keep their places while the clear button comes and goes: the bar stands at the right
    // end of its row and the button holds its room when hidden, so the next click lands on the chip
    // the pointer is over. What comes and goes left of the chips moves only the bar's left edge.
    QSizePolicy kept = clear_->sizePolicy();
    // Without this, hiding the button would let the layout close up its room and shift the chips.
    kept.setRetainSizeWhenHidden(true);
    clear_->setSizePolicy(kept);

    // Each of these model changes, and the coordinator and index changes below, redraw the whole
    // bar.
    for (auto signal : {&BrowseModel::filterChanged, &BrowseModel::queryChanged, &BrowseModel::criteriaChanged,
                        &BrowseModel::namesChanged})
        connect(&browse, signal, this, &FilterControl::update);
    connect(&coordinator_, &LevelCoordinator::visibleChanged, this, &FilterControl::update);
    connect(&coordinator_, &LevelCoordinator::shownChanged, this, &FilterControl::update);
    connect(&coordinator_.index(), &SearchIndex::progressChanged, this, &FilterControl::update);
    // Sets the chips and visibility before the first show.
    update();
}

int FilterControl::widestWidth() const {
    // The layout's size hint leaves out hidden widgets, so each hidden item that does not keep its
    // room is added back: a hidden count with a hint of 60 at a spacing of 6 adds 66. The clear
    // button keeps its room, so it is already counted and never added twice.
    int width = sizeHint().width();
    const int spacing = layout()->spacing();
    for (const QWidget* item : {static_cast<const QWidget*>(count_), static_cast<const QWidget*>(indicator_),
                                static_cast<const QWidget*>(progress_), static_cast<const QWidget*>(switch_),
                                static_cast<const QWidget*>(clear_)})
        if (item->isHidden() && !item->sizePolicy().retainSizeWhenHidden())
            width += std::clamp(item->sizeHint().width(), item->minimumWidth(), item->maximumWidth()) + spacing;
    return width;
}

QToolButton* FilterControl::chip(const QString& label, const QString& help) {
    auto* button = new QToolButton(this);
    button->setText(label);
    button->setToolTip(help);
    button->setCheckable(true);
    button->setStyleSheet(chipStyle());
    // A fixed size, so a crowded bar never squeezes the chips out of their places: the label (at
    // least 18 by 16) and the plate's margins of 5 on the sides and 2 above and below.
    const QFontMetrics metrics(button->font());
    // An empty label counts as 10 wide, so an icon-only colour chip is 28 wide; a 24-pixel label
    // gives 34 and a 12-pixel one is raised to 18, giving 28.
    const int labelWidth = label.isEmpty() ? 10 : metrics.horizontalAdvance(label);
    button->setFixedSize(std::max(18, labelWidth) + 10, std::max(16, metrics.height()) + 4);
    // Buttons are appended in creation order; `update` relies on that order.
    chips_.push_back(button);
    return button;
}

void FilterControl::update() {
    const BrowseModel& browse = coordinator_.browse();
    const CullFilter& filter = browse.filter();
    const bool narrowing = browse.isNarrowing();
    const auto& visible = coordinator_.visible();
    const auto& shown = coordinator_.shown();
    // The visible list's size is the first number and the shown list's size the second; a missing
    // list counts as 0.
    count_->setText(shownOfTotalText(visible ? std::int64_t(visible->files.size()) : 0,
                                     shown ? std::int64_t(shown->files.size()) : 0));
    count_->setVisible(narrowing);
    indicator_->setVisible(!browse.criteria().isEmpty() || !browse.names().empty());
    const auto& reading = coordinator_.index().progress();
    progress_->setVisible(reading.has_value());
    if (reading) {
        // A total of 0 becomes 1, since a 0 to 0 range turns a QProgressBar into a busy indicator.
        progress_->setMaximum(int(std::max<std::int64_t>(reading->total, 1)));
        progress_->setValue(int(reading->done));
    }
    // With an empty filter there is nothing to switch, so the switch is hidden.
    switch_->setVisible(!filter.isEmpty());
    // The filled circle while the filter applies, the open one while it is off (the funnel glyphs
    // are missing from the common desktop fonts).
    switch_->setText(browse.filterOn() ? QString::fromUtf8("\u25c9") : QString::fromUtf8("\u25ce"));
    // Made checkable here so that `setChecked` on the next line takes effect.
    switch_->setCheckable(true);
    switch_->setChecked(browse.filterOn());
    clear_->setVisible(narrowing);

    // The running index must follow the creation order: 6 star chips, 5 colours, no colour, then 3
    // flags, 15 chips in all.
    std::size_t i = 0;
    for (std::int64_t n = 0; n <= 5; ++n) chips_[i++]->setChecked(filter.stars.contains(n));
    for (LabelColor color : colors) chips_[i++]->setChecked(filter.colors.contains(color));
    chips_[i++]->setChecked(filter.noColor);
    for (Flag flag : flags) chips_[i++]->setChecked(filter.flags.contains(flag));

    // Dimmed to 0.45 while the filter is off, so the chips show their values but read as not
    // applied.
    opacity_ = browse.filterOn() ? 1.0 : 0.45;
    for (QWidget* group : groups_)
        if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(group->graphicsEffect())) effect->setOpacity(opacity_);
}

}  // namespace corvane
