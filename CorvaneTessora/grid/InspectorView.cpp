// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/InspectorView.h"

#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/grid/HistogramView.h"
#include "CorvaneTessora/grid/InspectorModel.h"
#include "CorvaneTessora/grid/InspectorStyle.h"
#include "CorvaneTessora/grid/InspectorText.h"
#include "CorvaneTessora/grid/PanelVeil.h"
#include "CorvaneTessora/grid/ViewerController.h"
#include "photo-info/PhotoFormat.h"
#include "platform/Paths.h"
#include "platform/ProcessLauncher.h"
#include "platform/Settings.h"
#include "platform/TimeZone.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

std::string currentLocaleId() { return QLocale().name().toStdString(); }

// The exposure summary as it may be broken over lines: only after a "·", never inside a value
// ("1/8000 s", "ISO 12800", "135 mm" stay whole).
QString breakingAfterDots(const QString& summary) {
    const QString separator = QStringLiteral(" \u00B7 ");
    QStringList parts = summary.split(separator);
    for (QString& part : parts) part.replace(QLatin1Char(' '), QChar::Nbsp);
    return parts.join(QStringLiteral("\u00A0\u00B7 "));
}

// The widest word of a text: a label that wraps is never narrower than that.
int widestWord(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, int(std::ceil(metrics.horizontalAdvance(word))) + 1);
    return widest;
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

// The file name's line. The name changes at every step; in a holder of one line's height, without
// a layout, a new name is drawn without laying out the panel around it again.
class NameLine final : public QWidget {
public:
    NameLine(QLabel* label, QWidget* parent) : QWidget(parent), label_(label) {
        label->setParent(this);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setFixedHeight(QFontMetrics(label->font()).height() + label->contentsMargins().top() + label->contentsMargins().bottom());
    }
    QSize sizeHint() const override { return {20, height()}; }
    QSize minimumSizeHint() const override { return {20, height()}; }

protected:
    void resizeEvent(QResizeEvent*) override { label_->setGeometry(rect()); }

private:
    QLabel* label_;
};

}  // namespace

using InspectorStyle::monospacedDigits;
using InspectorStyle::scaled;
using InspectorStyle::secondary;
using InspectorStyle::setTextColor;

struct InspectorView::Section {
    std::string id;
    QWidget* frame = nullptr;
    QToolButton* title = nullptr;
    QWidget* content = nullptr;
    QVBoxLayout* contentLayout = nullptr;
    QWidget* rowsWidget = nullptr;  // metadata sections only
    std::vector<InspectorRow> rows;
    // The label and value of each row, kept from photo to photo: the next photo's rows are mostly
    // the same labels with other values.
    std::vector<std::pair<QLabel*, InspectorText*>> lines;
    // Over a metadata section while the active photo's details are read.
    PanelVeil* veil = nullptr;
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
    noPhoto_->setWordWrap(true);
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
    // Five values in fixed-width digits outgrow the narrowest panel under a larger desktop font:
    // the summary takes a second line rather than widening the column past the panel's edge.
    summary_->setWordWrap(true);
    setTextColor(summary_, secondary());
    selection_ = new QLabel(header_);
    selection_->setObjectName("selectionCount");
    selection_->setFont(scaled(font(), 0.85));
    selection_->setWordWrap(true);
    setTextColor(selection_, secondary());
    headerColumn->addWidget(new NameLine(name_, header_));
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
    all_ = new InspectorText;
    all_->setObjectName("allMetadata");
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(std::max(7.0, font().pointSizeF() * 0.85));
    all_->setFont(mono);
    all.contentLayout->addWidget(all_);
    column_->addStretch(1);
    summaryVeil_ = new PanelVeil(summary_);
    for (const char* id : {"shooting", "camera", "file", "place", "iptc", "all"}) sections_.at(id)->veil = new PanelVeil(sections_.at(id)->frame);
    setWidget(inner);
    // The keyboard stays with the grid or the viewer: arrow and rating keys keep stepping and
    // marking after a click on the panel's controls. Selected text still takes it.
    setFocusPolicy(Qt::NoFocus);
    for (QWidget* control : inner->findChildren<QWidget*>())
        if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QSlider*>(control)) control->setFocusPolicy(Qt::NoFocus);

    // A new photo shows its name and marks at once; the previous photo's details and histogram go
    // with its name (never under the new one) and the new photo's show as they arrive.
    connect(&model_, &InspectorModel::fileChanged, this, &InspectorView::refresh);
    connect(&model_, &InspectorModel::detailsChanged, this, [this] {
        refreshSummary();
        refreshDetails();
    });
    connect(&model_, &InspectorModel::histogramChanged, this, &InspectorView::refreshHistogram);
    connect(&model_, &InspectorModel::conditionChanged, this, &InspectorView::refreshNotice);
    connect(&cull_, &CullController::revisionChanged, this, &InspectorView::refreshRating);
    connect(&viewer_, &ViewerController::zoomScaleChanged, this, &InspectorView::refreshZoom);
    connect(&viewer_, &ViewerController::modeChanged, this, &InspectorView::refreshZoom);
    connect(&viewer_, &ViewerController::zoomPercentChanged, this, &InspectorView::refreshZoom);
    connect(&viewer_, &ViewerController::stateChanged, this, &InspectorView::refreshZoom);
    // In fit mode the slider shows the scale of the photo as it is laid out: after it is drawn, when
    // a larger preview arrives, when the window changes size.
    connect(&viewer_, &ViewerController::fitScaleChanged, this, &InspectorView::refreshZoom);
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

int InspectorView::labelLimit(const QLabel& label) const {
    // Less than half the rows' width, so that the values keep the larger part; but never narrower
    // than the label's longest word ("Compensazione" under a larger font), which would be cut.
    const int rowsWidth = viewport()->width() - column_->contentsMargins().left() - column_->contentsMargins().right() - 10;
    return std::max({70, rowsWidth * 45 / 100, widestWord(label.fontMetrics(), label.text())});
}

void InspectorView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    for (const auto& [id, section] : sections_) {
        for (const auto& [label, value] : section->lines)
            if (const int limit = labelLimit(*label); label->maximumWidth() != limit) label->setMaximumWidth(limit);
    }
}

void InspectorView::toggled(const std::string& id, bool open) {
    Section& section = *sections_.at(id);
    section.title->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    if (open && id == "all" && all_->text() != allText_) all_->setText(allText_);
    section.content->setVisible(open);
    const bool changed = open ? closed_.erase(id) > 0 : closed_.insert(id).second;
    if (!changed || !defaults_) return;
    // Ids of sections this version does not have are kept as they were stored.
    defaults_->setStrings(closedKey, std::vector<std::string>(closed_.begin(), closed_.end()));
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
    refreshHistogram();
    refreshSummary();
    refreshDetails();
}

void InspectorView::refreshHistogram() {
    const bool ofFile = model_.file() && model_.histogramFile() == model_.file();
    histogram_->setHistogram(ofFile ? model_.histogram() : std::nullopt);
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
    histogram_->setUnreadable(condition == PhotoCondition::unreadable || condition == PhotoCondition::gone);
}

void InspectorView::refreshHeader() {
    const auto& file = model_.file();
    static_cast<ElidedLabel*>(name_)->setFullText(file ? QString::fromStdString(platform::Paths::fileName(*file)) : QString());
    selection_->setText(tr("%1 photos selected").arg(QLocale().toString(qlonglong(selectionCount_))));
    selection_->setVisible(selectionCount_ >= 2);
}

bool InspectorView::readingDetails() const { return model_.file() && !model_.hasDetailsOfFile(); }

void InspectorView::refreshSummary() {
    // While the next photo's details are read the previous summary keeps its place, covered.
    summaryVeil_->setDrawn(readingDetails());
    if (readingDetails()) return;
    QString summary;
    if (model_.hasDetailsOfFile() && model_.details()) summary = QString::fromStdString(PhotoFormat::exposureSummary(*model_.details(), currentLocaleId()));
    if (summaryText_ != summary) {
        summaryText_ = summary;
        summary_->setText(breakingAfterDots(summary));
    }
    summary_->setVisible(!summary.isEmpty());
}

void InspectorView::setRows(Section& section, std::vector<InspectorRow> rows) {
    if (rows != section.rows) {
        section.rows = std::move(rows);
        // Each row takes the widgets of the row in its place: a label or value that did not change
        // is neither laid out nor drawn again.
        auto* grid = static_cast<QGridLayout*>(section.rowsWidget->layout());
        for (std::size_t line = 0; line < section.rows.size(); ++line) {
            const InspectorRow& row = section.rows[line];
            if (line == section.lines.size()) {
                auto* label = new QLabel(section.rowsWidget);
                setTextColor(label, secondary());
                label->setAlignment(Qt::AlignRight | Qt::AlignTop);
                // A long label ("Numero di serie dell’obiettivo") takes two lines rather than the values' room.
                label->setWordWrap(true);
                // The value wraps between words and inside a word too long for its line.
                auto* value = new InspectorText(QString(), section.rowsWidget);
                value->setMinimumWidth(60);
                for (QWidget* w : std::initializer_list<QWidget*>{label, value}) w->setFont(scaled(font(), 0.95));
                grid->addWidget(label, int(line), 0);
                grid->addWidget(value, int(line), 1);
                section.lines.emplace_back(label, value);
            }
            auto [label, value] = section.lines[line];
            const QString labelText = row.labelText();
            if (label->text() != labelText) {
                label->setText(labelText);
                label->setMaximumWidth(labelLimit(*label));
            }
            value->setText(QString::fromStdString(row.value));
        }
        while (section.lines.size() > section.rows.size()) {
            auto [label, value] = section.lines.back();
            section.lines.pop_back();
            delete label;
            delete value;
        }
    }
    section.frame->setVisible(!section.rows.empty());
}

void InspectorView::refreshDetails() {
    // Only the active photo's own details: while they are read, the previous photo's sections are
    // covered where they are, and the new details decide which sections stay.
    const bool reading = readingDetails();
    for (const char* id : {"shooting", "camera", "file", "place", "iptc", "all"}) sections_.at(id)->veil->setDrawn(reading);
    if (reading) return;
    const auto& details = model_.details();
    if (!details || !model_.hasDetailsOfFile()) {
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
    // The whole property text is long: it is laid out only while its section is open.
    allText_ = allMetadataText(details->all);
    if (isSectionOpen("all") && all_->text() != allText_) all_->setText(allText_);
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

bool InspectorView::isSectionShown(const std::string& id) const {
    const Section& section = *sections_.at(id);
    return section.veil ? PanelVeil::shows(*section.frame, *section.veil, *this) : section.frame->isVisibleTo(this);
}
bool InspectorView::isSectionOpen(const std::string& id) const { return sections_.at(id)->title->isChecked(); }
void InspectorView::setSectionOpen(const std::string& id, bool open) { sections_.at(id)->title->setChecked(open); }
std::vector<InspectorRow> InspectorView::rows(const std::string& id) const { return sections_.at(id)->rows; }
QString InspectorView::headerName() const { return static_cast<ElidedLabel*>(name_)->fullText(); }
QString InspectorView::headerSummary() const { return PanelVeil::shows(*summary_, *summaryVeil_, *this) ? summaryText_ : QString(); }
QString InspectorView::noticeTitle() const { return notice_->isVisibleTo(this) ? noticeTitle_->text() : QString(); }
QString InspectorView::noticeDetail() const { return notice_->isVisibleTo(this) ? noticeDetail_->text() : QString(); }
QString InspectorView::selectionText() const { return selection_->isVisibleTo(this) ? selection_->text() : QString(); }
QAbstractButton* InspectorView::mapsButton() const { return maps_; }
QString InspectorView::allMetadata() const { return allText_; }

}  // namespace corvane
