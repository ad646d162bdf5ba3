// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/InspectorRow.h"

#include "CorvaneTessora/browsing/SignedDurationText.h"
#include "photo-info/PhotoFormat.h"
#include "platform/DateFormat.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"

#include <chrono>
#include <cmath>

namespace corvane {

namespace {

// Turns a translated name into the row's value type and keeps absence as absence.
std::optional<std::string> text(const std::optional<QString>& value) {
    if (!value) return std::nullopt;
    return value->toStdString();
}

// Formats a value only when it exists, so a missing field becomes a candidate with no value, which
// `present` leaves out.
template <typename T, typename F>
std::optional<std::string> mapped(const std::optional<T>& value, F&& format) {
    if (!value) return std::nullopt;
    return format(*value);
}

}  // namespace

// The label is looked up in the class's translation context, the same one that `tr` and the
// builders' `QT_TR_NOOP` keys use; a key with no translation comes back as the English text.
QString InspectorRow::labelText() const { return QCoreApplication::translate("corvane::InspectorRow", label.c_str()); }

// Keeps the candidates' order. For {"ISO", "100"}, {"Flash", ""} and {"Lens", none}, only the ISO
// row is returned.
std::vector<InspectorRow> InspectorRow::present(const std::vector<Candidate>& candidates) {
    std::vector<InspectorRow> rows;
    for (const auto& [label, value] : candidates)
        if (value && !value->empty()) rows.push_back({label, *value});
    return rows;
}

std::string InspectorRow::captureTimeText(platform::TimePoint date, std::string_view locale, const PhotoDetails& details,
                                          const platform::TimeZone& zone) {
    // The plain date and time to the second, used whenever the sub-second text can't be appended.
    const auto plain = [&] { return platform::DateFormat::dateTime(date, zone, locale, platform::DateFormat::TimeStyle::seconds); };
    if (!details.subseconds || details.subseconds->empty()) return plain();
    const QString digits = QString::fromStdString(*details.subseconds);
    // Any character that is not a number, as in "12a", drops the fraction entirely. For "45" in a
    // locale with a comma separator, the suffix passed on is ",45".
    for (const QChar c : digits)
        if (!c.isNumber()) return plain();
    return platform::DateFormat::dateTime(date, zone, locale, platform::DateFormat::TimeStyle::seconds,
                                          platform::NumberFormat::decimalSeparator(locale) + *details.subseconds);
}

std::optional<QString> InspectorRow::exposureProgramName(std::int64_t code) {
    // Codes outside 1 to 8 give nothing, so the Program row is left out.
    switch (code) {
    case 1: return tr("Manual");
    case 2: return tr("Normal program");
    case 3: return tr("Aperture priority");
    case 4: return tr("Shutter priority");
    case 5: return tr("Creative");
    case 6: return tr("Action");
    case 7: return tr("Portrait");
    case 8: return tr("Landscape");
    default: return std::nullopt;
    }
}

std::optional<QString> InspectorRow::meteringModeName(std::int64_t code) {
    switch (code) {
    case 1: return tr("Average");
    case 2: return tr("Center-weighted");
    case 3: return tr("Spot");
    case 4: return tr("Multi-spot");
    case 5: return tr("Multi-segment");
    case 6: return tr("Partial");
    default: return std::nullopt;
    }
}

std::optional<QString> InspectorRow::orientationName(std::int64_t code) {
    // Codes 2, 4, 5 and 7 all flip the image, so they share one label; 0 or anything above 8 gives
    // no row.
    switch (code) {
    case 1: return tr("Horizontal");
    case 3: return tr("Rotated 180°");
    case 6: return tr("Rotated 90° right");
    case 8: return tr("Rotated 90° left");
    case 2:
    case 4:
    case 5:
    case 7: return tr("Mirrored");
    default: return std::nullopt;
    }
}

std::vector<InspectorRow> InspectorRow::shooting(const PhotoDetails& d, std::string_view locale, const platform::TimeZone& zone) {
    std::optional<std::string> flash;
    // Only the lowest bit of the flash value is read: 16 gives "Did not fire" and 25 gives
    // "Fired".
    if (d.flash) flash = ((*d.flash & 1) ? tr("Fired") : tr("Did not fire")).toStdString();
    std::optional<std::string> whiteBalance;
    // Only 1 means manual; any other stored value is shown as Auto.
    if (d.whiteBalance) whiteBalance = (*d.whiteBalance == 1 ? tr("Manual") : tr("Auto")).toStdString();
    std::optional<std::string> focal;
    // The 35 mm equivalent is passed on as it is, present or absent. Without a focal length the
    // row is left out, even when an equivalent exists.
    if (d.focalLength) focal = PhotoFormat::focalLength(*d.focalLength, d.focalLength35, locale);
    // The order of the candidates here is the order of the rows in the panel.
    return present({
        {QT_TR_NOOP("Taken"), mapped(d.captureDate, [&](platform::TimePoint t) { return captureTimeText(t, locale, d, zone); })},
        {QT_TR_NOOP("Shutter"), mapped(d.exposureTime, [&](double s) { return PhotoFormat::exposureTime(s, locale); })},
        {QT_TR_NOOP("Aperture"), mapped(d.fNumber, [&](double f) { return PhotoFormat::aperture(f, locale); })},
        {QT_TR_NOOP("ISO"), mapped(d.iso, [](std::int64_t iso) { return PhotoFormat::iso(iso); })},
        {QT_TR_NOOP("Exposure compensation"), mapped(d.exposureBias, [&](double ev) { return PhotoFormat::exposureBias(ev, locale); })},
        {QT_TR_NOOP("Focal length"), focal},
        {QT_TR_NOOP("Program"), d.exposureProgram ? text(exposureProgramName(*d.exposureProgram)) : std::nullopt},
        {QT_TR_NOOP("Metering"), d.meteringMode ? text(meteringModeName(*d.meteringMode)) : std::nullopt},
        {QT_TR_NOOP("Flash"), flash},
        {QT_TR_NOOP("White balance"), whiteBalance},
    });
}

std::vector<InspectorRow> InspectorRow::clock(const std::optional<platform::TimePoint>& captureDate, std::string_view locale,
                                              double offsetSeconds, const platform::TimeZone& zone) {
    // NaN and infinite offsets are refused here, since they can't be turned into a clock duration.
    if (offsetSeconds == 0 || !captureDate || !std::isfinite(offsetSeconds)) return {};
    // The offset is converted to the clock's own tick, truncating any finer fraction; an offset of
    // -90.5 moves the capture time back ninety and a half seconds.
    const auto corrected =
        *captureDate + std::chrono::duration_cast<platform::Clock::duration>(std::chrono::duration<double>(offsetSeconds));
    return present({
        {QT_TR_NOOP("Corrected time"),
         platform::DateFormat::dateTime(corrected, zone, locale, platform::DateFormat::TimeStyle::seconds)},
        {QT_TR_NOOP("Clock offset"),
         tr("%1 compared to the camera's clock").arg(QString::fromStdString(signedDurationText(offsetSeconds))).toStdString()},
    });
}

std::optional<std::string> InspectorRow::cameraName(const std::optional<std::string>& make, const std::optional<std::string>& model) {
    if (make && model) {
        // Case is ignored: make "Acme" with model "ACME X1" gives "ACME X1", while make "Acme"
        // with model "X1" gives "Acme X1".
        if (QString::fromStdString(*model).contains(QString::fromStdString(*make), Qt::CaseInsensitive)) return model;
        return *make + " " + *model;
    }
    // With only one of the two, that one is used alone; with neither, there is no Camera row.
    return make ? make : model;
}

std::vector<InspectorRow> InspectorRow::camera(const PhotoDetails& d) {
    return present({
        {QT_TR_NOOP("Camera"), cameraName(d.make, d.model)},
        {QT_TR_NOOP("Serial number"), d.bodySerial},
        {QT_TR_NOOP("Lens"), d.lens},
        {QT_TR_NOOP("Lens serial number"), d.lensSerial},
        {QT_TR_NOOP("Firmware"), d.software},
    });
}

std::vector<InspectorRow> InspectorRow::file(const PhotoDetails& d, const std::string& path, std::string_view locale,
                                             const platform::TimeZone& zone) {
    std::optional<std::string> dimensions;
    if (d.pixelWidth && d.pixelHeight) {
        // Both sides are needed. 6000 and 4000 give "6000 × 4000", followed by the megapixel text
        // in parentheses when `PhotoFormat::megapixels` returns one.
        dimensions = std::to_string(*d.pixelWidth) + " × " + std::to_string(*d.pixelHeight);
        if (const auto mp = PhotoFormat::megapixels(*d.pixelWidth, *d.pixelHeight, locale)) *dimensions += " (" + *mp + ")";
    }
    return present({
        {QT_TR_NOOP("Dimensions"), dimensions},
        {QT_TR_NOOP("File size"), mapped(d.fileSize, [&](std::int64_t bytes) { return PhotoFormat::fileSize(bytes, locale); })},
        {QT_TR_NOOP("Type"), d.fileType},
        {QT_TR_NOOP("Color profile"), d.colorSpace},
        {QT_TR_NOOP("Orientation"), d.orientation ? text(orientationName(*d.orientation)) : std::nullopt},
        {QT_TR_NOOP("Modified"), mapped(d.modified, [&](platform::TimePoint t) {
             return platform::DateFormat::dateTime(t, zone, locale, platform::DateFormat::TimeStyle::minutes);
         })},
        {QT_TR_NOOP("Folder"), platform::Paths::parent(path)},
    });
}

std::vector<InspectorRow> InspectorRow::location(const PhotoDetails& d, std::string_view locale) {
    // A lone latitude or longitude can't be placed, so the whole section is dropped, altitude and
    // direction included.
    if (!d.latitude || !d.longitude) return {};
    return present({
        {QT_TR_NOOP("Coordinates"), PhotoFormat::coordinates(*d.latitude, *d.longitude)},
        {QT_TR_NOOP("Altitude"), mapped(d.altitude, [&](double m) { return platform::NumberFormat::grouped(m, locale) + " m"; })},
        {QT_TR_NOOP("Direction"), mapped(d.direction, [&](double deg) { return platform::NumberFormat::grouped(deg, locale) + "°"; })},
    });
}

std::vector<InspectorRow> InspectorRow::iptc(const PhotoDetails& d) {
    std::optional<std::string> keywords;
    // Keywords are joined in their stored order: {"sea", "dusk"} gives "sea, dusk", and an empty
    // list gives no row.
    if (!d.keywords.empty()) {
        keywords = d.keywords.front();
        for (std::size_t i = 1; i < d.keywords.size(); ++i) *keywords += ", " + d.keywords[i];
    }
    return present({
        {QT_TR_NOOP("Title"), d.title},
        {QT_TR_NOOP("Caption"), d.caption},
        {QT_TR_NOOP("Author"), d.author},
        {QT_TR_NOOP("Copyright"), d.copyright},
        {QT_TR_NOOP("Keywords"), keywords},
        {QT_TR_NOOP("City"), d.city},
        {QT_TR_NOOP("Location"), d.location},
    });
}

}  // namespace corvane
