// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/PropertyValue.h"
#include "platform/Time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

namespace platform { class TimeZone; }

// What the application knows about one photo file beyond its name, read from its metadata without
// decoding the image. Every text is trimmed and never empty; every field but `keywords` and `all`
// may be absent. A plain value, safe to hand between threads.
struct PhotoDetails {
    struct Field {
        std::string key;    // the property's name, nested names joined with "."
        std::string value;  // its display text
        bool operator==(const Field&) const = default;
    };
    struct Group {
        std::string name;
        std::vector<Field> fields;
        bool operator==(const Group&) const = default;
    };

    std::optional<platform::TimePoint> captureDate;  // camera wall clock read in the given zone
    std::optional<std::string> subseconds;           // the sub-second digits exactly as stored ("45", "450")
    std::optional<double> exposureTime;              // seconds
    std::optional<double> fNumber;
    std::optional<std::int64_t> iso;
    std::optional<double> exposureBias;  // EV
    std::optional<double> focalLength;   // mm
    std::optional<std::int64_t> focalLength35;
    std::optional<std::int64_t> exposureProgram;
    std::optional<std::int64_t> exposureMode;
    std::optional<std::int64_t> meteringMode;
    std::optional<std::int64_t> flash;
    std::optional<std::int64_t> whiteBalance;
    std::optional<std::string> make;
    std::optional<std::string> model;
    std::optional<std::string> bodySerial;    // as the EXIF block gives it, zeros included
    std::optional<std::string> cameraSerial;  // the serial that identifies the body (never only zeros)
    std::optional<std::string> lens;
    std::optional<std::string> lensSerial;
    std::optional<std::string> software;
    std::optional<std::int64_t> pixelWidth;
    std::optional<std::int64_t> pixelHeight;
    std::optional<std::int64_t> orientation;  // EXIF code as stored
    std::optional<std::string> colorSpace;    // the colour profile's name
    std::optional<std::int64_t> fileSize;     // bytes
    std::optional<std::string> fileType;      // the file type's display name
    std::optional<platform::TimePoint> modified;
    std::optional<double> latitude;   // degrees, north positive
    std::optional<double> longitude;  // degrees, east positive
    std::optional<double> altitude;   // metres, negative below sea level
    std::optional<double> direction;  // degrees
    std::optional<std::string> title;
    std::optional<std::string> caption;
    std::optional<std::string> author;
    std::optional<std::string> copyright;
    std::optional<std::string> city;
    std::optional<std::string> location;
    std::vector<std::string> keywords;
    std::vector<Group> all;  // every metadata property, grouped for display

    bool operator==(const PhotoDetails&) const = default;

    // The details of the photo at `path` with capture times read in `zone`; nothing when the file
    // cannot be opened as an image. Callable from any thread.
    static std::optional<PhotoDetails> read(const std::string& path, const platform::TimeZone& zone);
    // Maps one image's properties onto the fields; with a path, also reads the file's size and
    // modification date. Leaves `fileType` absent.
    static PhotoDetails parse(const platform::Properties& properties, const std::optional<std::string>& path,
                              const platform::TimeZone& zone);
    // An EXIF date text "yyyy:MM:dd HH:mm:ss" as a point in time in `zone`; a reading that the zone
    // skips (summer time beginning) is taken in the zone's standard time.
    static std::optional<platform::TimePoint> parseExifDate(std::string_view text, const platform::TimeZone& zone);
    // The properties grouped for display: "Image" for top-level values, then one group per
    // dictionary, in key order.
    static std::vector<Group> groups(const platform::Properties& properties);
};

// `PhotoDetails::read` in the computer's current time zone: the details reader of the search index.
std::optional<PhotoDetails> readPhotoDetails(const std::string& path);

}  // namespace corvane
