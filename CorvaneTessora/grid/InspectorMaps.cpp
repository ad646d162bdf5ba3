// SPDX-License-Identifier: LicenseRef-Proprietary
// The inspector's place on a map: the photo's coordinates as a geo: address for a map application,
// else as a web map's address, opened in the background.
#include "CorvaneTessora/grid/InspectorView.h"

#include "CorvaneAppKit/FailureNotice.h"
#include "CorvaneTessora/grid/InspectorModel.h"

#include <QUrl>

#include <charconv>
#include <cmath>
#include <string>

namespace corvane {

std::string InspectorView::coordinateText(double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, error == std::errc() ? end : buffer);
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";  // a whole number keeps one decimal zero
    return text;
}

std::optional<QUrl> InspectorView::geoUrl(double latitude, double longitude) {
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) return std::nullopt;
    const QUrl url(QString::fromStdString("geo:" + coordinateText(latitude) + "," + coordinateText(longitude)));
    if (!url.isValid()) return std::nullopt;
    return url;
}

std::optional<QUrl> InspectorView::webMapUrl(double latitude, double longitude) {
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) return std::nullopt;
    const std::string lat = coordinateText(latitude), lon = coordinateText(longitude);
    const QUrl url(QString::fromStdString("https://www.openstreetmap.org/?mlat=" + lat + "&mlon=" + lon + "#map=15/" + lat + "/" + lon));
    if (!url.isValid()) return std::nullopt;
    return url;
}

void InspectorView::openMaps() {
    const auto& details = model_.details();
    if (!details || !details->latitude || !details->longitude) return;
    const auto geo = geoUrl(*details->latitude, *details->longitude);
    const auto web = webMapUrl(*details->latitude, *details->longitude);
    const std::uint64_t task = ++mapsTask_;
    Background::run<bool>(
        this, background,
        [geo, web, hasGeo = hasGeoHandler, open = openUrl] {
            if (!open) return false;
            if (geo && hasGeo && hasGeo() && open(*geo)) return true;
            return web && open(*web);
        },
        [this, task, web, geo](bool opened) {
            if (opened || task != mapsTask_) return;
            // The address can still reach a map by hand: the web page's, else the bare coordinates.
            const QString address = web ? web->toString() : geo ? geo->toString() : QString();
            FailureNotice::show(this, QStringLiteral("mapsFailed"), tr("No map application or web browser opened the place."),
                                tr("Copy the address below into a web browser to see the place on a map."), address);
        });
}

}  // namespace corvane
