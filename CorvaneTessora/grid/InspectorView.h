// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneAppKit/Background.h"
#include "CorvaneTessora/grid/InspectorRow.h"
#include "CullCore/Marks.h"

#include <QScrollArea>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QAbstractButton;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;
class QVBoxLayout;

namespace corvane {

class InspectorText;
class CullController;
class HistogramView;
class InspectorModel;
class PanelVeil;
class ViewerController;
namespace platform { class Settings; }

// The inspector panel: a scrolling column that describes the active photo in collapsible sections
// (zoom for the viewer, histogram, the photo's marks, shooting, camera, file, location with a map
// link, IPTC, every property) under a header with the file name. It shows what the inspector model,
// the viewer and the cull controller hold and forwards the user's clicks to them; the only state of
// its own is the set of collapsed sections, kept in the settings.
class InspectorView final : public QScrollArea {
    Q_OBJECT
public:
    static constexpr const char* closedKey = "inspectorClosedSections";
    static constexpr int minimumWidth = 260;
    static constexpr int idealWidth = 300;
    static constexpr int maximumWidth = 420;
    // The section ids, in display order.
    static const std::vector<std::string>& sectionIds();

    // The clock offset in seconds of the camera body that took a photo (0 without a correction);
    // the camera-clock part installs the real one and calls `clockChanged` when its table changes.
    using ClockOffset = std::function<double(const PhotoDetails& details)>;
    // Opens an address with the desktop; false when nothing took it.
    using UrlOpener = std::function<bool(const QUrl& url)>;

    InspectorView(InspectorModel& model, ViewerController& viewer, CullController& cull,
                  std::shared_ptr<platform::Settings> defaults, QWidget* parent = nullptr);
    ~InspectorView() override;

    // What the window knows: whether the current tab shows one photo, and how many photos a
    // command would act on.
    void setContext(bool atPhoto, std::int64_t selectionCount);
    void setClockOffset(ClockOffset offset);
    // The bodies' clock corrections changed: the shooting rows are computed again.
    void clockChanged();
    // Both may wait on another program for seconds, so they run off the main thread, through
    // `background`; each must be callable from any thread.
    UrlOpener openUrl;
    // Whether the desktop has a handler for "geo:" addresses (asked on each click of the map button).
    std::function<bool()> hasGeoHandler;
    Background::Submit background;

    // The map addresses of a place: "geo:" for the desktop's map handler and OpenStreetMap's page for
    // when no handler takes it; each coordinate is the shortest decimal that reads back the same.
    // Nothing when a coordinate is not a finite number.
    static std::optional<QUrl> geoUrl(double latitude, double longitude);
    static std::optional<QUrl> webMapUrl(double latitude, double longitude);
    // The shortest decimal text of a double that reads back as the same value ("45.0", "-9.19").
    static std::string coordinateText(double value);
    // The slider position (0...1) of a viewer scale and back: 10 % to 400 % on a logarithmic scale.
    static double sliderPosition(double scale);
    static double sliderScale(double position);
    // Every property group as text: the group name, then "  key: value" lines; groups apart by an
    // empty line.
    static QString allMetadataText(const std::vector<PhotoDetails::Group>& groups);

    // For tests.
    const std::set<std::string>& closed() const { return closed_; }
    bool isSectionShown(const std::string& id) const;
    bool isSectionOpen(const std::string& id) const;
    void setSectionOpen(const std::string& id, bool open);
    std::vector<InspectorRow> rows(const std::string& id) const;
    QString headerName() const;
    QString headerSummary() const;
    QString selectionText() const;
    // The note on a photo that can't be read or is shown only in part: title and sentence; empty
    // when none.
    QString noticeTitle() const;
    QString noticeDetail() const;
    QAbstractButton* starButton(int n) const;
    QAbstractButton* colorButton(LabelColor color) const;
    QAbstractButton* flagButton(Flag flag) const;
    QAbstractButton* mapsButton() const;
    QSlider* zoomSlider() const;
    HistogramView& histogramView() const { return *histogram_; }
    QString allMetadata() const;
    QWidget* zoomContent() const;
    bool showsZoomHint() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Section;
    // The widest a metadata label may be at the panel's width; a longer one wraps.
    int labelLimit(const QLabel& label) const;
    Section& addSection(const std::string& id, const QString& title);
    QWidget* buildZoom();
    QWidget* buildRating();
    void refresh();
    // A photo is active whose details are still being read.
    bool readingDetails() const;
    void refreshActive();
    void refreshHeader();
    void refreshSummary();
    void refreshHistogram();
    void refreshNotice();
    void refreshZoom();
    void refreshRating();
    void refreshDetails();
    void setRows(Section& section, std::vector<InspectorRow> rows);
    void toggled(const std::string& id, bool open);
    void openMaps();

    InspectorModel& model_;
    ViewerController& viewer_;
    CullController& cull_;
    std::shared_ptr<platform::Settings> defaults_;
    ClockOffset clockOffset_;
    bool atPhoto_ = false;
    std::int64_t selectionCount_ = 0;
    std::uint64_t mapsTask_ = 0;  // the newest map click; an older one's outcome is dropped
    std::set<std::string> closed_;

    QVBoxLayout* column_ = nullptr;
    QLabel* noPhoto_ = nullptr;
    QWidget* header_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* summary_ = nullptr;
    QString summaryText_;  // as the details give it; `summary_` shows it broken only after a "·"
    PanelVeil* summaryVeil_ = nullptr;
    QLabel* selection_ = nullptr;
    QWidget* notice_ = nullptr;
    QLabel* noticeTitle_ = nullptr;
    QLabel* noticeDetail_ = nullptr;
    std::map<std::string, std::unique_ptr<Section>> sections_;
    HistogramView* histogram_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QSlider* slider_ = nullptr;
    QWidget* zoomControls_ = nullptr;
    QLabel* zoomHint_ = nullptr;
    std::vector<QToolButton*> stars_;
    std::vector<QToolButton*> colors_;
    std::map<Flag, QToolButton*> flags_;
    QWidget* placeRows_ = nullptr;
    QToolButton* maps_ = nullptr;
    InspectorText* all_ = nullptr;
    QString allText_;  // the active photo's; in `all_` once its section is open
    bool updatingSlider_ = false;
};

}  // namespace corvane
