// SPDX-License-Identifier: LicenseRef-Proprietary
#include "photo-info/PhotoDetails.h"

#include "platform/Files.h"
#include "platform/ImageMetadata.h"
#include "platform/MimeTypes.h"
#include "platform/TimeZone.h"
#include "platform/Unicode.h"

#include <cmath>

namespace corvane {

using platform::Properties;
using platform::PropertyValue;

namespace {

// Turns the nested property dictionaries an image-metadata reader returns into PhotoDetails. Small
// converters take a possibly missing property, treat a list as its first element, and yield
// trimmed text, a number or an integer, each empty on anything unusable; firstOf tries several
// keys in order and keeps the first usable value. parse fills each field from the EXIF, TIFF, GPS
// and IPTC groups with fall-backs between them, adding file size and time from the file system.
// read couples the metadata reader with parse and a file-type description.
const Properties& dictionary(const Properties& properties, std::string_view key) {
    // A shared empty dictionary lets callers look keys up in a missing group without null checks;
    // being static, it outlives every caller.
    static const Properties empty;
    const PropertyValue* value = platform::find(properties, key);
    const Properties* nested = value ? value->properties() : nullptr;
    return nested ? *nested : empty;
}

// A list stands for its first element; an empty list stays a list and converts to nothing.
const PropertyValue* single(const PropertyValue* value) {
    if (!value) return nullptr;
    if (const auto* list = value->list(); list && !list->empty()) return &list->front();
    return value;
}

std::optional<std::string> textOf(const PropertyValue* value) {
    value = single(value);
    const std::string* text = value ? value->text() : nullptr;
    if (!text) return std::nullopt;
    std::string trimmed(platform::Unicode::trimWhitespace(*text));
    // Whitespace-only text counts as absent.
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

std::optional<double> realOf(const PropertyValue* value) {
    value = single(value);
    const double* number = value ? value->number() : nullptr;
    return number ? std::optional<double>(*number) : std::nullopt;
}

std::optional<std::int64_t> integerOf(const PropertyValue* value) {
    const auto real = realOf(value);
    // Magnitudes at or beyond about 9.2e18 would overflow int64 and are dropped; the rest are
    // truncated toward zero, so 3.9 gives 3.
    if (!real || !std::isfinite(*real) || std::fabs(*real) >= 9.2e18) return std::nullopt;
    return static_cast<std::int64_t>(std::trunc(*real));
}

template <typename Convert>
auto firstOf(Convert convert, std::initializer_list<const PropertyValue*> sources) -> decltype(convert(nullptr)) {
    for (const PropertyValue* source : sources)
        if (auto value = convert(source)) return value;
    return std::nullopt;
}

std::optional<std::string> serialOf(const PropertyValue* value) {
    auto text = textOf(value);
    // A serial made only of zeros is treated as none.
    if (!text || text->find_first_not_of('0') == std::string::npos) return std::nullopt;
    return text;
}

std::optional<double> coordinate(const Properties& gps, std::string_view key, std::string_view refKey, double limit,
                                 std::string_view negative) {
    const auto value = realOf(platform::find(gps, key));
    // A latitude beyond 90 or a longitude beyond 180 is dropped rather than clamped.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > limit) return std::nullopt;
    const auto ref = single(platform::find(gps, refKey));
    const std::string* text = ref ? ref->text() : nullptr;
    // Only an exact "S" or "W" reference negates; a missing or other reference keeps the value
    // positive.
    return text && *text == negative ? -*value : *value;
}

std::vector<std::string> keywordsOf(const PropertyValue* value) {
    std::vector<std::string> keywords;
    if (!value) return keywords;
    // A list keeps all its usable elements, unlike the single-value converters that take only the
    // first.
    if (const auto* list = value->list()) {
        for (const auto& element : *list)
            if (auto text = textOf(&element)) keywords.push_back(std::move(*text));
    } else if (auto text = textOf(value)) {
        keywords.push_back(std::move(*text));
    }
    return keywords;
}

bool fourDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    // The caller has already checked the text's length, so at + count stays within it.
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<platform::TimePoint> PhotoDetails::parseExifDate(std::string_view text, const platform::TimeZone& zone) {
    // "yyyy:MM:dd HH:mm:ss", the whole text.
    if (text.size() != 19 || text[4] != ':' || text[7] != ':' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    platform::CivilTime reading;
    if (!fourDigits(text, 0, 4, reading.year) || !fourDigits(text, 5, 2, reading.month) ||
        !fourDigits(text, 8, 2, reading.day) || !fourDigits(text, 11, 2, reading.hour) ||
        !fourDigits(text, 14, 2, reading.minute) || !fourDigits(text, 17, 2, reading.second))
        return std::nullopt;
    // Year 0 parses as digits but is refused, as is any reading isValid rejects.
    if (reading.year < 1 || !reading.isValid()) return std::nullopt;
    // An empty result is handled below as a skipped reading.
    if (auto instant = zone.instant(reading)) return instant;
    // A reading the zone skips (clocks jumping forward) is taken in the zone's standard time: read
    // as UTC, then moved by the zone's standard offset at that instant.
    const platform::TimePoint asUtc = reading.asUtc();
    const int total = zone.offsetAt(asUtc);
    const int daylight = zone.daylightOffsetAt(asUtc);
    // total minus daylight is the standard offset: in a zone one hour ahead in standard time, a
    // skipped 02:30 gives 01:30 UTC, the same as 02:30 standard time.
    return asUtc - std::chrono::seconds(total - daylight);
}

PhotoDetails PhotoDetails::parse(const Properties& properties, const std::optional<std::string>& path,
                                 const platform::TimeZone& zone) {
    using platform::find;
    const Properties& exif = dictionary(properties, "{Exif}");
    const Properties& aux = dictionary(properties, "{ExifAux}");
    const Properties& tiff = dictionary(properties, "{TIFF}");
    const Properties& gps = dictionary(properties, "{GPS}");
    const Properties& iptc = dictionary(properties, "{IPTC}");

    PhotoDetails d;
    // The first date key that holds a text decides; a text that does not parse leaves the date absent.
    if (auto text = firstOf(textOf, {find(exif, "DateTimeOriginal"), find(exif, "DateTimeDigitized"), find(tiff, "DateTime")}))
        d.captureDate = parseExifDate(*text, zone);
    d.subseconds = textOf(find(exif, "SubsecTimeOriginal"));
    d.exposureTime = realOf(find(exif, "ExposureTime"));
    d.fNumber = realOf(find(exif, "FNumber"));
    // The first ISO key holding a number wins, truncated to an integer.
    d.iso = firstOf(integerOf, {find(exif, "ISOSpeedRatings"), find(exif, "ISOSpeed"), find(exif, "RecommendedExposureIndex")});
    d.exposureBias = realOf(find(exif, "ExposureBiasValue"));
    d.focalLength = realOf(find(exif, "FocalLength"));
    d.focalLength35 = integerOf(find(exif, "FocalLenIn35mmFilm"));
    d.exposureProgram = integerOf(find(exif, "ExposureProgram"));
    d.exposureMode = integerOf(find(exif, "ExposureMode"));
    d.meteringMode = integerOf(find(exif, "MeteringMode"));
    d.flash = integerOf(find(exif, "Flash"));
    d.whiteBalance = integerOf(find(exif, "WhiteBalance"));
    d.make = textOf(find(tiff, "Make"));
    d.model = textOf(find(tiff, "Model"));
    d.bodySerial = firstOf(textOf, {find(exif, "BodySerialNumber"), find(aux, "SerialNumber")});
    // Unlike bodySerial, this prefers the auxiliary serial and skips all-zero serials, so the two
    // fields can differ for the same file.
    d.cameraSerial = firstOf(serialOf, {find(aux, "SerialNumber"), find(exif, "BodySerialNumber")});
    d.lens = firstOf(textOf, {find(exif, "LensModel"), find(aux, "LensModel")});
    d.lensSerial = firstOf(textOf, {find(exif, "LensSerialNumber"), find(aux, "LensSerialNumber")});
    d.software = textOf(find(tiff, "Software"));
    d.pixelWidth = integerOf(find(properties, "PixelWidth"));
    d.pixelHeight = integerOf(find(properties, "PixelHeight"));
    d.orientation = integerOf(find(properties, "Orientation"));
    d.colorSpace = textOf(find(properties, "ProfileName"));
    d.latitude = coordinate(gps, "Latitude", "LatitudeRef", 90, "S");
    d.longitude = coordinate(gps, "Longitude", "LongitudeRef", 180, "W");
    if (auto altitude = realOf(find(gps, "Altitude")))
        d.altitude = integerOf(find(gps, "AltitudeRef")) == 1 ? -*altitude : *altitude;
    d.direction = realOf(find(gps, "ImgDirection"));
    d.title = textOf(find(iptc, "ObjectName"));
    d.caption = firstOf(textOf, {find(iptc, "Caption/Abstract"), find(tiff, "ImageDescription")});
    d.author = firstOf(textOf, {find(iptc, "Byline"), find(tiff, "Artist")});
    d.copyright = firstOf(textOf, {find(iptc, "CopyrightNotice"), find(tiff, "Copyright")});
    d.city = textOf(find(iptc, "City"));
    d.location = textOf(find(iptc, "SubLocation"));
    d.keywords = keywordsOf(find(iptc, "Keywords"));
    // Without a path, or when the file's attributes cannot be read, size and modification time
    // stay empty.
    if (path) {
        if (const auto attributes = platform::Files::attributesFollowingLinks(*path)) {
            d.fileSize = attributes->size;
            d.modified = platform::fromSeconds(attributes->modified);
        }
    }
    d.all = groups(properties);
    return d;
}

std::optional<PhotoDetails> PhotoDetails::read(const std::string& path, const platform::TimeZone& zone) {
    auto image = platform::ImageMetadata::read(path);
    if (!image) return std::nullopt;
    PhotoDetails details = parse(image->properties, path, zone);
    // A type identifier with no known description is shown as the identifier itself.
    if (!image->typeIdentifier.empty()) {
        auto description = platform::MimeTypes::description(image->typeIdentifier);
        details.fileType = description ? std::move(*description) : image->typeIdentifier;
    }
    return details;
}

std::optional<PhotoDetails> readPhotoDetails(const std::string& path) {
    // Uses the system's current time zone for reading the date.
    return PhotoDetails::read(path, platform::TimeZone::current());
}

}  // namespace corvane
