// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "photo-info/PhotoDetails.h"
#include "platform/Time.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

namespace platform { class TimeZone; }

// One labelled line of the inspector's metadata sections: the label is an English text key of the
// application's string table (shown translated), the value is shown as it is. The builders list
// every line a section may have and keep those the photo really has, so a section shows exactly
// what the file holds. `locale` is an ICU locale id ("en_US", "it_IT"); dates are written in `zone`.
struct InspectorRow {
    Q_DECLARE_TR_FUNCTIONS(corvane::InspectorRow)

public:
    std::string label;  // the English key
    std::string value;

    bool operator==(const InspectorRow&) const = default;

    // The label in the interface language.
    QString labelText() const;
    // What identifies the line in a list: the label's key followed by the value.
    std::string id() const { return label + value; }

    using Candidate = std::pair<const char*, std::optional<std::string>>;
    // The candidates, in order, whose value exists and is not empty (blanks count as a value).
    static std::vector<InspectorRow> present(const std::vector<Candidate>& candidates);

    // "Taken", "Shutter", "Aperture", "ISO", "Exposure compensation", "Focal length", "Program",
    // "Metering", "Flash", "White balance".
    static std::vector<InspectorRow> shooting(const PhotoDetails& details, std::string_view locale,
                                              const platform::TimeZone& zone);
    // "Corrected time" and "Clock offset" for a body whose clock is `offsetSeconds` off; nothing
    // for an offset of exactly 0 or without a capture date.
    static std::vector<InspectorRow> clock(const std::optional<platform::TimePoint>& captureDate, std::string_view locale,
                                           double offsetSeconds, const platform::TimeZone& zone);
    // "Camera", "Serial number", "Lens", "Lens serial number", "Firmware".
    static std::vector<InspectorRow> camera(const PhotoDetails& details);
    // "Dimensions", "File size", "Type", "Color profile", "Orientation", "Modified", "Folder".
    static std::vector<InspectorRow> file(const PhotoDetails& details, const std::string& path, std::string_view locale,
                                          const platform::TimeZone& zone);
    // "Coordinates", "Altitude", "Direction"; nothing without both latitude and longitude.
    static std::vector<InspectorRow> location(const PhotoDetails& details, std::string_view locale);
    // "Title", "Caption", "Author", "Copyright", "Keywords", "City", "Location".
    static std::vector<InspectorRow> iptc(const PhotoDetails& details);

    // The capture time with its seconds, followed by the stored sub-second digits after the
    // locale's decimal separator when they are all digits.
    static std::string captureTimeText(platform::TimePoint date, std::string_view locale, const PhotoDetails& details,
                                       const platform::TimeZone& zone);
    // The "Camera" value: the model alone when it contains the make, else make and model.
    static std::optional<std::string> cameraName(const std::optional<std::string>& make, const std::optional<std::string>& model);
    // The names of EXIF codes, translated; nothing for a code outside the tables.
    static std::optional<QString> exposureProgramName(std::int64_t code);
    static std::optional<QString> meteringModeName(std::int64_t code);
    static std::optional<QString> orientationName(std::int64_t code);
};

}  // namespace corvane
