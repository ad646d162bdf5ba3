// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/InspectorView.h"

#include "CorvaneAppKit/FailureNotice.h"
#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/cull/LabelColors.h"
#include "CorvaneTessora/grid/HistogramView.h"
#include "CorvaneTessora/grid/InspectorModel.h"
#include "CorvaneTessora/grid/PhotoSurface.h"
#include "CorvaneTessora/grid/ViewerController.h"
#include "CullCore/CullStore.h"
#include "photo-info/PhotoFormat.h"
#include "platform/Paths.h"
#include "platform/ProcessLauncher.h"
#include "platform/Settings.h"
#include "platform/TimeZone.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace corvane {

namespace {

constexpr int sliderSteps = 1000;

QColor secondary() { return QColor(255, 255, 255, 150); }
QColor tertiary() { return QColor(255, 255, 255, 90); }

void setTextColor(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QFont scaled(const QFont& base, double factor, bool bold = false) {
    QFont font = base;
    if (font.pointSizeF() > 0) font.setPointSizeF(std::max(7.0, font.pointSizeF() * factor));
    font.setBold(bold);
    return font;
}

// Digits of equal width (Qt 6.4 sets no font features): the system's fixed-width font at that size.
QFont monospacedDigits(const QFont& font) {
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (font.pointSizeF() > 0) fixed.setPointSizeF(font.pointSizeF());
    return fixed;
}

std::string currentLocaleId() { return QLocale().name().toStdString(); }

// A segment of the flag picker. The platform style's checked state barely differs from the others
// on the panel's dark grey, so a rejected photo read as unflagged: the checked segment is filled
// with the mark's own colour (the reject red, the pick's white) or the accent, with bold text.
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
                          " padding: 3px 6px; %1 }"
                          "QToolButton:hover { background: rgb(60, 60, 60); }"
                          "QToolButton:checked { background: %2; color: %3; border-color: %2; font-weight: 600; }")
        .arg(corners, fill.name(), text.name());
}

// A middle-elided, one-line label that still offers the whole text for selection.
class ElidedLabel final : public QLabel {
public:
    using QLabel::QLabel;
    void setFullText(const QString& text) {
        full_ = text;
        setToolTip(text);
        elide();
    }
    const QString& fullText() const { return full_; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        elide();
    }
    QSize minimumSizeHint() const override { return QSize(20, QLabel::minimumSizeHint().height()); }

private:
    void elide() { setText(fontMetrics().elidedText(full_, Qt::ElideMiddle, std::max(20, width()))); }
    QString full_;
};

}  // namespace

struct InspectorView::Section {
    std::string id;
    QWidget* frame = nullptr;
    QToolButton* title = nullptr;
    QWidget* content = nullptr;
    QVBoxLayout* contentLayout = nullptr;
    QWidget* rowsWidget = nullptr;  // metadata sections only
    std::vector<InspectorRow> rows;
};

const std::vector<std::string>& InspectorView::sectionIds() {
    static const std::vector<std::string> ids = {"zoom", "histogram", "rating", "shooting", "camera",
                                                 "file", "place",     "iptc",   "all"};
    return ids;
}

InspectorView::InspectorView(InspectorModel& model, ViewerController& viewer, CullController& cull,
                             std::shared_ptr<platform::Settings> defaults, QWidget* parent)
    : QScrollArea(parent), model_(model), viewer_(viewer), cull_(cull), defaults_(std::move(defaults)) {
    setObjectName("inspector");
    openUrl = [](const QUrl& url) {
        return platform::ProcessLauncher::system().run("xdg-open", {url.toString(QUrl::FullyEncoded).toStdString()}) ==
               platform::ProcessLauncher::Outcome::succeeded;
    };
    hasGeoHandler = [] {
        // The desktop's association for the scheme, asked with an argument list (no shell).
        QProcess query;
        query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                                 QStringLiteral("x-scheme-handler/geo")});
        if (!query.waitForFinished(2000)) {
            query.kill();
            query.waitForFinished(500);
            return false;
        }
        return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
    };
    clockOffset_ = [](const PhotoDetails&) { return 0.0; };
    if (defaults_) {
        if (const auto stored = defaults_->strings(closedKey)) closed_ = {stored->begin(), stored->end()};
        else closed_ = {"all"};
    } else {
        closed_ = {"all"};
    }

    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMinimumWidth(minimumWidth);
    setMaximumWidth(maximumWidth);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor::fromRgbF(0.11f, 0.11f, 0.11f));
    dark.setColor(QPalette::Base, QColor::fromRgbF(0.11f, 0.11f, 0.11f));
    setPalette(dark);
    setAutoFillBackground(true);

    auto* inner = new QWidget(this);
    inner->setAutoFillBackground(true);
    inner->setPalette(dark);
    column_ = new QVBoxLayout(inner);
    column_->setContentsMargins(12, 12, 12, 12);
    column_->setSpacing(10);

    noPhoto_ = new QLabel(tr("No photo selected"), inner);
    noPhoto_->setObjectName("noPhoto");
    noPhoto_->setAlignment(Qt::AlignHCenter);
    noPhoto_->setContentsMargins(0, 40, 0, 0);
    setTextColor(noPhoto_, secondary());
    column_->addWidget(noPhoto_);

    header_ = new QWidget(inner);
    auto* headerColumn = new QVBoxLayout(header_);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(3);
    auto* name = new ElidedLabel(header_);
    name->setObjectName("fileName");
    name->setFont(scaled(font(), 1.05, true));
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    name_ = name;
    summary_ = new QLabel(header_);
    summary_->setObjectName("summary");
    summary_->setFont(monospacedDigits(font()));
    setTextColor(summary_, secondary());
    selection_ = new QLabel(header_);
    selection_->setObjectName("selectionCount");
    selection_->setFont(scaled(font(), 0.85));
    setTextColor(selection_, secondary());
    headerColumn->addWidget(name_);
    headerColumn->addWidget(summary_);
    headerColumn->addWidget(selection_);
    column_->addWidget(header_);

    // A photo that can't be read, or is shown only in part, says so with the viewer's words.
    notice_ = new QWidget(inner);
    notice_->setObjectName("photoNotice");
    auto* noticeColumn = new QVBoxLayout(notice_);
    noticeColumn->setContentsMargins(0, 0, 0, 0);
    noticeColumn->setSpacing(2);
    noticeTitle_ = new QLabel(notice_);
    noticeTitle_->setFont(scaled(font(), 0.95, true));
    noticeTitle_->setWordWrap(true);
    setTextColor(noticeTitle_, QColor(255, 159, 10));
    noticeDetail_ = new QLabel(notice_);
    noticeDetail_->setFont(scaled(font(), 0.85));
    noticeDetail_->setWordWrap(true);
    noticeDetail_->setTextFormat(Qt::PlainText);
    setTextColor(noticeDetail_, secondary());
    noticeColumn->addWidget(noticeTitle_);
    noticeColumn->addWidget(noticeDetail_);
    notice_->hide();
    column_->addWidget(notice_);

    addSection("zoom", tr("Zoom")).contentLayout->addWidget(buildZoom());
    histogram_ = new HistogramView;
    addSection("histogram", tr("Histogram")).contentLayout->addWidget(histogram_);
    addSection("rating", tr("Rating")).contentLayout->addWidget(buildRating());
    for (const auto& [id, title] : std::vector<std::pair<std::string, QString>>{
             {"shooting", tr("Shooting")}, {"camera", tr("Camera")}, {"file", tr("File")}, {"place", tr("Location")},
             {"iptc", tr("IPTC")}}) {
        Section& section = addSection(id, title);
        section.rowsWidget = new QWidget;
        auto* grid = new QGridLayout(section.rowsWidget);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(4);
        grid->setColumnStretch(1, 1);
        section.contentLayout->addWidget(section.rowsWidget);
        if (id == "place") {
            maps_ = new QToolButton;
            maps_->setText(tr("Open in Maps"));
            maps_->setObjectName("openInMaps");
            maps_->setFont(scaled(font(), 0.9));
            connect(maps_, &QToolButton::clicked, this, &InspectorView::openMaps);
            section.contentLayout->addWidget(maps_, 0, Qt::AlignLeft);
        }
    }
    Section& all = addSection("all", tr("All Metadata"));
    all_ = new QLabel;
    all_->setObjectName("allMetadata");
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(std::max(7.0, font().pointSizeF() * 0.85));
    all_->setFont(mono);
    all_->setWordWrap(true);
    all_->setTextFormat(Qt::PlainText);
    all_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    all_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    all_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    all.contentLayout->addWidget(all_);
    column_->addStretch(1);
    setWidget(inner);
    // The keyboard stays with the grid or the viewer: arrow and rating keys keep stepping and
    // marking after a click on the panel's controls. Selected text still takes it.
    setFocusPolicy(Qt::NoFocus);
    for (QWidget* control : inner->findChildren<QWidget*>())
        if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QSlider*>(control)) control->setFocusPolicy(Qt::NoFocus);

    // A new photo shows its name and marks at once; its metadata sections keep the previous photo's
    // rows until its details arrive, so a step costs no formatting.
    connect(&model_, &InspectorModel::fileChanged, this, &InspectorView::refreshActive);
    connect(&model_, &InspectorModel::detailsChanged, this, [this] {
        refreshSummary();
        refreshDetails();
    });
    connect(&model_, &InspectorModel::histogramChanged, this, [this] { histogram_->setHistogram(model_.histogram()); });
    connect(&model_, &InspectorModel::conditionChanged, this, &InspectorView::refreshNotice);
    connect(&cull_, &CullController::revisionChanged, this, &InspectorView::refreshRating);
    connect(&viewer_, &ViewerController::zoomScaleChanged, this, &InspectorView::refreshZoom);
    connect(&viewer_, &ViewerController::modeChanged, this, &InspectorView::refreshZoom);
    connect(&viewer_, &ViewerController::zoomPercentChanged, this, &InspectorView::refreshZoom);
    connect(&viewer_, &ViewerController::stateChanged, this, &InspectorView::refreshZoom);
    // In fit mode the slider shows the scale of the photo as it is laid out: after it is drawn, when
    // a larger preview arrives, when the window changes size.
    connect(&viewer_, &ViewerController::fitScaleChanged, this, &InspectorView::refreshZoom);
    histogram_->setHistogram(model_.histogram());
    refresh();
}

InspectorView::~InspectorView() = default;

InspectorView::Section& InspectorView::addSection(const std::string& id, const QString& title) {
    auto section = std::make_unique<Section>();
    section->id = id;
    section->frame = new QWidget;
    section->frame->setObjectName(QString::fromStdString("section-" + id));
    auto* layout = new QVBoxLayout(section->frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    section->title = new QToolButton(section->frame);
    section->title->setObjectName(QString::fromStdString("title-" + id));
    section->title->setText(title);
    section->title->setCheckable(true);
    section->title->setAutoRaise(true);
    section->title->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    section->title->setFont(scaled(font(), 0.95, true));
    setTextColor(section->title, secondary());
    section->content = new QWidget(section->frame);
    section->contentLayout = new QVBoxLayout(section->content);
    section->contentLayout->setContentsMargins(0, 6, 0, 0);
    section->contentLayout->setSpacing(6);
    layout->addWidget(section->title, 0, Qt::AlignLeft);
    layout->addWidget(section->content);
    const bool open = closed_.count(id) == 0;
    section->title->setChecked(open);
    section->title->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    section->content->setVisible(open);
    connect(section->title, &QToolButton::toggled, this, [this, id](bool on) { toggled(id, on); });
    column_->addWidget(section->frame);
    Section& added = *section;
    sections_[id] = std::move(section);
    return added;
}

void InspectorView::toggled(const std::string& id, bool open) {
    Section& section = *sections_.at(id);
    section.title->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    section.content->setVisible(open);
    const bool changed = open ? closed_.erase(id) > 0 : closed_.insert(id).second;
    if (!changed || !defaults_) return;
    // Ids of sections this version does not have are kept as they were stored.
    defaults_->setStrings(closedKey, std::vector<std::string>(closed_.begin(), closed_.end()));
}

QWidget* InspectorView::buildZoom() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    zoomControls_ = new QWidget(box);
    auto* controls = new QVBoxLayout(zoomControls_);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(6);
    auto* row = new QHBoxLayout;
    zoomLabel_ = new QLabel(zoomControls_);
    zoomLabel_->setObjectName("zoomLabel");
    zoomLabel_->setFont(monospacedDigits(scaled(font(), 0.9)));
    auto* fit = new QToolButton(zoomControls_);
    fit->setText(tr("Fit"));
    fit->setObjectName("zoomFit");
    auto* actual = new QToolButton(zoomControls_);
    actual->setText(QStringLiteral("100%"));
    actual->setObjectName("zoom100");
    for (QToolButton* button : {fit, actual}) button->setFont(scaled(font(), 0.9));
    connect(fit, &QToolButton::clicked, this, [this] { viewer_.fitToWindow(); });
    connect(actual, &QToolButton::clicked, this, [this] { viewer_.setZoomScale(1.0); });
    row->addWidget(zoomLabel_);
    row->addStretch(1);
    row->addWidget(fit);
    row->addWidget(actual);
    controls->addLayout(row);
    slider_ = new QSlider(Qt::Horizontal, zoomControls_);
    slider_->setObjectName("zoomSlider");
    slider_->setRange(0, sliderSteps);
    slider_->setTracking(true);
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        if (updatingSlider_) return;
        viewer_.setZoomScale(sliderScale(static_cast<double>(value) / sliderSteps));
    });
    controls->addWidget(slider_);
    column->addWidget(zoomControls_);
    zoomHint_ = new QLabel(tr("Open a photo to zoom"), box);
    zoomHint_->setObjectName("zoomHint");
    zoomHint_->setFont(scaled(font(), 0.85));
    setTextColor(zoomHint_, tertiary());
    column->addWidget(zoomHint_);
    return box;
}

QWidget* InspectorView::buildRating() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    QFont glyphs = scaled(font(), 1.25);
    for (int n = 1; n <= 5; ++n) {
        auto* star = new QToolButton(box);
        star->setObjectName(QStringLiteral("star%1").arg(n));
        star->setAutoRaise(true);
        star->setFont(glyphs);
        star->setFixedSize(22, 24);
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
        auto* button = new QToolButton(box);
        button->setObjectName(QStringLiteral("color-%1").arg(QString::fromUtf8(toRaw(colour).data(), int(toRaw(colour).size()))));
        button->setAutoRaise(true);
        button->setFont(glyphs);
        button->setFixedSize(22, 24);
        button->setToolTip(labelColorName(colour));
        setTextColor(button, labelScreenColor(colour, true));
        connect(button, &QToolButton::clicked, this, [this, colour] { cull_.apply(CullAction::toggleColor(colour)); });
        row->addWidget(button);
        colors_.push_back(button);
    }
    column->addLayout(row);
    auto* flags = new QHBoxLayout;
    flags->setSpacing(0);
    auto* group = new QButtonGroup(box);
    group->setExclusive(true);
    for (const auto& [flag, title] : std::vector<std::pair<Flag, QString>>{
             {Flag::pick, tr("Pick")}, {Flag::none, tr("Unflagged")}, {Flag::reject, tr("Reject")}}) {
        auto* button = new QToolButton(box);
        button->setObjectName(QStringLiteral("flag%1").arg(toRaw(flag)));
        button->setText(title);
        button->setCheckable(true);
        button->setStyleSheet(flagSegmentStyle(flag));
        button->setFont(scaled(font(), 0.9));
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        button->setMinimumWidth(40);
        group->addButton(button);
        const Flag chosen = flag;
        connect(button, &QToolButton::clicked, this, [this, chosen] { cull_.apply(CullAction::setFlag(chosen)); });
        // Each segment as wide as its word needs, the rest shared out.
        flags->addWidget(button, button->fontMetrics().horizontalAdvance(title) + 12);
        flags_[flag] = button;
    }
    column->addLayout(flags);
    return box;
}

void InspectorView::setContext(bool atPhoto, std::int64_t selectionCount) {
    if (atPhoto == atPhoto_ && selectionCount == selectionCount_) return;
    atPhoto_ = atPhoto;
    selectionCount_ = selectionCount;
    refreshHeader();
    refreshZoom();
}

void InspectorView::setClockOffset(ClockOffset offset) {
    clockOffset_ = offset ? std::move(offset) : [](const PhotoDetails&) { return 0.0; };
    clockChanged();
}

void InspectorView::clockChanged() { refreshDetails(); }

void InspectorView::refresh() {
    refreshActive();
    refreshSummary();
    refreshDetails();
}

void InspectorView::refreshActive() {
    const bool active = model_.file().has_value();
    noPhoto_->setVisible(!active);
    header_->setVisible(active);
    for (const char* id : {"zoom", "histogram", "rating"}) sections_.at(id)->frame->setVisible(active);
    refreshHeader();
    refreshNotice();
    refreshZoom();
    refreshRating();
}

void InspectorView::refreshNotice() {
    const PhotoCondition condition = model_.file() ? model_.condition() : PhotoCondition::whole;
    const QString name = model_.file() ? QString::fromStdString(platform::Paths::fileName(*model_.file())) : QString();
    const auto title = PhotoNotice::title(condition);
    noticeTitle_->setText(title.value_or(QString()));
    noticeDetail_->setText(PhotoNotice::detail(condition, name).value_or(QString()));
    notice_->setVisible(title.has_value());
    histogram_->setUnreadable(condition == PhotoCondition::unreadable);
}

void InspectorView::refreshHeader() {
    const auto& file = model_.file();
    static_cast<ElidedLabel*>(name_)->setFullText(file ? QString::fromStdString(platform::Paths::fileName(*file)) : QString());
    selection_->setText(tr("%1 photos selected").arg(QLocale().toString(qlonglong(selectionCount_))));
    selection_->setVisible(selectionCount_ >= 2);
}

void InspectorView::refreshSummary() {
    QString summary;
    if (model_.details()) summary = QString::fromStdString(PhotoFormat::exposureSummary(*model_.details(), currentLocaleId()));
    summary_->setText(summary);
    summary_->setVisible(!summary.isEmpty());
}

double InspectorView::sliderPosition(double scale) {
    const double s = std::clamp(std::isfinite(scale) ? scale : 1.0, 0.1, 4.0);
    return std::log(s / 0.1) / std::log(40.0);
}

double InspectorView::sliderScale(double position) { return 0.1 * std::pow(40.0, std::clamp(position, 0.0, 1.0)); }

void InspectorView::refreshZoom() {
    zoomControls_->setEnabled(atPhoto_);
    zoomHint_->setVisible(!atPhoto_);
    zoomLabel_->setText(viewer_.zoomLabel());
    const double scale =
        viewer_.mode() == ViewMode::actual ? viewer_.zoomScale() : viewer_.view().fitScale().value_or(1.0);
    updatingSlider_ = true;
    slider_->setValue(static_cast<int>(std::lround(sliderPosition(scale) * sliderSteps)));
    updatingSlider_ = false;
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

void InspectorView::setRows(Section& section, std::vector<InspectorRow> rows) {
    section.frame->setVisible(!rows.empty());
    if (rows == section.rows) return;
    section.rows = std::move(rows);
    auto* grid = static_cast<QGridLayout*>(section.rowsWidget->layout());
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int line = 0;
    for (const InspectorRow& row : section.rows) {
        auto* label = new QLabel(row.labelText(), section.rowsWidget);
        setTextColor(label, secondary());
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        auto* value = new QLabel(QString::fromStdString(row.value), section.rowsWidget);
        value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        value->setMinimumWidth(60);
        value->setTextFormat(Qt::PlainText);
        value->setWordWrap(true);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        for (QLabel* l : {label, value}) l->setFont(scaled(font(), 0.95));
        grid->addWidget(label, line, 0);
        grid->addWidget(value, line, 1);
        ++line;
    }
}

void InspectorView::refreshDetails() {
    const auto& details = model_.details();
    if (!details) {
        for (const char* id : {"shooting", "camera", "file", "place", "iptc", "all"}) sections_.at(id)->frame->setVisible(false);
        return;
    }
    const std::string locale = currentLocaleId();
    const platform::TimeZone zone = platform::TimeZone::current();
    auto shooting = InspectorRow::shooting(*details, locale, zone);
    for (auto& row : InspectorRow::clock(details->captureDate, locale, clockOffset_(*details), zone)) shooting.push_back(std::move(row));
    setRows(*sections_.at("shooting"), std::move(shooting));
    setRows(*sections_.at("camera"), InspectorRow::camera(*details));
    setRows(*sections_.at("file"), InspectorRow::file(*details, model_.file().value_or(std::string()), locale, zone));
    setRows(*sections_.at("place"), InspectorRow::location(*details, locale));
    setRows(*sections_.at("iptc"), InspectorRow::iptc(*details));
    maps_->setVisible(details->latitude && details->longitude &&
                      geoUrl(*details->latitude, *details->longitude).has_value());
    sections_.at("all")->frame->setVisible(!details->all.empty());
    const QString all = allMetadataText(details->all);
    if (all_->text() != all) all_->setText(all);
}

QString InspectorView::allMetadataText(const std::vector<PhotoDetails::Group>& groups) {
    QStringList blocks;
    for (const PhotoDetails::Group& group : groups) {
        QStringList lines{QString::fromStdString(group.name)};
        for (const PhotoDetails::Field& field : group.fields)
            lines << QStringLiteral("  %1: %2").arg(QString::fromStdString(field.key), QString::fromStdString(field.value));
        blocks << lines.join(QLatin1Char('\n'));
    }
    return blocks.join(QStringLiteral("\n\n"));
}

bool InspectorView::isSectionShown(const std::string& id) const { return sections_.at(id)->frame->isVisibleTo(this); }
bool InspectorView::isSectionOpen(const std::string& id) const { return sections_.at(id)->title->isChecked(); }
void InspectorView::setSectionOpen(const std::string& id, bool open) { sections_.at(id)->title->setChecked(open); }
std::vector<InspectorRow> InspectorView::rows(const std::string& id) const { return sections_.at(id)->rows; }
QString InspectorView::headerName() const { return static_cast<ElidedLabel*>(name_)->fullText(); }
QString InspectorView::headerSummary() const { return summary_->isVisibleTo(this) ? summary_->text() : QString(); }
QString InspectorView::noticeTitle() const { return notice_->isVisibleTo(this) ? noticeTitle_->text() : QString(); }
QString InspectorView::noticeDetail() const { return notice_->isVisibleTo(this) ? noticeDetail_->text() : QString(); }
QString InspectorView::selectionText() const { return selection_->isVisibleTo(this) ? selection_->text() : QString(); }
QAbstractButton* InspectorView::starButton(int n) const { return stars_.at(std::size_t(n - 1)); }
QAbstractButton* InspectorView::colorButton(LabelColor color) const { return colors_.at(std::size_t(color)); }
QAbstractButton* InspectorView::flagButton(Flag flag) const { return flags_.at(flag); }
QAbstractButton* InspectorView::mapsButton() const { return maps_; }
QSlider* InspectorView::zoomSlider() const { return slider_; }
QString InspectorView::allMetadata() const { return all_->text(); }
QWidget* InspectorView::zoomContent() const { return zoomControls_; }
bool InspectorView::showsZoomHint() const { return zoomHint_->isVisibleTo(this); }

}  // namespace corvane
